// MessageBox: a short message the user has to acknowledge (or answer).
//
// Logic below the user interface asks through this function; the program
// that has a window system installs a handler that shows a real dialog
// (and tests install one that answers from a script). Without a handler the
// message goes to standard error and the first button counts as pressed:
//
//   platform::MessageBox(0, "There was a problem loading the macros", "Qorvane",
//                        platform::MB_OK);                  // IDOK
//
//   auto previous = platform::SetMessageBoxHandler(
//       [](platform::WindowHandle, std::string_view text, std::string_view, unsigned) {
//           return platform::IDYES;
//       });
#pragma once

#include "platform/Message.h"

#include <functional>
#include <string_view>

namespace platform {

// Buttons, as the type's low bits.
constexpr unsigned MB_OK = 0x0;
constexpr unsigned MB_OKCANCEL = 0x1;
constexpr unsigned MB_YESNO = 0x4;
// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

using MessageBoxHandler = std::function<int(WindowHandle owner, std::string_view text,
                                            std::string_view caption, unsigned type)>;

// Shows the message through the installed handler; the button pressed.
// Call it on a user-interface thread.
int MessageBox(WindowHandle owner, std::string_view text, std::string_view caption, unsigned type);

// Installs `handler` (none: back to standard error) and returns the one
// installed before.
MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler);

} // namespace platform

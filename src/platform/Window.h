// Window: a target for messages and timers on one event loop.
//
// A window belongs to the loop it was created with and lives on that loop's
// thread; it is created, used and destroyed there. It has a handle that any
// thread may post to (`PostMessage` in WindowFunctions.h). Nothing here draws:
// a hidden window, such as the one the master database keeps for its timers and
// change reports, is simply a window that is never shown.
//
// Destroying a window kills its timers and frees every message still queued
// for it, so a heap parameter posted to a window that goes away is not leaked.
//
//   class Receiver : public platform::Window {
//       using Window::Window;
//       void HandleMessage(platform::Message& m) override { ... }
//   };
#pragma once

#include "core/StringX.h"
#include "platform/Message.h"

#include <functional>

namespace platform {

class EventLoop;

class Window {
public:
    explicit Window(EventLoop& loop, StringX title = {});
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    virtual ~Window();

    WindowHandle handle() const { return handle_; }
    const StringX& title() const { return title_; }
    // Null once the loop has been destroyed.
    EventLoop* loop() const { return loop_; }

    // Called on the loop's thread for every message and timer tick for this window.
    virtual void HandleMessage(Message& message) = 0;

private:
    friend class EventLoop;
    EventLoop* loop_;
    WindowHandle handle_;
    StringX title_;
};

// A window whose messages go to a function; handy for small receivers.
class CallbackWindow : public Window {
public:
    using Handler = std::function<void(Message&)>;
    CallbackWindow(EventLoop& loop, Handler handler, StringX title = {})
        : Window(loop, std::move(title)), handler_(std::move(handler)) {}
    void HandleMessage(Message& message) override { handler_(message); }

private:
    Handler handler_;
};

} // namespace platform

// Desktop: what the panel's actions ask of the desktop around the IDE.
//
// The clipboard and the file manager belong to the window system, so the
// iterators reach them through this interface; the panel hands in the
// implementation of its platform (ui/desktop/QtDesktop.h on Qt), tests one
// that records the calls:
//
//   desktop.setClipboardText("Shape");
//   desktop.showInFileManager("/src/geo/shapes.h");   // the folder, file selected
#pragma once

#include <string_view>

class Desktop {
public:
    virtual ~Desktop() = default;

    // Puts `text` on the clipboard as plain text.
    virtual void setClipboardText(std::string_view text) = 0;
    // Shows the folder of `path` in the desktop's file manager with the file
    // selected (or at least the folder opened). Never blocks on the file
    // manager and never fails loudly: what cannot be shown is logged.
    virtual void showInFileManager(std::string_view path) = 0;
};

// QtDesktop: the clipboard and the file manager of the desktop the program
// runs on.
//
// The clipboard is Qt's (the CLIPBOARD selection on X11). A file is shown by
// asking the file manager over the session bus to show it selected
// (org.freedesktop.FileManager1.ShowItems, the call Nautilus, Dolphin,
// Nemo, Caja and Thunar answer); when there is no session bus, or the call
// fails (no file manager offers the interface), the file's folder is opened
// with xdg-open. The call does not wait for the file manager, and the
// program is started with an argument list, never through a shell, so a
// path holding quotes, blanks or "$(...)" is only ever a path:
//
//   QtDesktop desktop;
//   desktop.showInFileManager("/src/geo/shapes.h");
//   // ShowItems(["file:///src/geo/shapes.h"], ""), else: xdg-open /src/geo/
//
// Paths are the file system's bytes and reach the file manager and xdg-open
// unchanged. Failures are logged (Warning), never shown: the action simply
// does nothing.
#pragma once

#include "ui/browse/Desktop.h"

#include <QString>

#include <string>

class QtDesktop : public Desktop {
public:
    struct Options {
        // The D-Bus connection to call on (QDBusConnection name); empty: the
        // session bus.
        QString busConnection;
        // The service that answers the file-manager interface.
        QString fileManagerService = "org.freedesktop.FileManager1";
        // The program that opens a folder, given the folder as its one argument.
        std::string folderOpener = "xdg-open";
        // How long the file manager may take to answer, in milliseconds.
        int callTimeoutMs = 10000;
    };

    QtDesktop() : QtDesktop(Options()) {}
    explicit QtDesktop(Options options) : options_(std::move(options)) {}

    void setClipboardText(std::string_view text) override;
    void showInFileManager(std::string_view path) override;

    // The folder `path` is in, as xdg-open is given it ("/" for a file of the root).
    static std::string containingFolder(std::string_view path);
    // The file URI of `path`: its bytes percent-encoded (a name that is not
    // UTF-8 keeps its bytes).
    static QString fileUri(std::string_view path);

private:
    static void openFolder(const std::string& opener, std::string_view path);

    Options options_;
};

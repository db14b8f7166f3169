// QorIde: the IDE adapter of the standalone program, which has no editor of
// its own.
//
// Files are read from disk; ActivateFile opens the file in the user's
// editor (ide/EditorCommand.h) at the row and column, started on its own
// with an argument list; a file that is missing or an editor that cannot be
// started is logged (Warning) and shown as the status text, and the result
// is false. The other editor requests do nothing and report success. A parse
// slice may run for up to two seconds (there is no editor to keep
// responsive). Init fills the compiler and include folders from the system
// C++ compiler (ide/CompilerFolders.h):
//
//   QorIde ide;
//   ide.Init();                     // always succeeds; may log a Warning
//   master.setIde(&ide);
//   ide.GetIncludeFolders();        // "/usr/include/c++/12;...;/usr/include"
//
// The popup menus it makes are plain menus of the window system, and status
// texts go to the program's window: the program installs both with
// setPopupMenuFactory and setStatusTextHandler (and may follow the files
// opened with setFileOpenedHandler).
#pragma once

#include "ide/Ide.h"

#include <functional>

class QorIde : public Ide {
public:
    using PopupMenuFactory =
        std::function<std::unique_ptr<IPopupMenu>(platform::WindowHandle parentWindow)>;
    using StatusTextHandler = std::function<void(const StringX& text)>;
    using FileOpenedHandler = std::function<void(const StringX& path)>;

    static constexpr uint32_t kSliceMs = 2000;

    QorIde() = default;

    // Finds the two folders; when no compiler answers, logs the Warning
    // "A valid Visual Studio IDE is not installed (version 7.0 or 7.1)" and
    // leaves what the environment did not give empty. Always true.
    bool Init();

    bool MayContinueSlice(uint32_t elapsedMs) override { return elapsedMs < kSliceMs; }
    using Ide::ActivateFile;
    bool ActivateFile(const StringX& path, int32_t row, int32_t column) override;
    void SetStatusText(const StringX& text) override;
    std::unique_ptr<IPopupMenu> CreatePopupMenu(platform::WindowHandle parentWindow) override;
    StringX GetCompilerFolder() override { return compilerFolder_; }
    StringX GetIncludeFolders() override { return includeFolders_; }

    void setPopupMenuFactory(PopupMenuFactory factory) { popupMenuFactory_ = std::move(factory); }
    void setStatusTextHandler(StatusTextHandler handler) {
        statusTextHandler_ = std::move(handler);
    }
    // Told of every file ActivateFile has handed to the editor: without an
    // IDE, the file last opened is the one the user is looking at (the
    // program makes it the current file of the local view).
    void setFileOpenedHandler(FileOpenedHandler handler) {
        fileOpenedHandler_ = std::move(handler);
    }

private:
    StringX compilerFolder_;
    StringX includeFolders_;
    PopupMenuFactory popupMenuFactory_;
    StatusTextHandler statusTextHandler_;
    FileOpenedHandler fileOpenedHandler_;
};

// QorIde: the IDE adapter of the standalone program, where no editor exists.
//
// Files are read from disk, every editor request does nothing and reports
// success, and a parse slice may run for up to two seconds (there is no
// editor to keep responsive). Init fills the compiler and include folders
// from the system C++ compiler (ide/CompilerFolders.h):
//
//   QorIde ide;
//   ide.Init();                     // always succeeds; may log a Warning
//   master.setIde(&ide);
//   ide.GetIncludeFolders();        // "/usr/include/c++/12;...;/usr/include"
//
// The popup menus it makes are plain menus of the window system; the
// program that has one installs their maker with setPopupMenuFactory.
#pragma once

#include "ide/Ide.h"

#include <functional>

class QorIde : public Ide {
public:
    using PopupMenuFactory =
        std::function<std::unique_ptr<IPopupMenu>(platform::WindowHandle parentWindow)>;

    static constexpr uint32_t kSliceMs = 2000;

    QorIde() = default;

    // Finds the two folders; when no compiler answers, logs the Warning
    // "A valid Visual Studio IDE is not installed (version 7.0 or 7.1)" and
    // leaves what the environment did not give empty. Always true.
    bool Init();

    bool MayContinueSlice(uint32_t elapsedMs) override { return elapsedMs < kSliceMs; }
    std::unique_ptr<IPopupMenu> CreatePopupMenu(platform::WindowHandle parentWindow) override;
    StringX GetCompilerFolder() override { return compilerFolder_; }
    StringX GetIncludeFolders() override { return includeFolders_; }

    void setPopupMenuFactory(PopupMenuFactory factory) { popupMenuFactory_ = std::move(factory); }

private:
    StringX compilerFolder_;
    StringX includeFolders_;
    PopupMenuFactory popupMenuFactory_;
};

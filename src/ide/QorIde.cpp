#include "ide/QorIde.h"

#include "core/EventLog.h"
#include "ide/CompilerFolders.h"

bool QorIde::Init() {
    CompilerFolders folders;
    if (!findCompilerFolders(folders))
        QOR_LOG(LogLevel::Warning,
                "A valid Visual Studio IDE is not installed (version 7.0 or 7.1)");
    compilerFolder_ = folders.compilerFolder;
    includeFolders_ = folders.includeFolders;
    return true;
}

std::unique_ptr<IPopupMenu> QorIde::CreatePopupMenu(platform::WindowHandle parentWindow) {
    return popupMenuFactory_ ? popupMenuFactory_(parentWindow) : nullptr;
}

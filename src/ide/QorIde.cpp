/*
 * Runs the standalone adapter. Init stores the compiler and include folders once, and the getters
 * return those copies. ActivateFile checks the path, builds an editor argument list from the
 * environment and starts it as its own program. Failures go to the log and to SetStatusText, which
 * forwards to the installed handler. Popup menus come from the installed factory, or none is made.
 */
#include "ide/QorIde.h"

#include "core/EventLog.h"
#include "core/RunProgram.h"
#include "ide/CompilerFolders.h"
#include "ide/EditorCommand.h"

#include <cstring>
#include <sys/stat.h>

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

bool QorIde::ActivateFile(const StringX& path, int32_t row, int32_t column) {
    auto fail = [this](const std::string& text) {
        QOR_LOG(LogLevel::Warning, text);
        // SetStatusText is virtual and reaches statusTextHandler_; with no handler installed the
        // text only reaches the log.
        SetStatusText(StringX(text));
        return false;
    };
    // Checked before any editor starts, so a missing file or a folder is reported here with its
    // reason.
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return fail("Cannot open " + path.str() + ": " + std::strerror(errno));
    if (S_ISDIR(status.st_mode))
        return fail("Cannot open " + path.str() + ": it is a folder");

    EditorCommand command =
        buildEditorCommand(EditorSettings::fromEnvironment(), path.view(), row, column,
                           [](std::string_view name) { return findProgramOnPath(name); });
    // The note says which variable was passed over; it goes only to the Debug log.
    if (!command.note.empty())
        QOR_LOG(LogLevel::Debug, command.note);
    ProgramStart start = startProgram(command.argv);
    if (!start.started)
        return fail("Cannot open " + path.str() + ": the editor " + command.argv[0] + " (from " +
                    command.source + ") could not be started: " + std::strerror(start.error));
    QOR_LOG(LogLevel::Remark, "Opened " + path.str() + " with " + start.program.str());
    // Only a started editor counts as opening the file.
    if (fileOpenedHandler_)
        fileOpenedHandler_(path);
    return true;
}

void QorIde::SetStatusText(const StringX& text) {
    if (statusTextHandler_)
        statusTextHandler_(text);
}

/*
 * Opens help pages by joining a page name to the help folder, checking that the path names a
 * regular file and handing it to xdg-open as an argument list. The topic and document entry points
 * differ only in the warning they log on failure. Each returns whether the opener could be
 * started.
 */
#include "ui/help/HelpProxy.h"

#include "core/EventLog.h"
#include "core/RunProgram.h"
#include "options/AppProperties.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <sys/stat.h>

bool HelpProxy::ShowHelpContents() {
    return showTopic(kContentsPage, "Qorvane Help file");
}

bool HelpProxy::ShowDefaultKeybindings() {
    return showTopic(kKeybindingsPage, "Qorvane Default Keybindings");
}

bool HelpProxy::ShowQuickReference() {
    return showTopic(kQuickReferencePage, "Qorvane Quick Reference Guide");
}

bool HelpProxy::ShowWhatsNew() {
    return showDocument(kWhatsNewPage, "Qorvane What's New file");
}

StringX HelpProxy::pagePath(std::string_view page) const {
    // The folder and page are concatenated as they are, with no separator inserted here.
    return properties_.GetHelpFolder() + page;
}

bool HelpProxy::showTopic(std::string_view page, std::string_view description) {
    const StringX path = pagePath(page);
    if (open(path) == 0)
        return true;
    QOR_LOG(LogLevel::Warning, "Error opening Help file " + std::string(description) +
                                   ".\n\n(Help path: " + path.str() + ")");
    return false;
}

bool HelpProxy::showDocument(std::string_view page, std::string_view description) {
    const StringX path = pagePath(page);
    const int code = open(path);
    if (code == 0)
        return true;
    QOR_LOG(LogLevel::Warning, "Error opening " + std::string(description) + " (code " +
                                   std::to_string(code) + "):\n\n" + path.str());
    return false;
}

int HelpProxy::open(const StringX& path) {
    struct stat status;
    // A missing path, a directory or any other non-regular file reports ENOENT without starting
    // anything.
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return ENOENT;
    ProgramStart start = startProgram({"xdg-open", path.str()});
    if (!start.started)
        QOR_LOG(LogLevel::Warning,
                std::string("xdg-open could not be started: ") + std::strerror(start.error));
    // Success means only that the opener started, not that it displayed the page.
    return start.started ? 0 : start.error;
}

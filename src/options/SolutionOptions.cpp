/*
 * Loads and saves a solution's extra library list in the "qorsln" file beside it. loadForSolution
 * derives that path, reads the file when it is a regular file, and otherwise binds an empty list
 * to the path. Save later writes to whatever path the last load remembered.
 */
#include "options/SolutionOptions.h"

#include "core/EventLog.h"
#include "core/FileInfo.h"
#include "options/OptionsXml.h"
#include "xml/XmlElement.h"
#include "xml/XmlException.h"

#include <sys/stat.h>

StringX SolutionOptions::OptionsPathFor(const StringX& solutionPath) {
    FileInfo file(solutionPath.view());
    file.SetExtension("qorsln");
    return file.GetFullPath();
}

bool SolutionOptions::loadFromFile(const StringX& path) {
    // The path is remembered before parsing, so even after a failed load, Save writes to it.
    path_ = path;
    std::unique_ptr<XmlElement> root = loadXmlFile(path);
    if (!root) {
        QOR_LOG(LogLevel::Debug, "SolutionOptions::loadFromFile - Parse BAD");
        libraries_.clear();
        return false;
    }
    // Clearing before the read means a missing Libs element leaves an empty list instead of the
    // previous solution's libraries.
    libraries_.clear();
    try {
        libraries_ = readEntries(root->getChild("Libs"), "GlobalExternalLib", "filename");
    } catch (const BadXmlException&) {
        return false;
    }
    return true;
}

bool SolutionOptions::loadForSolution(const StringX& solutionPath) {
    StringX path = OptionsPathFor(solutionPath);
    struct stat info;
    // A directory or other non-regular entry with that name counts as absent.
    if (::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
        return loadFromFile(path);
    // Clear also empties path_, so the path can only be set after it.
    Clear();
    path_ = path;
    return true;
}

bool SolutionOptions::SaveTo(const StringX& path) const {
    XmlElement root("QorWorkspace");
    root.emplaceAttribute("ver", "0.01");
    addEntries(root.emplaceChild("Libs"), "GlobalExternalLib", "filename", libraries_);
    return saveXmlFile(root, "solution options file", path);
}

bool SolutionOptions::Save() const {
    return path_.empty() || SaveTo(path_);
}

void SolutionOptions::Clear() {
    path_.clear();
    libraries_.clear();
}

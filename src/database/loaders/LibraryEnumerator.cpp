/*
 * Lists the library files of the global-libraries folder with the name each file's MasterFolder
 * gives. libraryName parses a file through readLibraryFile and logs the first piece that is
 * missing. A file without a usable name falls back to its title plus a load-error mark.
 */
#include "database/loaders/LibraryEnumerator.h"

#include "core/EventLog.h"
#include "core/FileInfo.h"
#include "core/FolderList.h"
#include "database/loaders/LibraryFormat.h"
#include "options/AppProperties.h"

#include <optional>

namespace {

constexpr std::string_view kLoadError = "  (Load Error!)";

// The MasterFolder's name; nothing, with the reason logged, when the library
// cannot give one.
std::optional<StringX> libraryName(const StringX& path) {
    std::unique_ptr<XmlElement> document = readLibraryFile(path);
    if (!document) {
        QOR_LOG(LogLevel::Warning, "Failed to parse XML DOM in library load");
        return std::nullopt;
    }
    const XmlElement* masterFolder = document->findChild("MasterFolder");
    if (!masterFolder) {
        QOR_LOG(LogLevel::Warning, "Failed to find MasterFolder in XML DOM load");
        return std::nullopt;
    }
    const XmlAttribute* name = masterFolder->findAttribute("name");
    if (!name) {
        QOR_LOG(LogLevel::Warning,
                "Failed to find name-attribute for MasterFolder in XML DOM load");
        return std::nullopt;
    }
    return name->getValue();
}

} // namespace

bool LibraryEnumerator::enumerate(std::vector<Entry>& list) const {
    std::vector<StringX> files;
    FolderList(properties_.GetGlobalLibrariesFolder().view()).FindFiles("*.qorlib", files);
    for (const StringX& path : files) {
        const FileInfo info(path.view());
        std::optional<StringX> name = libraryName(path);
        // A library without a usable name, say "Broken.qorlib", is shown as "Broken  (Load
        // Error!)", with the two blanks kLoadError begins with.
        list.push_back({info.GetFileName(), name ? *name : info.GetBaseName() + kLoadError});
    }
    return true;
}

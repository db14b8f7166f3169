/*
 * Reads library files into ListedFolder trees. readLibraryFile checks the root element and
 * version. readLibraryFolder recurses through Folder children, then reads Directory and SearchPath
 * children; a SearchPath's parts are expanded by searchPathFolders and searched through
 * FolderList. One ListingLimit is shared by every Folder and file, so once it refuses an entry,
 * nothing more is added anywhere in the tree.
 */
#include "database/loaders/LibraryFormat.h"

#include "core/CharInputStream.h"
#include "core/FolderList.h"
#include "symbols/ProjectFile.h"
#include "xml/XmlParser.h"

namespace {

constexpr std::string_view kVcRoot = "$VcRoot";
constexpr std::string_view kVcInclude = "$VcInclude";

// "Cpp", "CS" and "None" choose the parser; anything else leaves it to each
// file's extension.
int fileTypeOf(const XmlElement& element) {
    const XmlAttribute* language = element.findAttribute("language");
    if (!language)
        return ProjectFileType::Unknown;
    const StringX value = language->getValue();
    // Matching is exact and case-sensitive, so "cpp" yields Unknown.
    if (value.view() == "Cpp")
        return ProjectFileType::Cpp;
    if (value.view() == "CS")
        return ProjectFileType::CSharp;
    if (value.view() == "None")
        return ProjectFileType::NotParsed;
    return ProjectFileType::Unknown;
}

void readDirectory(const XmlElement& element, ListedFolder& out, ListingLimit& limit) {
    const XmlAttribute* path = element.findAttribute("path");
    if (!path)
        return;
    const int fileType = fileTypeOf(element);
    std::vector<StringX> files;
    FolderList(path->getValue().view()).FindFiles("*", files);
    for (StringX& file : files) {
        if (!limit.take())
            return;
        out.addFile(std::move(file), fileType);
    }
}

// The parts of the path make one search list, in order: a File is taken
// from the first folder that has it, as a compiler searches its include path.
void readSearchPath(const XmlElement& element, const LibraryPlaceholders& placeholders,
                    ListedFolder& out, ListingLimit& limit) {
    const XmlAttribute* path = element.findAttribute("path");
    if (!path)
        return;
    const int fileType = fileTypeOf(element);
    const StringX parts = path->getValue();
    StringX searchList;
    // The path splits on ";" and empty parts are skipped: "$VcInclude;;/usr/include" gives two
    // parts.
    for (std::string_view rest = parts.view(); !rest.empty();) {
        const size_t semicolon = rest.find(';');
        const std::string_view part = rest.substr(0, semicolon);
        rest.remove_prefix(semicolon == std::string_view::npos ? rest.size() : semicolon + 1);
        if (part.empty())
            continue;
        searchList += ';';
        searchList += searchPathFolders(part, placeholders);
    }
    const FolderList folders(searchList.view());
    for (const auto& child : element.children()) {
        if (child->getName().view() != "File")
            continue;
        const XmlAttribute* relative = child->findAttribute("relativePath");
        if (!relative)
            continue;
        // The limit is taken before the lookup, so a File found nowhere still uses an entry and is
        // counted in `unfound`.
        if (!limit.take())
            return;
        StringX found = folders.FindFile(relative->getValue().view());
        if (found.empty())
            ++out.unfound;
        else
            out.addFile(std::move(found), fileType);
    }
}

} // namespace

std::unique_ptr<XmlElement> readLibraryFile(const StringX& path) {
    FileCharInputStream in(path);
    if (!in.isOpen())
        return nullptr;
    std::unique_ptr<XmlElement> root = parseXml(in);
    // A root other than QorLibrary, or a "ver" such as "1.0", is rejected the same way as an
    // unreadable file.
    if (!root || root->getName().view() != "QorLibrary")
        return nullptr;
    const XmlAttribute* version = root->findAttribute("ver");
    if (!version || !version->getValue().view().starts_with("0."))
        return nullptr;
    return root;
}

StringX searchPathFolders(std::string_view part, const LibraryPlaceholders& placeholders) {
    if (part == kVcInclude)
        return placeholders.includeFolders;
    if (part.starts_with(kVcRoot)) {
        // The rest is kept from the first slash or backslash on: "$VcRoot\include" with
        // compilerFolder "/opt/vc" gives "/opt/vc\include", and "$VcRootX" with no separator gives
        // "/opt/vc".
        const size_t backslash = part.find_first_of("\\/");
        if (placeholders.compilerFolder.empty())
            return StringX();
        return placeholders.compilerFolder +
               (backslash == std::string_view::npos ? std::string_view() : part.substr(backslash));
    }
    // Any other part, including one that only contains "$VcInclude", is taken as a literal folder.
    return StringX(part);
}

void readLibraryFolder(const XmlElement& element, const LibraryPlaceholders& placeholders,
                       ListedFolder& out, ListingLimit& limit) {
    for (const auto& child : element.children()) {
        if (child->getName().view() != "Folder")
            continue;
        const XmlAttribute* name = child->findAttribute("name");
        // Each Folder costs one entry before its contents are read.
        if (!limit.take())
            return;
        // addFolder merges names that differ only in ASCII case, so Folders "Std" and "std" fill
        // one subfolder.
        readLibraryFolder(*child, placeholders,
                          out.addFolder(name ? name->getValue() : StringX("Unnamed")), limit);
    }
    // These passes fix the order, whatever order the XML uses: subfolders first, then Directory
    // files, then SearchPath files.
    for (const auto& child : element.children())
        if (child->getName().view() == "Directory")
            readDirectory(*child, out, limit);
    for (const auto& child : element.children())
        if (child->getName().view() == "SearchPath")
            readSearchPath(*child, placeholders, out, limit);
}

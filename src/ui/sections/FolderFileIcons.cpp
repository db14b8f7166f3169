/*
 * Maps folder kinds and file extensions to icon numbers through two fixed tables.
 */
#include "ui/sections/FolderFileIcons.h"

#include "symbols/ProjectFolder.h"
#include "ui/tree/LiteTreeItem.h"

#include <array>
#include <utility>

int folderIcon(int folderKind, bool belowRoot) {
    // C#, J#, C++, Visual Basic, web, help, database, test, deployment,
    // library, Visual C++ 6 project, plain folder, solution items.
    static constexpr std::array<int, FolderKind::SolutionItems + 1> kByKind = {
        87, 85, 84, 86, 88, 112, 111, 110, 109, 83, 90, 82, 89};
    // Kinds 0 through SolutionItems index the table directly; for example, kind 2 gives 84.
    if (folderKind >= 0 && folderKind < static_cast<int>(kByKind.size()))
        return kByKind[static_cast<size_t>(folderKind)];
    // Kinds from MiscFiles to EditorFiles get 82 wherever they sit. Any larger kind gets 83 only
    // when directly below the root.
    if (folderKind >= FolderKind::MiscFiles && folderKind <= FolderKind::EditorFiles)
        return 82;
    return folderKind > FolderKind::EditorFiles && belowRoot ? 83 : 82;
}

int fileIcon(std::string_view fileName) {
    static constexpr std::pair<std::string_view, int> kByExtension[] = {
        {"gif", 91},  {"jpg", 91},  {"png", 91},   {"bmp", 92},     {"ico", 93},   {"cs", 94},
        {"jsl", 95},  {"vb", 96},   {"h", 97},     {"hpp", 97},     {"hxx", 97},   {"hh", 97},
        {"tlh", 97},  {"tli", 97},  {"c", 98},     {"cpp", 98},     {"cxx", 98},   {"cc", 98},
        {"rc", 99},   {"htm", 100}, {"html", 100}, {"txt", 101},    {"idl", 102},  {"xml", 103},
        {"dtd", 103}, {"css", 104}, {"aspx", 105}, {"config", 106}, {"asax", 107}, {"dll", 108}};
    // rfind takes the last dot, so "a.tar.cpp" is looked up as "cpp". A name ending in a dot
    // yields an empty extension, which matches no entry.
    const size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos)
        return LiteTreeItem::kFileTypeIcon;
    const std::string_view extension = fileName.substr(dot + 1);
    for (const auto& [known, icon] : kByExtension)
        if (compareNoCase(extension, known) == 0)
            return icon;
    return LiteTreeItem::kFileTypeIcon;
}

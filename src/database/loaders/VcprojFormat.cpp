/*
 * Walks a vcproj Files or Filter element, adding each File's resolved path to the listed folder
 * and recursing into each Filter as a named subfolder. Every file and filter costs one unit of the
 * shared ListingLimit.
 */
#include "database/loaders/VcprojFormat.h"

#include "core/EventLog.h"
#include "database/loaders/ListedPath.h"
#include "symbols/ProjectFile.h"
#include "xml/XmlElement.h"

void readVcprojFiles(const XmlElement& element, const FileInfo& vcproj, ListedFolder& out,
                     ListingLimit& limit) {
    for (const auto& child : element.children()) {
        if (child->getName().view() != "File")
            continue;
        const XmlAttribute* path = child->findAttribute("RelativePath");
        if (!path) {
            QOR_LOG(LogLevel::Warning,
                    "Malformed File element while parsing .vcproj file (no RelativePath)");
            continue;
        }
        // Once the limit is used up, the rest of this element's children are dropped.
        if (!limit.take())
            return;
        out.addFile(resolveListedPath(path->getValue(), vcproj), ProjectFileType::Unknown);
    }
    for (const auto& child : element.children()) {
        if (child->getName().view() != "Filter")
            continue;
        const XmlAttribute* name = child->findAttribute("Name");
        if (!name) {
            QOR_LOG(LogLevel::Warning,
                    "Malformed Filter element while parsing .vcproj file (no Name)");
            continue;
        }
        if (!limit.take())
            return;
        // The subfolder from addFolder receives the filter's own files and filters.
        readVcprojFiles(*child, vcproj, out.addFolder(name->getValue()), limit);
    }
}

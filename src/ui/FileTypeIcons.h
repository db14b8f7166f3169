// FileTypeIcons: the desktop's small icons for file types, by extension.
//
// A row whose icon is LiteTreeItem::kFileTypeIcon shows the icon the desktop
// gives files with the extension of its label. The desktop is asked once per
// extension (compared ignoring ASCII case); the answer, an index into the
// icons seen so far or 0 for none, is kept in `extensionIcons`, so a type the
// desktop does not know is not asked about again.
//
// The desktop's answer is the icon theme's icon for the MIME type the
// extension maps to (QMimeDatabase), or for its generic type; an extension
// that maps to no type has none. Tests give a lookup of their own.
#pragma once

#include "core/StringX.h"

#include <QIcon>

#include <functional>
#include <string_view>
#include <vector>

struct ExtensionIconMap {
    StringX extension; // with its leading ".", or empty
    int icon;          // 0 for none
};

class FileTypeIcons {
public:
    // The icon for files ending in `extension` (".cpp"); null for none.
    using Lookup = std::function<QIcon(const QString& extension)>;

    FileTypeIcons();
    explicit FileTypeIcons(Lookup lookup) : lookup_(std::move(lookup)) {}

    // The icon index for a file name; 0 when the desktop has none.
    int indexFor(std::string_view fileName);
    // The icon of an index other than 0.
    const QIcon* icon(int index) const;
    const std::vector<ExtensionIconMap>& extensionIcons() const { return extensionIcons_; }

    // The desktop's icon for an extension.
    static QIcon desktopIcon(const QString& extension);

private:
    Lookup lookup_;
    std::vector<ExtensionIconMap> extensionIcons_;
    std::vector<QIcon> icons_; // index i + 1
};

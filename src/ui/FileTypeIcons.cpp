/*
 * Maps file names to icon indexes. indexFor extracts the extension and answers from the cached
 * extension list when that extension has been seen; otherwise it asks the lookup function once and
 * caches the result, a miss included. Icons found are deduplicated into icons_, where index i + 1
 * names icons_[i] and 0 means none, and icon() turns an index back into a pointer. The default
 * lookup, desktopIcon, resolves the extension through Qt's MIME database and the current icon
 * theme, first making sure some theme is set.
 */
#include "ui/FileTypeIcons.h"

#include "core/FileInfo.h"
#include "ui/QtText.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>

#include <algorithm>

namespace {

// Lengths must match, and only ASCII A-Z are folded, so other bytes must match exactly; ".CPP"
// equals ".cpp".
bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}

// A platform without a desktop (the offscreen one, a bare X server) names no
// icon theme and searches no theme folders. The freedesktop folders and the
// first installed of a few common themes stand in, so file types still get
// their icons.
void ensureIconTheme() {
    // Runs once per process, on the first desktop lookup; later changes to the theme are left
    // alone.
    static bool done = false;
    if (done)
        return;
    done = true;
    // If a theme is already named, the platform supplies one and nothing is changed.
    if (!QIcon::themeName().isEmpty())
        return;
    QStringList paths = QIcon::themeSearchPaths();
    for (const QString& data :
         QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QString icons = QDir(data).filePath("icons");
        if (!paths.contains(icons) && QFileInfo(icons).isDir())
            paths.append(icons);
    }
    QIcon::setThemeSearchPaths(paths);
    // Themes are tried in this order across all search paths, so an installed Adwaita wins even
    // when breeze's folder comes earlier in the paths.
    for (const char* theme : {"Adwaita", "breeze", "hicolor"})
        for (const QString& path : paths)
            if (QFileInfo::exists(QDir(path).filePath(QString(theme) + "/index.theme"))) {
                QIcon::setThemeName(theme);
                return;
            }
}

} // namespace

FileTypeIcons::FileTypeIcons() : lookup_(&FileTypeIcons::desktopIcon) {}

QIcon FileTypeIcons::desktopIcon(const QString& extension) {
    static const QMimeDatabase mimeTypes;
    // The name "file" only gives the extension match something to check, for example "file.cpp";
    // the default type means no match.
    const QMimeType type =
        mimeTypes.mimeTypeForFile("file" + extension, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault())
        return {};
    ensureIconTheme();
    QIcon icon = QIcon::fromTheme(type.iconName());
    if (icon.isNull())
        icon = QIcon::fromTheme(type.genericIconName());
    return icon;
}

int FileTypeIcons::indexFor(std::string_view fileName) {
    const FileInfo file(fileName);
    // A name without an extension is cached under the empty key, so all such names share one
    // lookup.
    const StringX extension = file.GetExtension().empty() ? StringX() : "." + file.GetExtension();
    for (const ExtensionIconMap& known : extensionIcons_)
        if (equalIgnoringCase(known.extension.view(), extension.view()))
            return known.icon;
    int index = 0;
    const QIcon icon = lookup_(toQString(extension.view()));
    if (!icon.isNull()) {
        // Extensions of one type share its icon.
        auto same = std::find_if(icons_.begin(), icons_.end(), [&](const QIcon& seen) {
            return !icon.name().isEmpty() ? seen.name() == icon.name()
                                          : seen.cacheKey() == icon.cacheKey();
        });
        if (same == icons_.end()) {
            icons_.push_back(icon);
            same = icons_.end() - 1;
        }
        index = static_cast<int>(same - icons_.begin()) + 1;
    }
    // For example, a first ".cpp" with an icon yields 1, and a later ".CPP" returns 1 from the
    // loop above without a lookup.
    extensionIcons_.push_back({extension, index});
    return index;
}

const QIcon* FileTypeIcons::icon(int index) const {
    // Index 0, negative indexes and anything past icons_ give null.
    if (index <= 0 || index > static_cast<int>(icons_.size()))
        return nullptr;
    return &icons_[static_cast<size_t>(index - 1)];
}

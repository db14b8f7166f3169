// The version stamp of the QorCtrl library. ModuleVersion finds these two
// records by name inside the loaded library; the numbers come from the build.
#include "core/ModuleVersion.h"

#define QOR_VERSION_MS ((QOR_VERSION_MAJOR << 16) | QOR_VERSION_MINOR)
#define QOR_VERSION_LS ((QOR_VERSION_PATCH << 16) | QOR_VERSION_BUILD)

extern "C" {

__attribute__((visibility("default"), used)) extern const FixedFileInfo QorVersionFixedFileInfo = {
    FixedFileInfoSignature,
    0x00010000, // record layout 1.0
    QOR_VERSION_MS,
    QOR_VERSION_LS,
    QOR_VERSION_MS,
    QOR_VERSION_LS,
    0x3F, // every flag below is meaningful
    0,    // a release build: not debug, patched, prerelease or private
    0x00040004,
    2, // a library
    0,
    0,
    0,
};

// US English text in the Western code page.
__attribute__((visibility("default"),
               used)) extern const VersionTranslation QorVersionTranslation = {0x0409, 1252};
}

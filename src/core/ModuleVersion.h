// ModuleVersion: the version record of a module loaded into the process.
//
// The build stamps the QorCtrl shared library with a fixed version record of
// the classic 52-byte layout (signature 0xFEEF04BD) and a translation entry,
// exported under the C names below. Load finds the module among those loaded
// and reads the record that lies inside it:
//
//   ModuleVersion version;
//   if (version.Load("libQorCtrl.so"))
//       version.FormatVersion();   // "Version 3.0.219" for file version 3.0.1.219
//
// A module is named by its path, its file name ("libQorCtrl.so") or its
// Windows-style name ("QorCtrl", "QorCtrl.dll"); null names the program itself.
#pragma once

#include "core/StringX.h"

#include <cstdint>

// The fixed version record, field for field the operating system's
// VS_FIXEDFILEINFO.
struct FixedFileInfo {
    uint32_t dwSignature;
    uint32_t dwStrucVersion;
    uint32_t dwFileVersionMS;
    uint32_t dwFileVersionLS;
    uint32_t dwProductVersionMS;
    uint32_t dwProductVersionLS;
    uint32_t dwFileFlagsMask;
    uint32_t dwFileFlags;
    uint32_t dwFileOS;
    uint32_t dwFileType;
    uint32_t dwFileSubtype;
    uint32_t dwFileDateMS;
    uint32_t dwFileDateLS;
};
static_assert(sizeof(FixedFileInfo) == 52);

struct VersionTranslation {
    uint16_t language;
    uint16_t codePage;
};

constexpr uint32_t FixedFileInfoSignature = 0xFEEF04BD;
// The exported names of the stamp.
constexpr const char* FixedFileInfoSymbol = "QorVersionFixedFileInfo";
constexpr const char* VersionTranslationSymbol = "QorVersionTranslation";

class ModuleVersion {
public:
    ModuleVersion() = default;
    virtual ~ModuleVersion() = default;

    // Reads the record of `module` (null: the program). False when no such
    // module is loaded, it carries no record, or the record's signature is wrong.
    bool Load(const char* module);

    uint32_t GetFileVersionMS() const { return fixed_.dwFileVersionMS; }
    uint32_t GetFileVersionLS() const { return fixed_.dwFileVersionLS; }
    const FixedFileInfo& GetFixedFileInfo() const { return fixed_; }
    uint16_t GetLanguage() const { return translation_.language; }
    uint16_t GetCodePage() const { return translation_.codePage; }
    // The file the module was loaded from, once Load has found it.
    const StringX& GetModulePath() const { return path_; }

    // "Version 3.0.219" for file version 3.0.x.219: major, minor, and the
    // build number (the low half of the least significant word).
    StringX FormatVersion() const {
        return FormatVersion(fixed_.dwFileVersionMS, fixed_.dwFileVersionLS);
    }
    static StringX FormatVersion(uint32_t fileVersionMS, uint32_t fileVersionLS);
    // FormatVersion of `module`, or "Version Unknown" when it cannot be read.
    static StringX VersionText(const char* module);

    // The file a loaded module (named as for Load) came from; empty when none is loaded.
    static StringX FindModulePath(const char* module);
    // The file of the module whose code or data holds `address` (a function
    // of the caller's own module, say); empty when no module holds it.
    static StringX ModulePathOf(const void* address);

private:
    FixedFileInfo fixed_{};
    VersionTranslation translation_{0, 1252};
    StringX path_;
};

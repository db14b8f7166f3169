// Layout of the symbol cache file (".qordb"), shared by its writer and reader.
//
//   POSITION  ENCODING            CONTENT
//     0       string              magic "QorNetDB1" (length 9, 9 letters, NUL)
//    14       byte                major version 5
//    15       byte                minor version 0
//    16       int32               absolute position of the catalogue
//    20       ...                 the file entries, one after another
//   catalogue int32               number of entries N
//             N x (string, int32) full path of the file, position of its entry
//
// File entry:
//   byte      section version 1
//   string    full path of the source file
//   int32     total lines, int32 code lines, int32 file type
//   16 bytes  modification time: eight u16 in local time — year, month (1-12),
//             day of week (0 = Sunday), day, hour, minute, second, 0
//   int32     K, then K x int32 class record offsets
//   section   symbol database (LocalSymbolDatabaseSection.cpp)
//   section   scope set: byte version 1, int32 S, S x int32 offsets into the
//             pool, int32 pool size P, P bytes of NUL-ended texts
//
// Encodings are BinArchive's (little-endian; see BinArchive.h). A file with
// another magic or version is not ours and is ignored; a section with a
// version other than 1 is damaged.
#pragma once

#include <cstdint>
#include <string_view>

namespace SymbolCacheFormat {

constexpr std::string_view kMagic = "QorNetDB1";
constexpr uint8_t kMajorVersion = 5;
constexpr uint8_t kMinorVersion = 0;
constexpr int32_t kCataloguePositionField = 4 + 9 + 1 + 2; // after magic and versions
constexpr int32_t kFirstEntry = kCataloguePositionField + 4;
constexpr uint8_t kSectionVersion = 1;
constexpr int kTimeFields = 8;
// Years before this read back as the time value 0.
constexpr int kFirstYear = 1900;

static_assert(kCataloguePositionField == 16 && kFirstEntry == 20);

// Whether `head`, the first bytes of a file, begins as a cache file of any
// version does: the magic's length and text. The writer replaces only such
// files (or empty ones).
inline bool startsWithMagic(std::string_view head) {
    constexpr char kLength[4] = {char(kMagic.size()), 0, 0, 0};
    return head.size() >= 4 + kMagic.size() + 1 &&
           head.substr(0, 4) == std::string_view(kLength, 4) &&
           head.substr(4, kMagic.size()) == kMagic && head[4 + kMagic.size()] == '\0';
}

// The writer's description of the file, for messages.
constexpr std::string_view kKindName = "symbol cache file";

} // namespace SymbolCacheFormat

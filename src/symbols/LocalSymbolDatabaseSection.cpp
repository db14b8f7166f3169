// The symbol database section of a cache file entry:
//
//   byte     version 1
//   buffer   the symbol table
//   buffer   the relations table
//
// buffer := byte version 1, bool framed, int32 recordCount, int32 growBy,
//           int32 size, int32 capacity (written, ignored on reading),
//           size bytes
//
// Non-current versions are rejected with StreamBadFormatException; a changed
// layout must bump the version. A table that does not hold together (records
// that do not tile it, a wrong record count, a framing flag that does not fit
// the table) is rejected the same way, so that a damaged cache is parsed
// again from source instead of being served.
#include "core/StreamException.h"
#include "symbols/BinArchive.h"
#include "symbols/LocalSymbolDatabase.h"
#include "symbols/model/SymbolRecordFormat.h"

#include <vector>

namespace {

constexpr uint8_t kSectionVersion = 1;

void saveBuffer(BinArchive& out, const SymbolBuffer& buffer) {
    out.writeByte(kSectionVersion);
    out.writeBool(buffer.framed());
    out.writeInt32(static_cast<int32_t>(buffer.recordCount()));
    out.writeInt32(static_cast<int32_t>(buffer.growBy()));
    out.writeInt32(static_cast<int32_t>(buffer.size()));
    out.writeInt32(static_cast<int32_t>(buffer.capacity()));
    out.writeBytes(buffer.data(), static_cast<int32_t>(buffer.size()));
}

// Whether framed records tile [0, size) exactly and number `recordCount`.
bool recordsTile(const uint8_t* bytes, size_t size, uint32_t recordCount) {
    size_t at = 0;
    uint32_t count = 0;
    while (at < size) {
        if (size - at < SymbolRecordFormat::kMinRecordLength)
            return false;
        size_t length = bytes[at] | (size_t(bytes[at + 1]) << 8);
        if (length < SymbolRecordFormat::kMinRecordLength || length > size - at)
            return false;
        at += length;
        ++count;
    }
    return count == recordCount;
}

void loadBuffer(BinArchive& in, SymbolBuffer& buffer) {
    if (in.readByte() != kSectionVersion)
        throw StreamBadFormatException();
    bool framed = in.readBool();
    int32_t recordCount = in.readInt32();
    int32_t growBy = in.readInt32();
    int32_t size = in.readInt32();
    in.readInt32(); // the writer's capacity
    if (framed != buffer.framed() || recordCount < 0 || size < 0)
        throw StreamBadFormatException();
    buffer.readFrom(static_cast<uint32_t>(size), framed ? static_cast<uint32_t>(recordCount) : 0,
                    [&in](uint8_t* into, uint32_t n) { in.readBytes(into, int32_t(n)); });
    if (framed && !recordsTile(buffer.data(), buffer.size(), static_cast<uint32_t>(recordCount)))
        throw StreamBadFormatException();
    if (growBy > 0)
        buffer.setGrowBy(static_cast<uint32_t>(growBy));
}

} // namespace

void LocalSymbolDatabase::save(BinArchive& out) const {
    out.writeByte(kSectionVersion);
    saveBuffer(out, symbolTable_);
    saveBuffer(out, relationsTable_);
}

void LocalSymbolDatabase::load(BinArchive& in, ProjectFile* owner) {
    if (in.readByte() != kSectionVersion)
        throw StreamBadFormatException();
    // Read both tables aside first: a failure leaves this database as it was.
    SymbolBuffer symbols(true, 0, kSymbolTableStep);
    SymbolBuffer relations(false, 0, kRelationsTableStep);
    loadBuffer(in, symbols);
    loadBuffer(in, relations);
    symbolTable_.swap(symbols);
    relationsTable_.swap(relations);
    owner_ = owner;
}

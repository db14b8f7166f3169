/*
 * Parses one file's text into symbols and keeps what is derived from them: the packed symbol
 * table, the sorted scope set, class record offsets, line counts and the parse time. parse asks
 * the text source for the time, finds the front end for the file type and stores the result. It
 * then calls rebuildStructure, which has to follow each store because class offsets are record
 * offsets into the new table. Each reader of the tables or the structure first calls
 * readStoredEntry, so a deferred cache entry is filled in before use. Owner keys are counted per
 * key in a small vector.
 */
#include "symbols/ProjectFile.h"

#include "core/CharInputStream.h"
#include "symbols/FrontEndTable.h"
#include "symbols/ProjectFileTextSource.h"
#include "symbols/model/EncodedText.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbol_FuncBase.h"

#include <algorithm>
#include <cerrno>
#include <ctime>

ProjectFile::ProjectFile(std::string_view fullPath, int type)
    : modTime(noTime()), fileType(type), info_(fullPath), symbols_(this) {}

int64_t ProjectFile::noTime() {
    // mktime reads the time zone each call; every new file asks for this.
    static const int64_t time = [] {
        std::tm t{};
        t.tm_year = 70;
        t.tm_mon = 0;
        t.tm_mday = 2;
        // -1 lets mktime decide whether daylight saving applies in the local zone.
        t.tm_isdst = -1;
        return static_cast<int64_t>(std::mktime(&t));
    }();
    return time;
}

const ProjectFileTextSource& ProjectFile::textSource() const {
    return textSource_ ? *textSource_ : ProjectFileTextSource::disk();
}

std::unique_ptr<CharInputStream> ProjectFile::textStream() const {
    return textSource().openText(*this);
}

bool ProjectFile::parse(LocalSymbolContainer& out, const FrontEndTable& frontEnds,
                        const MacroDatabase* macros) {
    // What the cache held stays when the text cannot be read or parsed.
    readStoredEntry();
    // The entry has just been read, so any earlier loss no longer stands.
    entryLost_ = false;
    int64_t time = 0;
    int32_t nanos = -1;
    const bool timeOk = textSource().modifiedAt(*this, time, nanos);
    const FrontEnd frontEnd = frontEnds.find(fileType);
    // No stream is opened when there is no front end or no time.
    std::unique_ptr<CharInputStream> stream = frontEnd && timeOk ? textStream() : nullptr;
    if (frontEnd && timeOk && !stream) {
        // The file is there but cannot be read (no permission, not a regular
        // file): what it held before stays, and as its time is not taken the
        // next parse tries again.
        FileCharInputStream probe(info_.GetFullPath());
        // The probe reopens the path only to learn its error number, and falls back to EIO when it
        // reports none.
        readError = probe.error() != 0 ? probe.error() : EIO;
        // out is filled from the old table so that indexes built from it keep these symbols.
        symbols_.loadAll(out);
        return false;
    }
    readError = 0;
    totalLines = 0;
    codeLines = 0;
    // The time is taken before the text is read, so a text that changes during the parse shows as
    // changed to the next needsReparse.
    modTime = time;
    modTimeNanos = nanos;
    if (frontEnd) {
        if (stream) {
            FrontEndLines lines;
            // Only a successful front end replaces the table; store sets the recordOffsets in out
            // that rebuildStructure reads.
            if (frontEnd(std::move(stream), macros, out, info_.GetFullPath(), lines))
                symbols_.store(out);
            else
                out.clear(); // the old table stays; the structure follows the empty result
            totalLines = lines.total;
            codeLines = lines.code;
        }
    } else {
        // A type without a front end has no symbols.
        symbols_.clear();
    }
    if (!timeOk) {
        symbols_.clear();
        modTime = noTime();
        modTimeNanos = -1;
        out.clear(); // offsets into the cleared table would dangle
    }
    rebuildStructure(out);
    // A file whose time could not be read is not marked for saving.
    needsSave = timeOk;
    return timeOk;
}

void ProjectFile::rebuildStructure(const LocalSymbolContainer& symbols) {
    readStoredEntry();
    classOffsets_.clear();
    std::vector<std::string_view> scopes;
    for (const auto& symbol : symbols) {
        if (LocalSymbolKind::isClassLike(symbol->kind) && symbol->recordOffset >= 0)
            classOffsets_.push_back(symbol->recordOffset);
        std::string_view scope = symbol->scope();
        if (scope.empty())
            continue;
        // Insertion into a sorted vector keeps scopes distinct and in compareNames order, so the
        // scopes A, B, A give the set A, B.
        auto at = std::lower_bound(scopes.begin(), scopes.end(), scope,
                                   [](std::string_view a, std::string_view b) {
                                       return LocalSymbolContainer::compareNames(a, b) < 0;
                                   });
        if (at == scopes.end() || *at != scope)
            scopes.insert(at, scope);
    }
    std::vector<int32_t> offsets;
    std::string pool;
    for (std::string_view s : scopes) {
        // Each scope is copied into one pool followed by a NUL, so "ab" and "c" give offsets 0 and
        // 3 in the pool "ab\0c\0".
        offsets.push_back(static_cast<int32_t>(pool.size()));
        pool.append(s);
        pool.push_back('\0');
    }
    pool.shrink_to_fit();
    classOffsets_.shrink_to_fit();
    setScopeSet(std::move(offsets), std::move(pool));
}

void ProjectFile::setScopeSet(std::vector<int32_t> offsets, std::string pool) {
    readStoredEntry();
    scopeOffsets_ = std::move(offsets);
    scopePool_ = std::move(pool);
}

std::string_view ProjectFile::scopeAt(size_t i) const {
    readStoredEntry();
    int32_t at = scopeOffsets_[i];
    // An offset outside the pool yields an empty view instead of reading past the pool.
    if (at < 0 || size_t(at) >= scopePool_.size())
        return {};
    return std::string_view(scopePool_.c_str() + at); // NUL-ended in the pool
}

bool ProjectFile::needsReparse() const {
    int64_t seconds = 0;
    int32_t nanos = 0;
    // A time that cannot be read counts as needing a reparse.
    return !textSource().modifiedAt(*this, seconds, nanos) || changedAt(seconds, nanos);
}

void ProjectFile::structureSignature(StringX& out) const {
    readStoredEntry();
    out.clear();
    for (size_t i = 0; i < scopeOffsets_.size(); ++i) {
        out += scopeAt(i);
        out += "$";
    }
    static const char kHex[] = "0123456789ABCDEF";
    for (int32_t offset : classOffsets_) {
        // Only the low 16 bits count: offset 0x11A2B gives the digits B, 2, A, 1, least
        // significant first.
        uint32_t v = uint32_t(offset) & 0xFFFF;
        for (int d = 0; d < 4; ++d, v >>= 4)
            out += std::string_view(&kHex[v & 0xF], 1);
        out += "$";
    }
}

std::unique_ptr<LocalSymbol> ProjectFile::findFunctionAt(uint32_t line) const {
    readStoredEntry();
    std::unique_ptr<LocalSymbol> last;
    const SymbolBuffer& table = symbols_.symbolTable();
    uint32_t pos = 0;
    // Walks the records directly, reading two little-endian length bytes and then the kind byte,
    // so only function records are decoded.
    while (pos + 3 <= table.size()) {
        const uint8_t* data = table.data();
        uint32_t length = data[pos] | (uint32_t(data[pos + 1]) << 8);
        // A length below 3, or one that runs past the table, stops the walk.
        if (length < 3 || pos + length > table.size())
            break;
        int kind = data[pos + 2];
        if (kind == LocalSymbolKind::FuncBody || kind == LocalSymbolKind::FuncSpec) {
            auto symbol = symbols_.readSymbol(int32_t(pos));
            if (symbol) {
                auto* f = static_cast<LocalSymbol_FuncBase*>(symbol.get());
                // A function with endLine -1 never matches, but it can still be returned as the
                // last one.
                if (f->endLine >= 0 && uint32_t(f->endLine) >= line)
                    return symbol;
                last = std::move(symbol);
            }
        }
        pos += length;
    }
    return last;
}

void ProjectFile::addRef(const void* key) {
    // A repeated key raises its count instead of adding a second entry.
    for (Ref& r : refs_)
        if (r.key == key) {
            ++r.count;
            return;
        }
    refs_.push_back({key, 1});
}

void ProjectFile::releaseRef(const void* key) {
    for (size_t i = 0; i < refs_.size(); ++i)
        if (refs_[i].key == key) {
            // The entry is removed once its count reaches zero; an unknown key is ignored.
            if (--refs_[i].count <= 0)
                refs_.erase(refs_.begin() + long(i));
            return;
        }
}

bool ProjectFile::isReferencedBy(const void* key) const {
    for (const Ref& r : refs_)
        if (r.key == key)
            return true;
    return false;
}

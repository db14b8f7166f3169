// LocalSymbol: one declaration found in one source file.
//
// A symbol has two lives. A parser builds it with the first constructor of
// its class; it then owns copies of its name, scope and (for functions)
// parameter list. The local symbol database flattens it into one record of a
// symbol table and later builds short-lived views from those records with the
// reading constructors; a view's name, scope and parameter list point into
// the table.
//
// WARNING: a symbol read from a record does not own its name(), scope() or
// params(): they stay valid only while the table it was read from is
// unchanged. Symbols are not copyable.
//
//   LocalSymbol_Var v("N\x86" "C", "count", &cls, "int", 12, SymbolAccess::Private);
//   v.registerWithParent();           // cls.children gains {&v, -1}
//   v.getQualifiedName(text);         // "N" 86 "C" 86 "count"
//   v.getQualifiedDisplay(text, "::") // "N::C::count"
//
// The kind code decides the class; kinds 3 to 6 share LocalSymbol_ClassBase.
#pragma once

#include "core/StringX.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class LocalSymbol;
class LocalSymbolDatabase;
class SymbolTableReadStream;
class SymbolTableWriteStream;

namespace LocalSymbolKind {
enum : int {
    UsingNamespace = 0,
    Namespace = 1,
    FileInclude = 2,
    Class = 3,
    Interface = 4,
    Struct = 5,
    Union = 6,
    Typedef = 7,
    Enum = 8,
    EnumConst = 9,
    Macro = 10,
    Delegate = 11,
    FuncBody = 12,
    FuncSpec = 13,
    Property = 14,
    Indexer = 15,
    Event = 16,
    OverloadedOperator = 17,
    Var = 18,
    Const = 19,
};
constexpr int Count = 20;

constexpr bool isValid(int kind) {
    return kind >= 0 && kind < Count;
}
// Class, interface, struct, union.
constexpr bool isClassLike(int kind) {
    return kind >= Class && kind <= Union;
}
// The kinds built on LocalSymbol_FuncBase.
constexpr bool isFunction(int kind) {
    return kind == Delegate || kind == FuncBody || kind == FuncSpec || kind == Indexer ||
           kind == OverloadedOperator;
}
// The kinds built on SimpleTypeLocalSymbol.
constexpr bool hasSimpleType(int kind) {
    return kind == Property || kind == Event || kind == Var || kind == Const;
}
} // namespace LocalSymbolKind

namespace SymbolAccess {
enum : int { Public = 0, Protected = 1, Private = 2, Internal = 3, FriendDeclaration = 4 };
// "public", "protected", "private", "internal"; "" for any other code.
std::string_view word(int access);
} // namespace SymbolAccess

// One entry of a symbol's `children`: the child (borrowed) and its record
// offset once stored.
struct LocalSymbolChild {
    LocalSymbol* symbol = nullptr; // null for a child read back but not resolved
    int32_t recordOffset = -1;     // -1 until the child is stored
};

class LocalSymbol {
public:
    // A parser-built symbol owning copies of `scope` (empty for none) and
    // `name`. `parent` is borrowed; the parser keeps it alive (both live in
    // the same LocalSymbolContainer).
    LocalSymbol(int kind, std::string_view scope, std::string_view name, LocalSymbol* parent,
                uint32_t line, int access);
    // Reads the common part of a record: `in` is positioned after the
    // record's length field. On a short or garbled record the symbol is left
    // with empty texts and in.recordOk() is false.
    explicit LocalSymbol(SymbolTableReadStream& in);
    // An empty view (kind -1, no texts): storage for readBase.
    LocalSymbol();
    virtual ~LocalSymbol();
    LocalSymbol(const LocalSymbol&) = delete;
    LocalSymbol& operator=(const LocalSymbol&) = delete;

    // Appends the record payload (everything after the length field).
    virtual void write(SymbolTableWriteStream& out) const;
    // Fills `out` with the name as shown in the panel and returns it.
    virtual const StringX& getDisplayName(StringX& out) const;

    // Re-reads the common part of another record into this object (the
    // caller-storage form used by iterators): kind, relations offset, texts,
    // line and access come from the record; database, offsets, parent and
    // children are reset. Subclass fields are untouched; use it on a plain
    // LocalSymbol. On a garbled record in.recordOk() turns false.
    void readBase(SymbolTableReadStream& in);

    // True when built by a parser: the symbol owns its name and scope.
    bool ownsStrings() const { return ownsStrings_; }
    // The symbol's own identifier, never qualified. NUL-terminated in place.
    std::string_view name() const { return name_; }
    // The enclosing scope, parts separated by byte 0x86; empty for none.
    // NUL-terminated in place.
    std::string_view scope() const { return scope_; }
    // Replace the texts with owned copies (parsers rename anonymous types).
    void setName(std::string_view name);
    void setScope(std::string_view scope);

    // Appends this symbol to its parent's children; nothing without a parent.
    void registerWithParent();

    // scope, 0x86, name; just the name when the scope is empty.
    const StringX& getQualifiedName(StringX& out) const;
    // The scope with every 0x86 replaced by `separator` ("." or "::").
    const StringX& getScopeDisplay(StringX& out, std::string_view separator) const;
    // getScopeDisplay, then `separator` and the name; the name alone when the
    // scope is empty.
    const StringX& getQualifiedDisplay(StringX& out, std::string_view separator) const;
    // One more than the number of 0x86 bytes in the qualified name.
    int scopePartCount() const;
    // Part n (from 0) of the qualified name; empty when n is out of range.
    std::string_view scopePart(int n) const;

    int kind;
    LocalSymbolDatabase* database = nullptr; // holds our record; borrowed
    int32_t recordOffset = -1;               // of our record in database's symbol table
    int32_t relationsOffset = -1;            // of our relations entry, -1 for none
    LocalSymbol* parent;                     // enclosing class, namespace or enum; borrowed
    int32_t parentOffset = -1;               // parent's record offset, -1 until known
    std::vector<LocalSymbolChild> children;  // in registration (source) order
    uint32_t line;                           // 24 bits survive a record
    int access;                              // SymbolAccess code, 8 bits survive a record

protected:
    // Texts read from a record that live in the table (function parameter
    // lists) use this to keep a view.
    static std::string_view own(std::string& storage, std::string_view text);

private:
    bool ownsStrings_;
    std::string_view name_;
    std::string_view scope_;
    std::string ownedName_; // backs name_ when owned
    std::string ownedScope_;
};

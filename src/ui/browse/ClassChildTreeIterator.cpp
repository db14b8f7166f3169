/*
 * Lists a class's children. The constructor reads the class, gathers its sorted, filtered members
 * with their bodies, and, when the filter is empty, adds the "Base Types" and "Derived Types"
 * nodes. These fixed nodes take the first positions and are handed out directly. The members take
 * the positions after them and are built on demand by makeNodeAt.
 */
#include "ui/browse/ClassChildTreeIterator.h"

#include "options/AppProperties.h"
#include "symbols/ProjectFile.h"
#include "symbols/index/ClassMemberList.h"
#include "symbols/index/NameOrder.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "symbols/index/SymbolResolver.h"
#include "symbols/model/EncodedText.h"
#include "symbols/model/LocalSymbol_ClassBase.h"
#include "ui/browse/ContextPanel.h"
#include "ui/browse/RowText.h"
#include "ui/browse/SymbolIcons.h"

namespace {

// Splits a qualified name at the scope separator and drops empty parts. A leading, trailing or
// doubled separator therefore adds nothing, and "geo", separator, "Shape" gives ["geo", "Shape"].
std::vector<std::string_view> splitParts(std::string_view text) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find(EncodedText::kScopeSeparator, start);
        const std::string_view part = text.substr(start, end - start);
        if (!part.empty())
            parts.push_back(part);
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

} // namespace

ClassChildTreeIterator::ClassChildTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                               ProjectFile& file, int32_t classOffset,
                                               std::string_view memberFilter)
    : IndexedNodeTreeIterator(panel, db, false), rows_(panel, db), file_(file) {
    std::unique_ptr<LocalSymbol> cls = file.symbols().readSymbol(classOffset);
    // A missing record or a type that is not class-like leaves both lists empty, so the level has
    // no rows. This check also makes the later casts to LocalSymbol_ClassBase valid.
    if (!cls || !LocalSymbolKind::isClassLike(cls->kind))
        return;
    const MemberSortMode mode = panel.getAppProperties().GetGlobalOptions().GetMemberSortMode();
    ClassMemberList list(db, db.indexes().allSymbols.page(), file, classOffset,
                         static_cast<int>(mode), true);
    FilterFinder filter(memberFilter);
    list.fill(filter);
    for (const ClassMemberList::Member& m : list.members())
        members_.push_back({m.member->recordOffset, m.body});
    // The base and derived nodes appear only when no member filter is set.
    if (memberFilter.empty()) {
        addBaseTypes(*cls);
        addDerivedTypes(*cls);
    }
}

void ClassChildTreeIterator::addBaseTypes(const LocalSymbol& cls) {
    const auto& bases = static_cast<const LocalSymbol_ClassBase&>(cls).bases;
    if (bases.empty())
        return;
    // The class's own scope parts are the context that base names are resolved in, at the class's
    // line.
    std::vector<StringX> context;
    for (std::string_view part : splitParts(cls.scope()))
        context.emplace_back(part);
    SymbolResolver resolver(db_, db_.indexes().types.page());
    auto nodes = std::make_shared<BasicSymbolArray>();
    for (const StringX& base : bases) {
        auto found = resolver.resolve(file_, QualifiedNameSplit::split(base), context, cls.line);
        if (found)
            nodes->push_back(std::make_unique<BasicSymbol_LocalSymbol>(rows_, rows_.read(*found)));
        else
            nodes->push_back(std::make_unique<BasicSymbol_StaticString>(StringX(dottedScope(base)),
                                                                        RowIcon::UnresolvedType));
    }
    // "Base Types" is added whenever the base list is not empty, even if no base resolves.
    nodes_.push_back(std::make_unique<BasicSymbol_StaticString>("Base Types", RowIcon::BaseTypes,
                                                                rows_, std::move(nodes)));
}

bool ClassChildTreeIterator::baseNamesClass(std::string_view baseText,
                                            std::string_view classQualified) {
    const std::vector<std::string_view> base = splitParts(baseText);
    const std::vector<std::string_view> cls = splitParts(classQualified);
    // A base with more parts than the class can never name it. Worked example: base [Shape]
    // against class [geo, Shape] compares Shape with Shape and matches, while [other, Shape] fails
    // on other against geo.
    if (base.empty() || base.size() > cls.size())
        return false;
    return std::equal(base.rbegin(), base.rend(), cls.rbegin());
}

void ClassChildTreeIterator::addDerivedTypes(const LocalSymbol& cls) {
    StringX qualified;
    cls.getQualifiedName(qualified);
    const GlobalIndexPage& types = db_.indexes().topLevelTypes.page();
    auto nodes = std::make_shared<BasicSymbolArray>();
    for (uint32_t i = 0; i < types.count(); ++i) {
        const GlobalIndexEntry entry = types.nameEntryAt(i);
        ProjectFile* file = db_.fileById(entry.fileId);
        if (!file)
            continue;
        // The kind is read from the record key first, so the full symbol is read only for plain
        // classes.
        if (RecordKey::read(file->symbols().symbolTable(), entry.recordOffset).kind !=
            LocalSymbolKind::Class)
            continue;
        SymbolRow row = rows_.read(file, entry.recordOffset);
        if (!row.symbol)
            continue;
        const auto& derived = static_cast<const LocalSymbol_ClassBase&>(*row.symbol);
        for (const StringX& base : derived.bases) {
            if (baseNamesClass(base, qualified)) {
                // The row is moved away here; the break stops it from being used again after the
                // move.
                nodes->push_back(std::make_unique<BasicSymbol_LocalSymbol>(rows_, std::move(row)));
                break;
            }
        }
    }
    // Unlike "Base Types", "Derived Types" is left out when no class derives from this one.
    if (!nodes->empty())
        nodes_.push_back(std::make_unique<BasicSymbol_StaticString>(
            "Derived Types", RowIcon::DerivedTypes, rows_, std::move(nodes)));
}

BasicSymbol* ClassChildTreeIterator::currentNode() {
    // Positions below the node count are the fixed nodes; later positions go to the indexed base.
    if (position() < nodes_.size())
        return nodes_[position()].get();
    return IndexedNodeTreeIterator::currentNode();
}

std::unique_ptr<BasicSymbol> ClassChildTreeIterator::makeNodeAt(size_t index) {
    // The index counts the fixed nodes too. With both nodes present, index 2 is the first member.
    const Member& m = members_[index - nodes_.size()];
    SymbolRow row = rows_.read(&file_, m.recordOffset);
    // The member carries its body entry and is marked as a member-list row.
    row.body = m.body;
    row.inMemberList = true;
    return std::make_unique<BasicSymbol_LocalSymbol>(rows_, std::move(row));
}

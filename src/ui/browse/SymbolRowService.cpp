/*
 * Implements the row service. Each method first checks that the row holds a symbol (and, where it
 * needs one, a file), then hands the work, by the symbol's kind, to the label, icon, menu,
 * code-generation and info-panel helpers or to a child iterator. Rows come from read, which looks
 * up the file and decodes the record at an offset. A row whose file or record is missing carries a
 * null symbol, and the other methods then return nothing, false or null. Locations read only the
 * base record of an index entry, for its line, and never set a column.
 */
#include "codegen/MethodBodyCommands.h"
#include "options/AppProperties.h"
#include "symbols/ProjectFile.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "symbols/index/SymbolResolver.h"
#include "symbols/model/EncodedText.h"
#include "symbols/model/LocalSymbol_ClassBase.h"
#include "symbols/model/LocalSymbol_FuncBase.h"
#include "symbols/model/LocalSymbol_Typedef.h"
#include "symbols/model/SimpleTypeLocalSymbol.h"
#include "ui/browse/ClassChildTreeIterator.h"
#include "ui/browse/ContextPanel.h"
#include "ui/browse/EnumChildTreeIterator.h"
#include "ui/browse/InfoPanelRows.h"
#include "ui/browse/RowMenus.h"
#include "ui/browse/SymbolIcons.h"
#include "ui/browse/SymbolLabels.h"
#include "ui/browse/SymbolRow.h"
#include "ui/browse/TypeChildTreeIterators.h"
#include "ui/tree/LiteTreeItem.h"

namespace {

// True when the encoded text brackets at least one type name; the child iterators use the same
// test to pick a name.
bool holdsTypeReference(std::string_view text) {
    return !EncodedText::firstTypeReference(text).empty();
}

// Splits the encoded parameter list at each separator and tests each piece. For the last piece
// find returns npos, so end - start runs to the end of the text. An empty list is one empty piece
// and so holds no reference.
bool anyParameterHoldsTypeReference(std::string_view params) {
    size_t start = 0;
    for (;;) {
        const size_t end = params.find(EncodedText::kParamSeparator, start);
        if (holdsTypeReference(params.substr(start, end - start)))
            return true;
        if (end == std::string_view::npos)
            return false;
        start = end + 1;
    }
}

} // namespace

// A null file gives a row with no symbol; otherwise the symbol is whatever the file's table
// decodes at the offset, which may itself be null.
SymbolRow SymbolRowService::read(ProjectFile* file, int32_t recordOffset) const {
    SymbolRow row;
    row.file = file;
    if (file)
        row.symbol = file->symbols().readSymbol(recordOffset);
    return row;
}

SymbolRow SymbolRowService::read(const GlobalIndexEntry& entry) const {
    // An unknown file id resolves to a null file and so to an empty row.
    return read(db_->fileById(entry.fileId), entry.recordOffset);
}

void SymbolRowService::getItem(const SymbolRow& row, LiteTreeItem& item, MethodDisplayStyle style,
                               bool showScope) const {
    // An empty row leaves the item untouched, with neither text nor icon.
    if (!row.symbol)
        return;
    std::string markup;
    appendSymbolLabel(markup, *row.symbol, style, showScope);
    item.setText(markup);
    item.icon = icon(row);
}

int SymbolRowService::icon(const SymbolRow& row) const {
    // The icon also depends on whether a body is paired, so a member declaration with a known body
    // can look different; an empty row gets the internal-error icon.
    return row.symbol ? symbolIcon(*row.symbol, row.body.has_value()) : RowIcon::InternalError;
}

bool SymbolRowService::hasChildren(const SymbolRow& row) const {
    if (!row.symbol)
        return false;
    using namespace LocalSymbolKind;
    const LocalSymbol& s = *row.symbol;
    // Each test matches the iterator that createChildIterator makes for the kind: a class has rows
    // when it has members or bases, an enum when it has constants, and a typed symbol when its
    // text names a type.
    if (isClassLike(s.kind))
        return !s.children.empty() || !static_cast<const LocalSymbol_ClassBase&>(s).bases.empty();
    if (s.kind == Enum)
        return !s.children.empty();
    if (s.kind == Typedef)
        return holdsTypeReference(static_cast<const LocalSymbol_Typedef&>(s).aliasedType);
    if (hasSimpleType(s.kind))
        return holdsTypeReference(static_cast<const SimpleTypeLocalSymbol&>(s).type);
    if (isFunction(s.kind)) {
        const auto& f = static_cast<const LocalSymbol_FuncBase&>(s);
        // A function with a scope always counts as having children, for its enclosing class, even
        // when it references no type.
        return !f.scope().empty() || holdsTypeReference(f.returnType) ||
               anyParameterHoldsTypeReference(f.params());
    }
    return false;
}

std::unique_ptr<LiteTreeItemIterator>
SymbolRowService::createChildIterator(const SymbolRow& row) const {
    // Unlike hasChildren, this also needs the file, so a row without one gets no iterator.
    if (!row.symbol || !row.file)
        return nullptr;
    using namespace LocalSymbolKind;
    const LocalSymbol& s = *row.symbol;
    if (isClassLike(s.kind))
        return std::make_unique<ClassChildTreeIterator>(*panel_, *db_, *row.file, s.recordOffset,
                                                        std::string_view());
    if (s.kind == Typedef)
        return std::make_unique<TypedefChildTreeIterator>(
            *panel_, *db_, static_cast<const LocalSymbol_Typedef&>(s));
    if (s.kind == Enum)
        return std::make_unique<EnumChildTreeIterator>(*panel_, *db_, *row.file, s.recordOffset);
    if (isFunction(s.kind))
        return std::make_unique<FuncBaseChildTreeIterator>(
            *panel_, *db_, static_cast<const LocalSymbol_FuncBase&>(s));
    if (hasSimpleType(s.kind))
        return std::make_unique<SimpleTypeChildTreeIterator>(
            *panel_, *db_, static_cast<const SimpleTypeLocalSymbol&>(s));
    return nullptr;
}

bool SymbolRowService::entryLocation(const GlobalIndexEntry& entry,
                                     SymbolLocation& location) const {
    const ProjectFile* file = db_->fileById(entry.fileId);
    if (!file)
        return false;
    // Only the base part of the record is read; it carries the line, and the column stays 0.
    LocalSymbol base;
    if (!file->symbols().readBase(entry.recordOffset, base))
        return false;
    location = {file, static_cast<int>(base.line), 0};
    return true;
}

bool SymbolRowService::primaryLocation(const SymbolRow& row, SymbolLocation& location) const {
    if (!row.symbol || !row.file)
        return false;
    // A paired body is preferred; if its entry cannot be read, the row falls back to its own line
    // rather than failing.
    if (row.body && entryLocation(*row.body, location))
        return true;
    location = {row.file, static_cast<int>(row.symbol->line), 0};
    return true;
}

bool SymbolRowService::secondaryLocation(const SymbolRow& row, SymbolLocation& location) const {
    if (!row.symbol || !row.file)
        return false;
    const LocalSymbol& s = *row.symbol;
    // A member declaration whose body is its primary place: the declaration
    // itself is the other one.
    if (row.body) {
        location = {row.file, static_cast<int>(s.line), 0};
        return true;
    }
    // Only function bodies and specifications look for a counterpart; when none is found or its
    // entry is unreadable, control falls through to the alternate file.
    if (s.kind == LocalSymbolKind::FuncBody || s.kind == LocalSymbolKind::FuncSpec) {
        const SymbolIndexSet& indexes = db_->indexes();
        if (auto counterpart = SymbolResolver::findCounterpart(
                *db_, indexes.allSymbols.page(), indexes.topLevelTypes.page(), s, *row.file);
            counterpart && entryLocation(*counterpart, location))
            return true;
    }
    const ProjectFile* alternate = alternateFile(*row.file);
    if (!alternate)
        return false;
    location = {alternate, 0, 0};
    return true;
}

ProjectFile* SymbolRowService::alternateFile(ProjectFile& file) const {
    const GlobalOptions& options = panel_->getAppProperties().GetGlobalOptions();
    std::vector<int32_t> ids;
    // No limit is set on the associated ids; they are tried in the order the database returns
    // them.
    db_->getAssociatedFiles(&file, ids, ProjectFileDatabase::kNoLimit);
    for (int32_t id : ids)
        if (ProjectFile* other = db_->fileById(id);
            other && options.IsImplementationExtension(other->info().GetExtension()))
            return other;
    // Example: if shapes.h has shapes.cpp among its associated files and .cpp is an implementation
    // extension, shapes.cpp is returned; for shapes.cpp with no such associate, shapes.cpp itself
    // is returned.
    return options.IsImplementationExtension(file.info().GetExtension()) ? &file : nullptr;
}

void SymbolRowService::addMenuItems(const SymbolRow& row, IPopupMenu& menu,
                                    MenuHandler* handler) const {
    // The member-list flag and whether a body is paired choose which entries are added.
    if (row.symbol)
        addSymbolMenuItems(menu, handler, *row.symbol, row.inMemberList, row.body.has_value());
}

void SymbolRowService::generateBodies(const SymbolRow& row) const {
    if (row.symbol)
        PasteFunctionBodyStub(panel_->getMasterDatabase(), *row.symbol);
}

void SymbolRowService::dumpToInfoPanel(const SymbolRow& row, IInfoPanel& panel) const {
    // This needs both the symbol and its file; without them the panel is left as it is.
    if (row.symbol && row.file)
        dumpSymbolRows(panel, *db_, *row.file, *row.symbol);
}

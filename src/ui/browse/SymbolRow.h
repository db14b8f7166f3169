// SymbolRow and SymbolRowService: what every row that stands for a symbol
// does, whichever list it is in.
//
// A row holds the symbol read from its file's table (a short-lived view, see
// symbols/model/LocalSymbol.h) and, in a class's member list, the function
// body paired with a declaration. The service knows the project file
// database and the panel context and gives any row its label, icon,
// children, locations, context-menu entries, generated bodies and
// information-panel rows:
//
//   SymbolRowService rows(panel, db);
//   SymbolRow row = rows.read(entry);                    // {file id, record offset}
//   rows.getItem(row, item, MethodDisplayStyle::ParameterTypesAndIdentifiers, true);
//   if (rows.hasChildren(row)) tree-level = rows.createChildIterator(row);
//   rows.primaryLocation(row, where);                    // its file and line
//
// Copies are cheap; the panel and the database are borrowed and outlive
// every row and service. A row whose record cannot be read has no symbol
// and shows nothing, leads nowhere and has no entries.
#pragma once

#include "options/GlobalOptions.h"
#include "symbols/index/GlobalIndexArray.h"
#include "symbols/model/LocalSymbol.h"
#include "ui/browse/SymbolLocation.h"

#include <memory>
#include <optional>

class ContextPanel;
class IInfoPanel;
class IPopupMenu;
class LiteTreeItemIterator;
class LocalSymbol;
class MenuHandler;
class ProjectFile;
class ProjectFileDatabase;
struct LiteTreeItem;

struct SymbolRow {
    std::unique_ptr<LocalSymbol> symbol; // read from file's table; null when unreadable
    ProjectFile* file = nullptr;
    std::optional<GlobalIndexEntry> body; // a declaration's body, paired in member lists
    bool inMemberList = false;            // a member row of a class
};

class SymbolRowService {
public:
    SymbolRowService(ContextPanel& panel, ProjectFileDatabase& db) : panel_(&panel), db_(&db) {}

    SymbolRow read(ProjectFile* file, int32_t recordOffset) const;
    SymbolRow read(const GlobalIndexEntry& entry) const;

    void getItem(const SymbolRow& row, LiteTreeItem& item, MethodDisplayStyle style,
                 bool showScope) const;
    int icon(const SymbolRow& row) const;
    bool hasChildren(const SymbolRow& row) const;
    // By kind: the members of a class, the constants of an enum, the types a
    // declaration names; null for kinds without children.
    std::unique_ptr<LiteTreeItemIterator> createChildIterator(const SymbolRow& row) const;

    // The symbol's file and line; a member declaration with a known body: the body's.
    bool primaryLocation(const SymbolRow& row, SymbolLocation& location) const;
    // A function's counterpart (body or declaration), else the alternate
    // file of the symbol's file at line 0.
    bool secondaryLocation(const SymbolRow& row, SymbolLocation& location) const;
    // The first file, among `file`'s associated files and then `file`
    // itself, whose extension is an implementation extension of the global
    // options; null when none is.
    ProjectFile* alternateFile(ProjectFile& file) const;

    void addMenuItems(const SymbolRow& row, IPopupMenu& menu, MenuHandler* handler) const;
    // Pastes the body stub of the row's function, or of the missing member
    // bodies of its class, into the editor.
    void generateBodies(const SymbolRow& row) const;
    void dumpToInfoPanel(const SymbolRow& row, IInfoPanel& panel) const;

    ContextPanel& panel() const { return *panel_; }
    ProjectFileDatabase& database() const { return *db_; }

private:
    bool entryLocation(const GlobalIndexEntry& entry, SymbolLocation& location) const;

    ContextPanel* panel_;
    ProjectFileDatabase* db_;
};

/*
 * Implements the actions shared by every symbol-store row on top of the virtual row queries that
 * subclasses supply. getName builds a key for finding a row again from its text, icon and file
 * path. doAction handles each named action by asking the current row for its locations, clipboard
 * text or symbol. It then calls the IDE, the desktop, the filter or the information panel through
 * the panel. Rows that answer none of the queries make each of those actions do nothing.
 */
#include "ui/browse/ContextTreeIterator.h"

#include "core/FileInfo.h"
#include "ide/Ide.h"
#include "symbols/ProjectFile.h"
#include "symbols/model/LocalSymbol.h"
#include "ui/browse/ContextPanel.h"
#include "ui/browse/Desktop.h"
#include "ui/browse/RowText.h"
#include "ui/menu/SymbolAction.h"
#include "ui/tree/LiteTreeItem.h"

void ContextTreeIterator::getName(StringX& name) {
    LiteTreeItem item;
    getItem(item);
    name = std::move(item.text);
    // For example, icon 33 appends the character with code 34.
    name += static_cast<char>(item.icon + 1);
    SymbolLocation where;
    if (getPrimaryLocation(where) && where.file)
        name += where.file->info().GetFullPath();
}

void ContextTreeIterator::openLocation(bool secondaryFirst) {
    SymbolLocation where;
    // With short-circuiting, the second location is tried only when the first one is missing.
    const bool found = secondaryFirst ? getSecondaryLocation(where) || getPrimaryLocation(where)
                                      : getPrimaryLocation(where) || getSecondaryLocation(where);
    if (!found || !where.file)
        return;
    const StringX& path = where.file->info().GetFullPath();
    if (Ide* ide = panel_.getIde())
        ide->ActivateFile(path, where.line, where.column);
    // History is recorded even when no IDE is present to open the file.
    panel_.onNavigated(path, where.line, where.column);
}

void ContextTreeIterator::doAction(const SymbolAction& action) {
    namespace A = SymbolActions;
    if (action == A::PrimaryClick || action == A::SecondaryClick) {
        openLocation(action == A::SecondaryClick);
    } else if (action == A::CopyToClipboard) {
        if (StringX text = getClipboardText(); !text.empty())
            panel_.getDesktop().setClipboardText(text);
    } else if (action == A::PasteToEditor) {
        StringX text = getClipboardText();
        Ide* ide = panel_.getIde();
        if (text.empty() || !ide)
            return;
        // The editor is given the focus before the text is inserted, so the text goes into the
        // editor.
        ide->FocusEditor();
        ide->InsertText(text);
    } else if (action == A::FilterSymbolName || action == A::FilterSymbolScope) {
        std::unique_ptr<LocalSymbol> symbol = getSymbol();
        if (!symbol)
            return;
        StringX qualified;
        // The symbol name action filters by the full qualified name; the scope action filters by
        // the enclosing scope only. Both are turned into dotted text after "::".
        std::string_view text = action == A::FilterSymbolName
                                    ? symbol->getQualifiedName(qualified).view()
                                    : symbol->scope();
        // "::" alone would filter nothing: a symbol without scope has no scope filter.
        if (!text.empty())
            panel_.setFilterText("::" + dottedScope(text));
    } else if (action == A::GenerateFunctionBodies) {
        generateBodies();
    } else if (action == A::DumpToInfoPanel) {
        if (IInfoPanel* info = panel_.getInfoPanel())
            dumpToInfoPanel(*info);
    } else if (action == A::CopyFilenameToClipboard || action == A::CopyPathToClipboard ||
               action == A::OpenInExplorer) {
        SymbolLocation where;
        // All three file actions need the primary location's file; a row without one does nothing.
        if (!getPrimaryLocation(where) || !where.file)
            return;
        const FileInfo& info = where.file->info();
        if (action == A::CopyFilenameToClipboard)
            panel_.getDesktop().setClipboardText(info.GetFileName());
        else if (action == A::CopyPathToClipboard)
            panel_.getDesktop().setClipboardText(info.GetFullPath());
        else
            panel_.getDesktop().showInFileManager(info.GetFullPath());
    }
}

/*
 * Builds the context-menu entries of symbol rows and file rows into the popup menu's entry list,
 * each bound to the given handler. An entry takes either a caption and key text given here or
 * those of its SymbolAction. A symbol menu has its kind's Goto entries first, then the common
 * entries, then a body-stub entry when the kind has one.
 */
#include "ui/browse/RowMenus.h"

#include "symbols/model/LocalSymbol.h"
#include "ui/browse/RowText.h"
#include "ui/menu/IPopupMenu.h"

namespace {

namespace A = SymbolActions;

// `text` shown literally in a caption.
std::string captionText(std::string_view text) {
    // Doubles each "&" so that it shows literally instead of marking the next character as the
    // access key: "operator &" becomes "operator &&".
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '&')
            out += '&';
    }
    return out;
}

// An entry with its caption and key text given here, pointing at `action`.
void add(MenuEntryList& items, MenuHandler* handler, std::string_view caption,
         std::string_view keyText, const SymbolAction& action) {
    items.append(std::make_unique<TextMenuItem>(StringX(caption), StringX(keyText), &action),
                 handler);
}

// An entry whose caption and key text come from `action` itself.
void addAction(MenuEntryList& items, MenuHandler* handler, const SymbolAction& action) {
    items.append(std::make_unique<TextMenuItem>(action), handler);
}

// Keeps a separator from opening an empty menu.
void separateFromEarlierEntries(MenuEntryList& items) {
    if (!items.empty())
        items.appendSeparator();
}

void addFileEntries(MenuEntryList& items, MenuHandler* handler) {
    addAction(items, handler, A::OpenInExplorer);
    addAction(items, handler, A::CopyFilenameToClipboard);
    addAction(items, handler, A::CopyPathToClipboard);
}

void addCommonEntries(MenuEntryList& items, MenuHandler* handler, const LocalSymbol& symbol) {
    separateFromEarlierEntries(items);
    // Name and scope are shown with dots between their parts and their "&" doubled; for move in
    // geo::Shape the filter caption ends in ':  "move - geo.Shape"'.
    const std::string name = captionText(dottedScope(symbol.name()));
    const std::string scope = captionText(dottedScope(symbol.scope()));
    std::string caption = std::string(A::FilterSymbolName.caption) + ":  \"" + name;
    if (!scope.empty())
        caption += " - " + scope;
    add(items, handler, caption + "\"", "Ctrl-N", A::FilterSymbolName);
    // A symbol without a scope gets no scope filter entry, and its name caption has no " - " part.
    if (!scope.empty())
        add(items, handler, std::string(A::FilterSymbolScope.caption) + ": \"" + scope + "\"",
            "Ctrl-S", A::FilterSymbolScope);
    addAction(items, handler, A::PasteToEditor);
    addAction(items, handler, A::CopyToClipboard);
    // The file entries form their own group after paste and copy.
    items.appendSeparator();
    addFileEntries(items, handler);
}

} // namespace

void addSymbolMenuItems(IPopupMenu& menu, MenuHandler* handler, const LocalSymbol& symbol,
                        bool inMemberList, bool bodyKnown) {
    using namespace LocalSymbolKind;
    MenuEntryList& items = menu.items();
    separateFromEarlierEntries(items);
    const int kind = symbol.kind;
    const char* stub = nullptr;
    // Namespaces, using-directives and includes get a single Goto entry and no stub.
    if (kind == UsingNamespace || kind == Namespace || kind == FileInclude) {
        add(items, handler, "Goto &Definition", "Enter", A::PrimaryClick);
    } else if (kind == FuncBody || (kind == FuncSpec && bodyKnown)) {
        add(items, handler, "Goto Definition (&Body)", "Enter", A::PrimaryClick);
        add(items, handler, "Goto Specification (&Header)", "Ctrl-Enter", A::SecondaryClick);
        stub = "Paste Function Body S&tub";
    } else if (kind == FuncSpec) {
        add(items, handler, "Goto Specification (&Header)", "Enter", A::PrimaryClick);
        // A declaration in a member list without a known body gets no body entry.
        if (!inMemberList)
            add(items, handler, "Goto Definition (&Body)", "Ctrl-Enter", A::SecondaryClick);
        stub = "Paste Function Body S&tub";
    } else {
        add(items, handler, "Goto &Definition", "Enter", A::PrimaryClick);
        add(items, handler, "Goto Definition's &Alternate File", "Ctrl-Enter", A::SecondaryClick);
        // Among the remaining kinds, only class-like ones get the stub entry, in its plural form.
        if (isClassLike(kind))
            stub = "Paste Function Body S&tubs";
    }
    addCommonEntries(items, handler, symbol);
    // The stub entry comes last, after the common entries, behind its own separator.
    if (stub) {
        items.appendSeparator();
        add(items, handler, stub, "", A::GenerateFunctionBodies);
    }
}

// File rows get their Goto entries, then the same three file actions as symbol rows, though in a
// different order.
void addFileMenuItems(IPopupMenu& menu, MenuHandler* handler, bool hasAlternateFile) {
    MenuEntryList& items = menu.items();
    separateFromEarlierEntries(items);
    add(items, handler, "Goto &File", "Enter", A::PrimaryClick);
    if (hasAlternateFile)
        add(items, handler, "Goto &Alternate File", "Ctrl-Enter", A::SecondaryClick);
    items.appendSeparator();
    addAction(items, handler, A::CopyFilenameToClipboard);
    addAction(items, handler, A::CopyPathToClipboard);
    addAction(items, handler, A::OpenInExplorer);
}

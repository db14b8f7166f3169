/*
 * Implements PrintingIde: each IDE request is printed as an "ide" record through print, which
 * writes only while `on` is set. File reads, change checks, Detach, slice permission, compiler
 * folders and the Prepare calls are then forwarded to the wrapped adapter, whose answer is
 * returned. Editor moves, typing, keybindings, status text and panel hiding are printed only, and
 * those returning bool report true. CreatePopupMenu hands out a ScriptedPopupMenu that shares the
 * caller's MenuScript, so a `choose` set before the menu shows decides its result.
 */
#include "PrintingIde.h"

#include "symbols/ProjectFile.h"

#include <utility>

namespace {

// Shows nothing: prints its entries, or chooses the one the script names.
class ScriptedPopupMenu : public IPopupMenu {
public:
    ScriptedPopupMenu(RecordWriter& out, MenuScript& script) : out_(out), script_(script) {}

    // std::exchange takes the pending caption and clears it, so it applies to exactly one showing,
    // and the next menu prints again unless a new caption is set. `missed` records whether this
    // lookup found nothing. Without a caption the entries print and null is returned, as when a
    // user dismisses a menu.
    MenuItem* show(int, int, platform::WindowHandle) override {
        if (std::optional<std::string> caption = std::exchange(script_.choose, std::nullopt)) {
            MenuItem* found = find(items(), *caption);
            script_.missed = !found;
            return found;
        }
        print(items(), 0);
        return nullptr;
    }

private:
    // Depth-first in entry order, with submenus searched where they stand and only Text items
    // matched by exact caption. So a "Copy" inside a submenu listed before a top-level "Copy" is
    // the one returned.
    static MenuItem* find(const MenuEntryList& entries, const std::string& caption) {
        for (const MenuEntry& entry : entries) {
            if (entry.item->kind() == MenuItem::Text && entry.item->caption == caption)
                return entry.item;
            if (entry.item->kind() == MenuItem::SubMenu)
                if (MenuItem* inner =
                        find(static_cast<const SubMenuItem*>(entry.item)->entries, caption))
                    return inner;
        }
        return nullptr;
    }

    // Each entry prints as menu, depth, kind number, caption, key text and 0 or 1 for checked; a
    // submenu's own entry comes first, then its children one level deeper.
    void print(const MenuEntryList& entries, long long depth) {
        for (const MenuEntry& entry : entries) {
            const MenuItem& item = *entry.item;
            out_.write("menu", depth, static_cast<long long>(item.kind()), item.caption.view(),
                       item.keyText.view(), item.isChecked ? 1LL : 0LL);
            if (item.kind() == MenuItem::SubMenu)
                print(static_cast<const SubMenuItem&>(item).entries, depth + 1);
        }
    }

    RecordWriter& out_;
    MenuScript& script_;
};

std::string_view pathOf(const ProjectFile& file) {
    return file.info().GetFullPath().view();
}

// Widens uint32_t and int32_t arguments to long long, the only integer type RecordWriter takes, so
// row, column and elapsed time print as decimals.
long long number(long long n) {
    return n;
}

} // namespace

bool PrintingIde::IsFileChanged(const ProjectFile& file) {
    print("IsFileChanged", pathOf(file));
    return inner_->IsFileChanged(file);
}

std::unique_ptr<CharInputStream> PrintingIde::OpenFileStream(const ProjectFile& file) {
    print("OpenFileStream", pathOf(file));
    return inner_->OpenFileStream(file);
}

void PrintingIde::Detach() {
    print("Detach");
    inner_->Detach();
}

bool PrintingIde::MayContinueSlice(uint32_t elapsedMs) {
    print("MayContinueSlice", number(elapsedMs));
    return inner_->MayContinueSlice(elapsedMs);
}

// Nothing is typed anywhere; the script sees only the record and a true result.
bool PrintingIde::InsertText(const StringX& text) {
    print("InsertText", text.view());
    return true;
}

bool PrintingIde::FocusEditor() {
    print("FocusEditor");
    return true;
}

bool PrintingIde::ActivateFile(const StringX& path, int32_t row, int32_t column) {
    print("ActivateFile", path.view(), number(row), number(column));
    return true;
}

bool PrintingIde::ActivateFile(const StringX& path) {
    print("ActivateFile", path.view());
    return true;
}

bool PrintingIde::EditorNavigateForward() {
    print("EditorNavigateForward");
    return true;
}

bool PrintingIde::EditorNavigateBack() {
    print("EditorNavigateBack");
    return true;
}

void PrintingIde::ApplyKeybindings() {
    print("ApplyKeybindings");
}

void PrintingIde::SetStatusText(const StringX& text) {
    print("SetStatusText", text.view());
}

// The menu writes through out_ directly, so its "menu" records appear even while `on` is off; only
// this "CreatePopupMenu" record depends on it.
std::unique_ptr<IPopupMenu> PrintingIde::CreatePopupMenu(platform::WindowHandle) {
    print("CreatePopupMenu");
    return std::make_unique<ScriptedPopupMenu>(out_, menus_);
}

StringX PrintingIde::GetCompilerFolder() {
    print("GetCompilerFolder");
    return inner_->GetCompilerFolder();
}

StringX PrintingIde::GetIncludeFolders() {
    print("GetIncludeFolders");
    return inner_->GetIncludeFolders();
}

void PrintingIde::AutoHidePanel() {
    print("AutoHidePanel");
}

// The Prepare calls are forwarded like the database's queries, unlike the editor requests above.
void PrintingIde::PrepareForAssociatedSymbol() {
    print("PrepareForAssociatedSymbol");
    inner_->PrepareForAssociatedSymbol();
}

void PrintingIde::PrepareForBrowseSymbol() {
    print("PrepareForBrowseSymbol");
    inner_->PrepareForBrowseSymbol();
}

void PrintingIde::PrepareForGenerateBodies() {
    print("PrepareForGenerateBodies");
    inner_->PrepareForGenerateBodies();
}

void PrintingIde::PrepareForReparseAll() {
    print("PrepareForReparseAll");
    inner_->PrepareForReparseAll();
}

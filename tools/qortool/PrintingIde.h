// PrintingIde: the IDE adapter of `qortool panel`. It wraps the panel's own
// adapter and while switched on prints each call as
//
//   ide<TAB>Operation<TAB>argument...
//
// What the database asks (file times and texts, slice lengths, compiler
// folders) is passed on. What would reach the user's desktop is not: a
// script never starts an editor, types into one or shows a status text;
// those requests report success. Popup menus are the script's
// (ScriptedPopupMenu): they never wait for a user.
#pragma once

#include "RecordWriter.h"

#include "ide/Ide.h"

#include <optional>
#include <string>

// What the next popup menu shown does: choose the entry with a caption, or
// print its entries and choose nothing.
struct MenuScript {
    std::optional<std::string> choose;
    bool missed = false; // the caption to choose was not in the menu
};

class PrintingIde : public Ide {
public:
    PrintingIde(std::unique_ptr<Ide> inner, RecordWriter& out, MenuScript& menus)
        : inner_(std::move(inner)), out_(out), menus_(menus) {}

    bool on = false;

    bool IsFileChanged(const ProjectFile& file) override;
    std::unique_ptr<CharInputStream> OpenFileStream(const ProjectFile& file) override;
    void Detach() override;
    bool MayContinueSlice(uint32_t elapsedMs) override;
    bool InsertText(const StringX& text) override;
    bool FocusEditor() override;
    bool ActivateFile(const StringX& path, int32_t row, int32_t column) override;
    bool ActivateFile(const StringX& path) override;
    bool EditorNavigateForward() override;
    bool EditorNavigateBack() override;
    void ApplyKeybindings() override;
    void SetStatusText(const StringX& text) override;
    std::unique_ptr<IPopupMenu> CreatePopupMenu(platform::WindowHandle parentWindow) override;
    StringX GetCompilerFolder() override;
    StringX GetIncludeFolders() override;
    void AutoHidePanel() override;
    void PrepareForAssociatedSymbol() override;
    void PrepareForBrowseSymbol() override;
    void PrepareForGenerateBodies() override;
    void PrepareForReparseAll() override;

private:
    template <class... Fields> void print(std::string_view operation, const Fields&... fields) {
        if (on)
            out_.write("ide", operation, fields...);
    }

    std::unique_ptr<Ide> inner_;
    RecordWriter& out_;
    MenuScript& menus_;
};

/*
 * Fills the panel's drop-down menu in a fixed order, with separators between groups: reparsing,
 * libraries and manual files, then the five views, then clearing the clipboard history, then
 * statistics, options and keybindings, then a Help submenu of four topics, welcome and about.
 * Every entry is made by the local helper as a CommandMenuItem carrying its ControlCommand, so the
 * handler tells entries apart by command, not by caption. Wording changes only three captions and
 * whether Exit is added.
 */
#include "control/InPanelMenu.h"

#include "control/ControlCommands.h"

namespace InPanelMenu {

namespace {

// The caption is wrapped in a StringX and the new item is handed to the list together with the one
// shared handler.
void add(MenuEntryList& entries, int command, std::string_view caption, MenuHandler* handler) {
    entries.append(std::make_unique<CommandMenuItem>(command, StringX(caption)), handler);
}

} // namespace

void build(MenuEntryList& entries, Wording wording, MenuHandler* handler) {
    namespace C = ControlCommand;
    add(entries, C::ReparseWorkspace, "Reparse All &Workspace Files Unconditionally", handler);
    add(entries, C::ReparseLibraries, "Reparse All L&ibrary Files Unconditionally", handler);
    add(entries, C::LoadLibrary, "&Load Library...", handler);
    add(entries, C::RemoveManualFiles, "Remove All &Manually-Added Files", handler);
    entries.appendSeparator();
    add(entries, C::LocalView, "View &Current File Symbols", handler);
    // Under Visual C++ 6 this caption and two more say Workspace instead of Solution; the command
    // stays the same.
    add(entries, C::SolutionView,
        wording.vc6 ? "View W&orkspace Symbols" : "View S&olution Symbols", handler);
    add(entries, C::HierarchyView,
        wording.vc6 ? "View Workspace Class &Hierarchy" : "View Solution Class &Hierarchy",
        handler);
    add(entries, C::LibraryView, "View Li&brary Symbols", handler);
    add(entries, C::ClipboardView, "View Clipboard Histor&y", handler);
    entries.appendSeparator();
    add(entries, C::ClearClipboardHistory, "Clear C&lipboard History", handler);
    entries.appendSeparator();
    add(entries, C::Statistics, "Workspace &Statistics...", handler);
    add(entries, C::GlobalOptions, "&Global Options...", handler);
    add(entries, C::SolutionOptions, wording.vc6 ? "&Workspace Options..." : "&Solution Options...",
        handler);
    add(entries, C::ApplyKeybindings, "&Apply Default Keybindings to Visual C++...", handler);
    entries.appendSeparator();
    // The submenu's entries are added through `help` before it is moved into the outer list,
    // because after the move `help` no longer holds it.
    auto help = std::make_unique<SubMenuItem>(StringX("&Help"));
    add(help->entries, C::HelpQuickReference, "&Quick Reference", handler);
    add(help->entries, C::HelpContents, "&Table of Contents", handler);
    add(help->entries, C::HelpWhatsNew, "&What's New", handler);
    add(help->entries, C::HelpKeybindings, "Default &Keybindings", handler);
    entries.append(std::move(help));
    add(entries, C::WelcomeScreen, "Show Welcome Screen...", handler);
    add(entries, C::About, "&About Qorvane...", handler);
    // Only the standalone program's menu ends with a separator and Exit.
    if (wording.standalone) {
        entries.appendSeparator();
        add(entries, C::Exit, "E&xit", handler);
    }
}

} // namespace InPanelMenu

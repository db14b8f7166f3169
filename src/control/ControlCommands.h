// The commands of the control window: toolbar buttons, in-panel menu items,
// the panel's keys and commands posted by the rows' actions all arrive as
// one of these numbers (CQorMainCtrl::onCommand).
#pragma once

namespace ControlCommand {

// The five views (toolbar check group and menu).
constexpr int LocalView = 32772;
constexpr int SolutionView = 32768;
constexpr int HierarchyView = 227;
constexpr int LibraryView = 32769;
constexpr int ClipboardView = 228;

// The rest of the toolbar.
constexpr int Back = 221;
constexpr int Forward = 222;
constexpr int ClearFilter = 223;

// The in-panel menu.
constexpr int ReparseWorkspace = 293;
constexpr int ReparseLibraries = 32771;
constexpr int LoadLibrary = 291;
constexpr int RemoveManualFiles = 292;
constexpr int ClearClipboardHistory = 236;
constexpr int Statistics = 237;
constexpr int GlobalOptions = 242;
constexpr int SolutionOptions = 263;
constexpr int ApplyKeybindings = 235;
constexpr int HelpQuickReference = 282;
constexpr int HelpContents = 283;
constexpr int HelpWhatsNew = 284;
constexpr int HelpKeybindings = 285;
constexpr int WelcomeScreen = 286;
constexpr int About = 218;
constexpr int Exit = 203;

// Actions on the tree's selected row (their numbers are in the action table).
constexpr int PrimaryClick = 231;
constexpr int SecondaryClick = 232;
constexpr int PasteToEditor = 287;
constexpr int CopyToClipboard = 288;
constexpr int FilterSymbolName = 289;
constexpr int FilterSymbolScope = 290;

// Keys and host commands.
constexpr int ExpandTopLevel = 297;
constexpr int CollapseAll = 298;
constexpr int FocusEditor = 304;
constexpr int OpenInPanelMenu = 305;
constexpr int OpenInFilter = 306;
constexpr int OpenInTree = 307;
constexpr int SelectPrevView = 308;
constexpr int SelectNextView = 309;
constexpr int SelectLocalView = 313;

} // namespace ControlCommand

// The views, by the number the panel keeps.
namespace PanelView {

constexpr int Local = 1;
constexpr int Solution = 2;
constexpr int Hierarchy = 3;
constexpr int Library = 4;
constexpr int Clipboard = 5;

// After 5 comes 1, before 1 comes 5.
constexpr int next(int view) {
    return view < Clipboard ? view + 1 : Local;
}
constexpr int previous(int view) {
    return view > Local ? view - 1 : Clipboard;
}
// The toolbar command of a view, and the view of a command (0 for none).
int command(int view);
int ofCommand(int command);

} // namespace PanelView

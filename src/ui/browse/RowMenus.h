// The context-menu entries of the tree's rows.
//
// A symbol row gets its "Goto" entries by kind, then the common entries (the
// two filter entries, paste and copy, the file entries) and, for classes and
// functions, the body stub. For `void move(Coord, Coord)` declared in
// geo::Shape, with its body known:
//
//   Goto Definition (&Body)          Enter       PrimaryClick
//   Goto Specification (&Header)     Ctrl-Enter  SecondaryClick
//   --
//   Filter &Name:  "move - geo.Shape"   Ctrl-N   FilterSymbolName
//   Filter &Scope: "geo.Shape"          Ctrl-S   FilterSymbolScope
//   &Paste Name into Editor          Ctrl-Shift-V
//   &Copy Name to Clipboard          Ctrl-C
//   --
//   Open &Explorer Folder, Copy Filename to Clipboard, Copy Pathname to Clipboard
//   --
//   Paste Function Body S&tub
//
// Names and scopes in captions have their "&" doubled, so "operator &" shows
// as written instead of underlining a blank. When the menu already holds
// entries (the panel's own), a separator comes first.
#pragma once

class IPopupMenu;
class LocalSymbol;
class MenuHandler;

// `inMemberList`: the row is a member of a class's list; `bodyKnown`: a
// declaration whose body is paired with it there.
void addSymbolMenuItems(IPopupMenu& menu, MenuHandler* handler, const LocalSymbol& symbol,
                        bool inMemberList, bool bodyKnown);
// "Goto &File", "Goto &Alternate File" when there is one, then the file entries.
void addFileMenuItems(IPopupMenu& menu, MenuHandler* handler, bool hasAlternateFile);

// Ide: everything the panel, the navigation commands, body generation, the
// clipboard history and the background parser need from the development
// environment they run in.
//
// The main control creates exactly one adapter for its host and hands it to
// the master database; nothing above this interface learns which IDE is
// present. An adapter that cannot do something does nothing and reports
// success, and no operation throws to its caller. The base implementations
// below are exactly that, except where a comment says otherwise:
//
//   class MyIde : public Ide {
//   public:
//       using Ide::ActivateFile;                        // keeps slot 8 visible
//       bool MayContinueSlice(uint32_t elapsedMs) override { return elapsedMs <= 100; }
//       bool ActivateFile(const StringX& path, int32_t row, int32_t column) override;
//   };
//
// Rows and columns count from 1; 0 means that no position is given. Texts and
// paths are bytes in the system's code page. The master database calls
// IsFileChanged, OpenFileStream, MayContinueSlice, GetCompilerFolder and
// GetIncludeFolders; everything else is called by the panel.
#pragma once

#include "core/CharInputStream.h"
#include "core/StringX.h"
#include "platform/Message.h"
#include "ui/menu/IPopupMenu.h"

#include <cstdint>
#include <memory>

class ProjectFile;

class Ide {
public:
    Ide() = default;
    Ide(const Ide&) = delete;
    Ide& operator=(const Ide&) = delete;

    // True when the file must be parsed again. The base reads the file's
    // last-modification time and answers false only when it can be read and
    // equals the time stored at the file's last parse (so a file that no
    // longer exists has changed).
    virtual bool IsFileChanged(const ProjectFile& file);
    // The text to parse (an editor buffer where the IDE has one), owned by
    // the caller; null when it cannot be read. The base opens the file on disk.
    virtual std::unique_ptr<CharInputStream> OpenFileStream(const ProjectFile& file);
    virtual ~Ide();
    // Called once before the adapter is deleted: it lets go of everything it
    // holds in the IDE.
    virtual void Detach() {}
    // Asked by the background parser between files, with the milliseconds
    // since its current slice began; false ends the slice. Every adapter
    // decides how long the user-interface thread may be busy.
    virtual bool MayContinueSlice(uint32_t elapsedMs) = 0;
    // Replaces the editor's selection with `text` (or inserts it at the caret).
    virtual bool InsertText(const StringX& text);
    virtual bool FocusEditor();
    // Opens the file in the editor (or brings it forward) and, when `row` is
    // not 0, puts the caret on that row (and column, when not 0); the editor
    // then has the focus.
    virtual bool ActivateFile(const StringX& path, int32_t row, int32_t column);
    // The same without a position; the base forwards with row and column 0.
    virtual bool ActivateFile(const StringX& path);
    // Steps through the adapter's own history of editor positions; false when
    // there is nothing further in that direction.
    virtual bool EditorNavigateForward();
    virtual bool EditorNavigateBack();
    // Shows the IDE's own dialog that binds the product's commands to keys.
    virtual void ApplyKeybindings() {}
    virtual void SetStatusText(const StringX& text);
    // A new menu of the kind that suits the IDE, owned by the caller; null
    // when none can be made (the context menu then does nothing). The base
    // makes none.
    virtual std::unique_ptr<IPopupMenu> CreatePopupMenu(platform::WindowHandle parentWindow);
    // The folder where the IDE's C++ compiler is installed; may be empty.
    virtual StringX GetCompilerFolder() { return StringX(); }
    // The compiler's standard include folders separated by ";"; may be empty.
    virtual StringX GetIncludeFolders() { return StringX(); }
    // Asked after a jump from the panel into the editor when the option to
    // hide the panel automatically is on.
    virtual void AutoHidePanel() {}
    // Called at the start of the commands that read the symbol database, so
    // that an adapter can save the editor's documents (and let the parser
    // catch up) first.
    virtual void PrepareForAssociatedSymbol() {}
    virtual void PrepareForBrowseSymbol() {}
    virtual void PrepareForGenerateBodies() {}
    virtual void PrepareForReparseAll() {}
};

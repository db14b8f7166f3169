/*
 * Base behaviour for every adapter: change checks and file text come from the disk-backed project
 * file source, while each editor request does nothing and reports success, and no popup menu is
 * made.
 */
#include "ide/Ide.h"

#include "symbols/ProjectFile.h"
#include "symbols/ProjectFileTextSource.h"

Ide::~Ide() = default;

bool Ide::IsFileChanged(const ProjectFile& file) {
    return ProjectFileTextSource::disk().textChanged(file);
}

std::unique_ptr<CharInputStream> Ide::OpenFileStream(const ProjectFile& file) {
    return ProjectFileTextSource::disk().openText(file);
}

bool Ide::InsertText(const StringX&) {
    return true;
}

bool Ide::FocusEditor() {
    return true;
}

bool Ide::ActivateFile(const StringX&, int32_t, int32_t) {
    return true;
}

bool Ide::ActivateFile(const StringX& path) {
    // The call is virtual, so an adapter that overrides only the three-argument form also serves
    // this one.
    return ActivateFile(path, 0, 0);
}

bool Ide::EditorNavigateForward() {
    return true;
}

bool Ide::EditorNavigateBack() {
    return true;
}

void Ide::SetStatusText(const StringX&) {}

std::unique_ptr<IPopupMenu> Ide::CreatePopupMenu(platform::WindowHandle) {
    return nullptr;
}

/*
 * Fills the information panel with rows for a symbol or a file, and names a file's project by
 * searching the database's folder list. dumpSymbolRows chooses its rows by the symbol's kind and
 * casts the symbol to that kind's record type to read a return, aliased or simple type;
 * functionAttributes builds the comma-separated flag list shown for functions.
 */
#include "ui/browse/InfoPanelRows.h"

#include "symbols/ProjectFile.h"
#include "symbols/ProjectFolder.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "symbols/model/EncodedText.h"
#include "symbols/model/LocalSymbol_FuncBase.h"
#include "symbols/model/LocalSymbol_Typedef.h"
#include "symbols/model/SimpleTypeLocalSymbol.h"
#include "ui/browse/IInfoPanel.h"

namespace {

// Expands an encoded type into the written form shown in the panel.
StringX shownType(std::string_view encoded) {
    StringX text;
    EncodedText::appendFullForm(text, encoded);
    return text;
}

// The three rows that files and non-function symbols share, in the order File, Project, Path.
void addFileAndProject(IInfoPanel& panel, const ProjectFileDatabase& db, const ProjectFile& file) {
    panel.addRow("File", file.info().GetFileName());
    panel.addRow("Project", projectOfFile(db, file));
    panel.addRow("Path", file.info().GetFullPath());
}

} // namespace

// The first listing folder that is not an editor-files folder wins at once; an editor-files folder
// is only a fallback used after the whole list has been searched.
StringX projectOfFile(const ProjectFileDatabase& db, const ProjectFile& file) {
    const ProjectFolder* editorFiles = nullptr;
    for (const ProjectFolder* folder : db.folders()) {
        if (!folder->containsFile(&file))
            continue;
        if (folder->folderKind() != FolderKind::EditorFiles) {
            StringX path;
            folder->logicalPath(path);
            return path;
        }
        // Only the first listing editor-files folder is remembered, so later ones cannot replace
        // it.
        if (!editorFiles)
            editorFiles = folder;
    }
    // With no listing folder at all, the path stays empty.
    StringX path;
    if (editorFiles)
        editorFiles->logicalPath(path);
    return path;
}

std::string functionAttributes(const LocalSymbol_FuncBase& f) {
    // Starts from the access word; if that word is empty, the first flag added gets no leading
    // comma. For a public virtual const method: "public", then "public, virtual", then "public,
    // virtual, const".
    std::string out(SymbolAccess::word(f.access));
    auto add = [&out](bool applies, std::string_view word) {
        if (!applies)
            return;
        if (!out.empty())
            out += ", ";
        out += word;
    };
    add(f.isAbstract, "abstract");
    // "virtual" is added only when "abstract" was not, so an abstract function never lists both.
    add(!f.isAbstract && f.isVirtual, "virtual");
    add(f.isStatic, "static");
    add(f.isConst, "const");
    add(f.isFriend, "friend");
    add(f.isVolatile, "volatile");
    add(f.isEvent, "event");
    add(f.isOperator, "operator");
    add(f.isProperty, "property");
    add(f.isSealed, "sealed");
    add(f.isOverride, "override");
    add(f.isNew, "new");
    return out;
}

void dumpSymbolRows(IInfoPanel& panel, const ProjectFileDatabase& db, const ProjectFile& file,
                    const LocalSymbol& symbol) {
    using namespace LocalSymbolKind;
    const int kind = symbol.kind;
    // The three function kinds get a single File row joining name and path, and no separate Path
    // row; their rows stop after Attributes.
    if (kind == Delegate || kind == FuncBody || kind == FuncSpec) {
        // The cast relies on these three kinds being stored as LocalSymbol_FuncBase records.
        const auto& f = static_cast<const LocalSymbol_FuncBase&>(symbol);
        panel.addRow("File", file.info().GetFileName() + "  -  " + file.info().GetFullPath());
        panel.addRow("Project", projectOfFile(db, file));
        panel.addRow("Returns", shownType(f.returnType));
        panel.addRow("Attributes", functionAttributes(f));
        return;
    }
    addFileAndProject(panel, db, file);
    // A typedef shows its aliased type; other kinds for which hasSimpleType holds show their type;
    // any other kind stops after Path.
    if (kind == Typedef)
        panel.addRow("Alias",
                     shownType(static_cast<const LocalSymbol_Typedef&>(symbol).aliasedType));
    else if (hasSimpleType(kind))
        panel.addRow("Type", shownType(static_cast<const SimpleTypeLocalSymbol&>(symbol).type));
}

void dumpFileRows(IInfoPanel& panel, const ProjectFileDatabase& db, const ProjectFile& file) {
    addFileAndProject(panel, db, file);
}

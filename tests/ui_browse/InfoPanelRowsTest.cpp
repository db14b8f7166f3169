// The information-panel rows of symbol rows, by kind, and the project of a file.
#include "ui/browse/InfoPanelRows.h"
#include "common/BrowseFixture.h"
#include "symbols/model/LocalSymbol_FuncBase.h"

namespace {

// The fixture loads the shapes sources before each test, so `header`, `source` and `widget` are
// filled.
class InfoPanelRows : public BrowseFixture {
protected:
    void SetUp() override {
        BrowseFixture::SetUp();
        addShapes();
    }
    // Records what dumpSymbolRows writes for the stored symbol `name` in `file`; `nth` picks among
    // symbols of the same name, 0 being the first.
    std::vector<std::string> dump(const ProjectFile* file, std::string_view name, int nth = 0) {
        RecordingInfoPanel info;
        dumpSymbolRows(info, db(), *file, *stored(*file, name, nth));
        return info.rows;
    }
    // The rows every file-level symbol dump starts with, for example
    // "File=shapes.h|Project=App\Headers|Path=<full path>".
    std::string file(const ProjectFile* f, std::string_view project) {
        return "File=" + f->info().GetFileName().str() + "|Project=" + std::string(project) +
               "|Path=" + f->info().GetFullPath().str();
    }
    // Joins rows with "|" and no leading separator, so {"A", "B"} becomes "A|B" and an empty list
    // becomes "".
    static std::string joined(const std::vector<std::string>& rows) {
        std::string out;
        for (const std::string& row : rows)
            out += (out.empty() ? "" : "|") + row;
        return out;
    }
};

TEST_F(InfoPanelRows, ByKind) {
    const std::string inHeaders = file(header, "App\\Headers");
    EXPECT_EQ(joined(dump(header, "Coord")), inHeaders + "|Alias=int");
    EXPECT_EQ(joined(dump(header, "Round")), inHeaders + "|Alias=Circle");
    EXPECT_EQ(joined(dump(header, "color")), inHeaders + "|Type=Color");
    EXPECT_EQ(joined(dump(header, "Shape")), inHeaders);
    EXPECT_EQ(joined(dump(header, "Red")), inHeaders);
    EXPECT_EQ(joined(dump(widget, "Clicked")), file(widget, "Tools") + "|Type=System.EventHandler");
    // For a function the file name and full path share the File row, joined by "  -  ", and there
    // is no Path row.
    EXPECT_EQ(joined(dump(header, "clone")),
              "File=shapes.h  -  " + header->info().GetFullPath().str() +
                  "|Project=App\\Headers|Returns=geo::Shape*|Attributes=public");
}

TEST_F(InfoPanelRows, FunctionAttributes) {
    // Row 3 is the Attributes row, after File, Project and Returns, as the clone dump above shows.
    EXPECT_EQ(dump(header, "area")[3], "Attributes=public, abstract, const");
    EXPECT_EQ(dump(header, "create")[3], "Attributes=public, static");
    // A friend declaration has no access word.
    EXPECT_EQ(dump(header, "operator ==")[3], "Attributes=friend, operator");
    EXPECT_EQ(dump(header, "~Shape")[3], "Attributes=public, virtual");
    EXPECT_EQ(dump(widget, "Click", 0)[3], "Attributes=public, abstract");
}

TEST_F(InfoPanelRows, TheProjectOfAFile) {
    EXPECT_EQ(projectOfFile(db(), *source), "App");
    // "Editor Files" counts only when no other folder lists the file.
    ProjectFolder* editorFiles = addFolder("Editor Files", 15);
    editorFiles->addFile(header);
    // The header is also listed under App\Headers, so that project still wins over Editor Files.
    EXPECT_EQ(projectOfFile(db(), *header), "App\\Headers");
    ProjectFile* loose = add("loose.h", "int x;\n", editorFiles);
    EXPECT_EQ(projectOfFile(db(), *loose), "Editor Files");
    ProjectFile* root = add("root.h", "int y;\n", nullptr);
    // A file that no folder lists has an empty project.
    EXPECT_EQ(projectOfFile(db(), *root), "");
}

} // namespace

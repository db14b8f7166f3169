// A master database over real source files, a panel context whose services
// record what the rows ask of them, and an IDE adapter that writes down its
// calls: what the browse and section tests share.
//
//   class MyTest : public BrowseFixture {};
//   TEST_F(MyTest, ...) {
//       ProjectFile* h = addShapes();                  // shapes.h, shapes.cpp, Widget.cs
//       LocalDatabaseTreeIterator it(panel, db(), *h);
//       LiteTreeRows rows;
//       rows.addSection(it);
//       rowsAsText(rows, 0, 5);                        // "  + 79 geo\n..."
//       ide.calls;                                     // "activate /tmp/.../shapes.h:6:0"
//   }
#pragma once

#include "common/TempFolder.h"
#include "database/MasterDatabase.h"
#include "ide/QorIde.h"
#include "options/AppProperties.h"
#include "platform/EventLoop.h"
#include "symbols/LocalDatabaseIterator.h"
#include "symbols/ProjectFile.h"
#include "symbols/ProjectFolder.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "ui/browse/ContextPanel.h"
#include "ui/browse/ContextTreeIterator.h"
#include "ui/browse/Desktop.h"
#include "ui/browse/IInfoPanel.h"
#include "ui/help/HelpProxy.h"
#include "ui/menu/IPopupMenu.h"
#include "ui/tree/LiteTreeRows.h"
#include "ui/tree/LiteTreeText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// The standalone adapter, writing down what the rows ask of it:
// "activate PATH:LINE:COLUMN", "focus", "insert[TEXT]".
class RecordingIde : public QorIde {
public:
    bool ActivateFile(const StringX& path, int32_t row, int32_t column) override {
        calls.push_back("activate " + path.str() + ":" + std::to_string(row) + ":" +
                        std::to_string(column));
        return true;
    }
    bool FocusEditor() override {
        calls.push_back("focus");
        return true;
    }
    bool InsertText(const StringX& text) override {
        calls.push_back("insert[" + text.str() + "]");
        return true;
    }
    void PrepareForGenerateBodies() override { calls.push_back("prepare"); }

    std::vector<std::string> calls;
};

class RecordingDesktop : public Desktop {
public:
    void setClipboardText(std::string_view text) override { clipboard = text; }
    void showInFileManager(std::string_view path) override { shown.emplace_back(path); }

    std::string clipboard;
    std::vector<std::string> shown;
};

class RecordingInfoPanel : public IInfoPanel {
public:
    void clear() override { rows.clear(); }
    void addRow(std::string_view attribute, std::string_view value) override {
        rows.push_back(std::string(attribute) + "=" + std::string(value));
    }

    std::vector<std::string> rows;
};

class TestContextPanel : public ContextPanel {
public:
    TestContextPanel(AppProperties& properties, Ide& ide)
        : properties_(properties), ide_(ide), help_(properties) {}

    Ide* getIde() override { return &ide_; }
    AppProperties& getAppProperties() override { return properties_; }
    IInfoPanel* getInfoPanel() override { return &info; }
    MasterDatabase& getMasterDatabase() override { return *master; }
    LiteTree* getTree() override { return nullptr; }
    platform::WindowHandle getHostWindow() override { return 0; }
    Desktop& getDesktop() override { return desktop; }
    HelpProxy& getHelp() override { return help_; }
    void setFilterText(std::string_view text) override { filters.emplace_back(text); }
    void clearFilter() override { filters.emplace_back("<clear>"); }
    void onNavigated(std::string_view path, int line, int column) override {
        navigations.push_back(std::string(path) + ":" + std::to_string(line) + ":" +
                              std::to_string(column));
    }
    void postCommand(int id) override { commands.push_back(id); }
    void showSolutionView() override { commands.push_back(-1); }

    RecordingDesktop desktop;
    RecordingInfoPanel info;
    std::vector<std::string> filters;
    std::vector<std::string> navigations;
    std::vector<int> commands;
    MasterDatabase* master = nullptr; // set before use

private:
    AppProperties& properties_;
    Ide& ide_;
    HelpProxy help_;
};

// A menu that is never shown: the entries as lines "caption|key|action".
class ListedMenu : public IPopupMenu {
public:
    MenuItem* show(int, int, platform::WindowHandle) override { return nullptr; }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const MenuEntry& e : items()) {
            if (e.item->kind() == MenuItem::Separator)
                out.emplace_back("--");
            else
                out.push_back(e.item->caption.str() + "|" + e.item->keyText.str() + "|" +
                              std::string(e.item->action ? e.item->action->name : ""));
        }
        return out;
    }
};

// The header, source and C# file the browse tests look at, with the line of
// each declaration they name.
namespace shapes {
inline constexpr const char* kHeader = R"(#pragma once
#include <vector>
namespace geo {
typedef int Coord;
enum Color { Red, Green = 2, Blue };
class Shape {
public:
    virtual ~Shape();
    virtual double area() const = 0;
    void move(Coord dx, Coord dy);
    void move(const Shape& other, int times = 1);
    static Shape* create(const char* name);
    friend bool operator==(const Shape& a, const Shape& b);
protected:
    Color color;
private:
    int id_;
};
}
namespace draw {
using namespace geo;
class Circle : public geo::Shape {
public:
    double area() const;
    geo::Shape* clone(const geo::Shape& from, geo::Shape* into);
};
struct Square : Shape { double area() const { return 1; } };
class Blob : public Unknown::Base, public Shape {};
typedef Circle Round;
}
int freeFunction(int a, char* b);
)";
inline constexpr const char* kSource = R"(#include "shapes.h"
namespace draw {
double Circle::area() const { return 3.14; }
}
void geo::Shape::move(Coord dx, Coord dy) {}
int freeFunction(int a, char* b) { return a; }
)";
inline constexpr const char* kCSharp = R"(namespace App.UI {
  public interface IClickable { void Click(); }
  public class Widget : IClickable {
    public int Width { get; set; }
    public event System.EventHandler Clicked;
    public void Click() {}
    internal const int Max = 10;
    public int this[int i] { get { return i; } }
  }
}
)";
// Lines in the header.
constexpr int kShapeLine = 6, kMoveLine = 10, kCircleLine = 22, kCircleAreaLine = 24;
// Lines in the source.
constexpr int kCircleAreaBodyLine = 3, kMoveBodyLine = 5;
} // namespace shapes

class BrowseFixture : public ::testing::Test {
protected:
    void SetUp() override {
        properties.GetGlobalOptions().SetDefaults();
        master = std::make_unique<MasterDatabase>(properties, loop, standardFrontEnds(),
                                                  MasterDatabase::Options{.watchFolders = false});
        ASSERT_TRUE(master->create());
        master->setIde(&ide);
        panel.master = master.get();
    }
    void TearDown() override { master->shutDown(); }

    ProjectFileDatabase& db() { return *master->database(); }
    ProjectView& workspace() { return db().workspaceView(); }

    // A folder of the workspace view (under `parent`, or its root).
    ProjectFolder* addFolder(std::string_view name, int kind, ProjectFolder* parent = nullptr) {
        auto* folder = new ProjectFolder(name, kind, &workspace());
        db().addFolder(folder, parent, workspace());
        return folder;
    }
    // Writes the file, lists it in `folder` (the view's root when null),
    // parses and indexes it.
    ProjectFile* add(std::string_view name, std::string_view text, ProjectFolder* folder,
                     int type = ProjectFileType::Cpp) {
        const std::string path = tmp.write(name, text);
        ProjectFile* file =
            db().addProjectFile(std::make_unique<ProjectFile>(path, type), workspace());
        db().addFileToFolder(file, folder, workspace());
        db().reparse(file);
        return file;
    }
    // App (a C++ project) with Headers/shapes.h and shapes.cpp; Tools (a C#
    // project) with Widget.cs.
    void addShapes() {
        app = addFolder("App", 2);
        headers = addFolder("Headers", 11, app);
        tools = addFolder("Tools", 0);
        header = add("geo/shapes.h", shapes::kHeader, headers);
        source = add("geo/shapes.cpp", shapes::kSource, app);
        widget = add("ui/Widget.cs", shapes::kCSharp, tools, ProjectFileType::CSharp);
    }

    // The symbol named `name` in `file`'s table (the `nth` of that name), read back.
    static std::unique_ptr<LocalSymbol> stored(const ProjectFile& file, std::string_view name,
                                               int nth = 0) {
        LocalDatabaseIterator_Full all(file.symbols());
        for (all.first(); !all.isDone(); all.next())
            if (auto symbol = all.currentSymbol(); symbol && symbol->name() == name && nth-- == 0)
                return symbol;
        ADD_FAILURE() << "no symbol " << name;
        return nullptr;
    }
    // The rows as text (ui/tree/LiteTreeText.h), every row up to `count`.
    static std::string text(LiteTreeRows& rows, int count = 1000) {
        return rowsAsText(rows, 0, std::min(count, rows.rowCount()));
    }
    // The first row whose label begins with `prefix` (ASCII case ignored); -1 for none.
    static int find(LiteTreeRows& rows, std::string_view prefix) {
        return rows.findByName(prefix, 0);
    }
    // The iterator of `row`'s level, positioned on it.
    static ContextTreeIterator& at(LiteTreeRows& rows, int row) {
        LiteTreeSectionIterator* section = rows.locate(row);
        EXPECT_NE(section, nullptr) << "row " << row;
        return dynamic_cast<ContextTreeIterator&>(section->iterator());
    }
    // The icon of the first row whose label begins with `prefix`; -2 for no such row.
    static int iconOf(LiteTreeRows& rows, std::string_view prefix) {
        const int row = find(rows, prefix);
        if (row < 0)
            return -2;
        LiteTreeItem item;
        at(rows, row).getItem(item);
        return item.icon;
    }
    // Expands the first row whose label begins with `prefix`; its row.
    static int expand(LiteTreeRows& rows, std::string_view prefix) {
        const int row = find(rows, prefix);
        EXPECT_GE(row, 0) << prefix;
        if (row >= 0 && !rows.isExpanded(row))
            rows.toggle(row);
        return row;
    }

    TempFolder tmp;
    platform::ManualClock clock;
    platform::EventLoop loop{clock};
    AppProperties properties;
    RecordingIde ide;
    std::unique_ptr<MasterDatabase> master; // goes before what it borrows
    TestContextPanel panel{properties, ide};
    ProjectFolder* app = nullptr;
    ProjectFolder* headers = nullptr;
    ProjectFolder* tools = nullptr;
    ProjectFile* header = nullptr;
    ProjectFile* source = nullptr;
    ProjectFile* widget = nullptr;
};

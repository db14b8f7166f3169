// The tree's frame time while a filter is typed: a LiteTree over the
// sections of the solution view of a header tree (the Boost headers by
// default), shown in a window, given the filter one keystroke at a time
// ("s", "sh", ... "shared_ptr"); for each keystroke the time from setFilter
// to the painted frame, over several rounds, as median and worst. The goal
// is a frame within 16 ms.
//
//   build/bench/bench_tree_filter [--rounds N] [--index] [PATH...]   (default /usr/include/boost)
//
// The sections are the panel's own (ui/sections): folders, namespaces,
// types, files and all symbols; with --index only the all-symbols section,
// listing the whole index while the filter is empty. Runs on Qt's offscreen
// platform unless QT_QPA_PLATFORM says otherwise (QT_QPA_PLATFORM=xcb under
// Xvfb or a desktop draws to a real window).
#include "FrameTimes.h"

#include "database/MasterDatabase.h"
#include "ide/QorIde.h"
#include "options/AppProperties.h"
#include "platform/EventLoop.h"
#include "platform/qt/QtLoopDriver.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/CodeBase.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "ui/LiteTree.h"
#include "ui/browse/ContextPanel.h"
#include "ui/desktop/QtDesktop.h"
#include "ui/help/HelpProxy.h"
#include "ui/sections/GlobalIndexTreeIterator.h"
#include "ui/sections/NamespaceTreeIterator.h"
#include "ui/sections/ProjectFileTreeIterator.h"
#include "ui/sections/ProjectFolderTreeIterator.h"

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The panel's services for rows that are only shown: the filter actions go
// to the tree, a jump goes nowhere.
class BenchPanel : public ContextPanel {
public:
    BenchPanel(MasterDatabase& master, AppProperties& properties, Ide& ide)
        : master_(master), properties_(properties), ide_(ide), help_(properties) {}

    Ide* getIde() override { return &ide_; }
    AppProperties& getAppProperties() override { return properties_; }
    IInfoPanel* getInfoPanel() override { return nullptr; }
    MasterDatabase& getMasterDatabase() override { return master_; }
    LiteTree* getTree() override { return tree; }
    platform::WindowHandle getHostWindow() override { return 0; }
    Desktop& getDesktop() override { return desktop_; }
    HelpProxy& getHelp() override { return help_; }
    void setFilterText(std::string_view text) override {
        if (tree)
            tree->setFilter(text, true, false, nullptr);
    }
    void clearFilter() override { setFilterText(""); }
    void onNavigated(std::string_view, int, int) override {}
    void postCommand(int) override {}
    void showSolutionView() override {}

    LiteTree* tree = nullptr;

private:
    MasterDatabase& master_;
    AppProperties& properties_;
    Ide& ide_;
    QtDesktop desktop_;
    HelpProxy help_;
};

// The sections of the solution view: folders, namespaces, types, files and
// (while the filter is not empty) all symbols.
struct SolutionSections {
    SolutionSections(ContextPanel& panel, ProjectFileDatabase& db, ProjectView& view)
        : folders(panel, db, view.root(), false), namespaces(panel, db, view.indexes().namespaces),
          types(panel, db, view.indexes().types.page(), view.indexes().types.page()),
          files(panel, db, view.files()),
          symbols(panel, db, view.indexes().allSymbols.page(),
                  {.emptyWithoutFilter = true, .showScope = true},
                  MethodDisplayStyle::ParameterTypesAndIdentifiers) {}

    ProjectFolderTreeIterator folders;
    NamespaceTreeIterator namespaces;
    GlobalIndexDualTreeIterator types;
    ProjectFileTreeIterator files;
    GlobalIndexTreeIterator symbols;
};

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    int rounds = 15;
    bool indexOnly = false;
    CodeBase codeBase;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (std::string_view(argv[i]) == "--index")
            indexOnly = true;
        else
            codeBase.paths.emplace_back(argv[i]);
    }
    if (codeBase.paths.empty())
        codeBase.paths.emplace_back("/usr/include/boost");

    platform::EventLoop loop;
    platform::QtLoopDriver driver(loop);
    AppProperties properties;
    GlobalOptions& options = properties.GetGlobalOptions();
    options.SetDefaults();
    MasterDatabase master(properties, loop, standardFrontEnds(),
                          MasterDatabase::Options{.watchFolders = false});
    QorIde ide;
    if (!master.create()) {
        std::fprintf(stderr, "bench_tree_filter: the master database cannot start\n");
        return 1;
    }
    master.setIde(&ide);
    ProjectFileDatabase& db = *master.database();
    std::string error;
    const auto loadStart = std::chrono::steady_clock::now();
    if (!codeBase.load(db, options.GetCppExtensions(), options.GetCSharpExtensions(), false,
                       error)) {
        std::fprintf(stderr, "bench_tree_filter: %s\n", error.c_str());
        return 1;
    }
    const double loadSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - loadStart).count();
    ProjectView& view = db.workspaceView();
    const GlobalIndexPage& all = view.indexes().allSymbols.page();
    std::printf("platform %s, %zu files, %u symbols indexed in %.1f s; %s\n",
                QGuiApplication::platformName().toUtf8().constData(), db.projectFiles().size(),
                all.count(), loadSeconds,
                indexOnly ? "the all-symbols section" : "the solution view's five sections");

    BenchPanel panel(master, properties, ide);
    SolutionSections sections(panel, db, view);
    GlobalIndexTreeIterator everything(panel, db, all, {.showScope = true},
                                       MethodDisplayStyle::ParameterTypesAndIdentifiers);
    LiteTree tree(loop, IconStrip::kTreeStrip, kTreeStripTransparent, 0, nullptr,
                  SymbolActions::PrimaryClick, SymbolActions::SecondaryClick,
                  SymbolActions::CopyToClipboard);
    panel.tree = &tree;
    if (indexOnly) {
        tree.addSection(everything);
    } else {
        tree.addSection(sections.folders);
        tree.addSection(sections.namespaces);
        tree.addSection(sections.types);
        tree.addSection(sections.files);
        tree.addSection(sections.symbols);
    }
    tree.resize(420, 800);
    tree.show();
    tree.setFocus();
    QApplication::processEvents();

    FrameTimes frames("shared_ptr");
    const std::string& word = frames.word();
    for (int round = 0; round < rounds; ++round) {
        tree.setFilter("", false, false, nullptr);
        tree.viewport()->repaint();
        QApplication::processEvents();
        for (size_t n = 1; n <= word.size(); ++n) {
            frames.measure(n, [&] {
                tree.setFilter(word.substr(0, n), false, false, nullptr);
                tree.viewport()->repaint();
                return tree.rows().rowCount();
            });
            QApplication::processEvents(); // what the loop does between keystrokes
        }
    }
    frames.report(rounds);
    return 0;
}

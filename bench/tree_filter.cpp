// The tree's frame time while a filter is typed: a LiteTree over the global
// index of a header tree (the Boost headers by default), shown in a window,
// given the filter one keystroke at a time ("s", "sh", ... "shared_ptr"); for
// each keystroke the time from setFilter to the painted frame, over several
// rounds, as median and worst. The goal is a frame within 16 ms.
//
//   build/bench/bench_tree_filter [--rounds N] [PATH...]     (default /usr/include/boost)
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise
// (QT_QPA_PLATFORM=xcb under Xvfb or a desktop draws to a real window). The
// section is a plain listing of the index: an anchored word lists the names
// beginning with it, any other filter is a page search.
#include "options/GlobalOptions.h"
#include "platform/EventLoop.h"
#include "platform/qt/QtLoopDriver.h"
#include "symbols/FilterFinder.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/CodeBase.h"
#include "symbols/index/GlobalIndexIterator.h"
#include "symbols/index/NameOrder.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "ui/LiteTree.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

// The rows of an index page under a filter, labelled "name`1  -  scope".
class IndexSection : public LiteTreeItemIterator {
public:
    IndexSection(const ProjectFileDatabase& db, const GlobalIndexPage& page)
        : db_(db), page_(page),
          result_(GlobalIndexPage::kResultCapacity, GlobalIndexPage::kResultCapacity, false) {}

    void setFilter(std::string_view text) override { finder_.setText(text); }
    void reset() override {
        const bool oneWord = finder_.hasOnePart() && finder_.part(0).words.size() == 1 &&
                             finder_.part(0).anchored && !finder_.part(0).words[0].qualified;
        if (finder_.firstSearchText().empty() && finder_.partCount() == 0) {
            rows_ = std::make_unique<GlobalIndexIterator_Full>(page_);
        } else if (oneWord) {
            rows_ = std::make_unique<GlobalIndexIterator_IncrementalWord>(
                page_, finder_.part(0).words[0].searchText.view(), db_);
        } else {
            result_.search(db_, finder_, page_);
            rows_ = std::make_unique<GlobalIndexIterator_Full>(result_.effectivePage());
        }
        rows_->first();
    }
    int getCount() override { return rows_ ? rows_->count() : 0; }
    void goTo(int index) override { rows_->setPosition(index); }
    void next() override { rows_->next(); }
    bool isAtEnd() override { return rows_->isDone(); }
    void getItem(LiteTreeItem& item) override {
        const RecordKey key = current();
        std::string label(key.name);
        if (!key.scope.empty()) {
            label += "`1  -  ";
            for (char c : key.scope)
                label += c == '\x86' ? std::string_view(".") : std::string_view(&c, 1);
        }
        item.setText(label);
        item.icon = iconOf(key.kind);
    }
    void getName(StringX& name) override { name = current().name; }

private:
    RecordKey current() const {
        const GlobalIndexEntry entry = rows_->current();
        const ProjectFile* file = db_.fileById(entry.fileId);
        return file ? RecordKey::read(file->symbols().symbolTable(), entry.recordOffset)
                    : RecordKey();
    }
    static int iconOf(int kind) {
        static const int icons[] = {80, 79, 81, 1,  5,  9,  13, 56, 17, 21,
                                    77, 29, 51, 37, 60, 60, 25, 68, 52, 64};
        return kind >= 0 && kind < 20 ? icons[kind] : 0;
    }

    const ProjectFileDatabase& db_;
    const GlobalIndexPage& page_;
    GlobalIndexPage result_;
    FilterFinder finder_;
    std::unique_ptr<GlobalIndexIterator> rows_;
};

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    int rounds = 15;
    CodeBase codeBase;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else
            codeBase.paths.emplace_back(argv[i]);
    }
    if (codeBase.paths.empty())
        codeBase.paths.emplace_back("/usr/include/boost");

    ProjectFileDatabase db(standardFrontEnds());
    GlobalOptions defaults;
    defaults.SetDefaults();
    std::string error;
    const auto loadStart = std::chrono::steady_clock::now();
    if (!codeBase.load(db, defaults.GetCppExtensions(), defaults.GetCSharpExtensions(), false,
                       error)) {
        std::fprintf(stderr, "bench_tree_filter: %s\n", error.c_str());
        return 1;
    }
    const double loadSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - loadStart).count();
    const GlobalIndexPage& all = db.indexes().allSymbols.page();
    std::printf("platform %s, %zu files, %u symbols indexed in %.1f s\n",
                QGuiApplication::platformName().toUtf8().constData(), db.projectFiles().size(),
                all.count(), loadSeconds);

    platform::EventLoop loop;
    platform::QtLoopDriver driver(loop);
    IndexSection section(db, all);
    LiteTree tree(loop, IconStrip::kTreeStrip, kTreeStripTransparent, 0, nullptr,
                  SymbolActions::PrimaryClick, SymbolActions::SecondaryClick,
                  SymbolActions::CopyToClipboard);
    tree.addSection(section);
    tree.resize(420, 800);
    tree.show();
    tree.setFocus();
    QApplication::processEvents();

    const std::string word = "shared_ptr";
    std::vector<std::vector<double>> times(word.size()), cpu(word.size());
    std::vector<int> counts(word.size());
    for (int round = 0; round < rounds; ++round) {
        tree.setFilter("", false, false, nullptr);
        tree.viewport()->repaint();
        QApplication::processEvents();
        for (size_t n = 1; n <= word.size(); ++n) {
            QElapsedTimer timer;
            timer.start();
            const double cpuStart = threadCpuMs();
            tree.setFilter(word.substr(0, n), false, false, nullptr);
            tree.viewport()->repaint();
            times[n - 1].push_back(double(timer.nsecsElapsed()) / 1e6);
            cpu[n - 1].push_back(threadCpuMs() - cpuStart);
            counts[n - 1] = tree.rows().rowCount();
            QApplication::processEvents(); // what the loop does between keystrokes
        }
    }
    // Wall time is what the user waits; CPU time (this thread's) shows how
    // much of it is the tree's own work on a machine shared with others.
    std::printf("%-12s %8s %18s %18s\n", "", "", "wall ms", "CPU ms");
    std::printf("%-12s %8s %9s %8s %9s %8s\n", "filter", "rows", "median", "worst", "median",
                "worst");
    double worstMedian = 0, worstAll = 0;
    for (size_t n = 1; n <= word.size(); ++n) {
        const std::vector<double>& t = times[n - 1];
        const std::vector<double>& c = cpu[n - 1];
        const double med = median(t), worst = *std::max_element(t.begin(), t.end());
        worstMedian = std::max(worstMedian, med);
        worstAll = std::max(worstAll, worst);
        std::printf("%-12s %8d %9.2f %8.2f %9.2f %8.2f\n", word.substr(0, n).c_str(), counts[n - 1],
                    med, worst, median(c), *std::max_element(c.begin(), c.end()));
    }
    std::printf("over %d rounds: slowest median %.2f ms, worst frame %.2f ms wall (goal 16 ms)\n",
                rounds, worstMedian, worstAll);
    if (FILE* load = std::fopen("/proc/loadavg", "r")) {
        char line[128] = {};
        if (std::fgets(line, sizeof line, load))
            std::printf("load average: %s", line);
        std::fclose(load);
    }
    return 0;
}

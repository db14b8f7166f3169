// The panel's frame time while a filter is typed in the solution view: the
// whole panel (created through its class factory, as a host creates it) over
// a real code base added as manually added files (the JUCE modules by
// default), a name typed into the name box one key press at a time; for each
// key press the time from the key event to the painted frame of the panel,
// over several rounds, as median and worst. The goal is a frame within 16 ms.
//
//   build/bench/bench_panel_filter [--rounds N] [--word TEXT] [PATH...]
//                                                   (default /usr/share/juce/modules)
//
// Runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
// The key press goes through the name box as a typed key does: the edit's
// change notice, the panel's history check, the filters applied to every
// section of the view, then the panel repainted.
#include "control/CQorMainCtrl.h"
#include "control/QorMainCtrl.h"
#include "database/MasterDatabase.h"
#include "platform/com/ComPtr.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "ui/LiteTree.h"
#include "ui/panels/CQorFilterEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void press(QWidget& target, int key, const QString& text) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&target, &down);
    QApplication::sendEvent(&target, &up);
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    int rounds = 15;
    std::string word = "AudioProcessor";
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--rounds" && i + 1 < argc)
            rounds = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--word" && i + 1 < argc)
            word = argv[++i];
        else
            paths.emplace_back(arg);
    }
    if (paths.empty())
        paths.emplace_back("/usr/share/juce/modules");

    ComPtr<IQorMainCtrl> ctrl;
    if (FAILED(createQorMainCtrl(IQorMainCtrl::iid, ctrl.put(), {.watchFolders = false})) ||
        FAILED(ctrl->InitIdeQOR())) {
        std::fprintf(stderr, "bench_panel_filter: cannot create the panel\n");
        return 1;
    }
    CQorMainCtrl& panel = *ctrl.query<IQorMainCtrlWindow>()->GetControl();
    panel.resize(420, 800);
    panel.show();
    QApplication::processEvents();

    const auto loadStart = std::chrono::steady_clock::now();
    panel.addDroppedPaths(paths);
    panel.master().processAllNow();
    const double loadSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - loadStart).count();
    const ProjectFileDatabase& db = *panel.master().database();
    std::printf("platform %s, %zu files, %u symbols indexed in %.1f s\n",
                QGuiApplication::platformName().toUtf8().constData(), db.projectFiles().size(),
                db.workspaceView().indexes().allSymbols.page().count(), loadSeconds);

    CQorFilterEdit& box = panel.nameEdit();
    panel.activateWindow();
    box.setFocus();
    QApplication::processEvents();

    std::vector<std::vector<double>> times(word.size()), cpu(word.size());
    std::vector<int> counts(word.size());
    for (int round = 0; round < rounds; ++round) {
        box.selectAll();
        press(box, Qt::Key_Backspace, QString());
        panel.repaint();
        QApplication::processEvents();
        for (size_t n = 1; n <= word.size(); ++n) {
            const QChar c(word[n - 1]);
            QElapsedTimer timer;
            timer.start();
            const double cpuStart = threadCpuMs();
            press(box, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode(),
                  QString(c));
            panel.repaint();
            times[n - 1].push_back(double(timer.nsecsElapsed()) / 1e6);
            cpu[n - 1].push_back(threadCpuMs() - cpuStart);
            counts[n - 1] = panel.tree().rows().rowCount();
            QApplication::processEvents(); // what the loop does between keystrokes
        }
    }
    if (panel.nameFilter() != word) {
        std::fprintf(stderr, "bench_panel_filter: the box holds '%s', not '%s'\n",
                     panel.nameFilter().c_str(), word.c_str());
        return 1;
    }
    // Wall time is what the user waits; CPU time (this thread's) shows how
    // much of it is the panel's own work on a machine shared with others.
    std::printf("%-16s %8s %18s %18s\n", "", "", "wall ms", "CPU ms");
    std::printf("%-16s %8s %9s %8s %9s %8s\n", "filter", "rows", "median", "worst", "median",
                "worst");
    double worstMedian = 0, worstAll = 0;
    for (size_t n = 1; n <= word.size(); ++n) {
        const std::vector<double>& t = times[n - 1];
        const std::vector<double>& c = cpu[n - 1];
        const double med = median(t), worst = *std::max_element(t.begin(), t.end());
        worstMedian = std::max(worstMedian, med);
        worstAll = std::max(worstAll, worst);
        std::printf("%-16s %8d %9.2f %8.2f %9.2f %8.2f\n", word.substr(0, n).c_str(), counts[n - 1],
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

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
#include "FrameTimes.h"

#include "control/CQorMainCtrl.h"
#include "control/QorMainCtrl.h"
#include "database/MasterDatabase.h"
#include "platform/com/ComPtr.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "ui/LiteTree.h"
#include "ui/panels/CQorFilterEdit.h"

#include <QApplication>
#include <QKeyEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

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
    if (db.projectFiles().empty()) {
        std::fprintf(stderr, "bench_panel_filter: no C, C++ or C# files under the paths given\n");
        return 1;
    }
    std::printf("platform %s, %zu files, %u symbols indexed in %.1f s\n",
                QGuiApplication::platformName().toUtf8().constData(), db.projectFiles().size(),
                db.workspaceView().indexes().allSymbols.page().count(), loadSeconds);

    CQorFilterEdit& box = panel.nameEdit();
    panel.activateWindow();
    box.setFocus();
    QApplication::processEvents();

    FrameTimes frames(word);
    for (int round = 0; round < rounds; ++round) {
        box.selectAll();
        press(box, Qt::Key_Backspace, QString());
        panel.repaint();
        QApplication::processEvents();
        for (size_t n = 1; n <= word.size(); ++n) {
            const QChar c(word[n - 1]);
            frames.measure(n, [&] {
                press(box, c.isLetter() ? Qt::Key_A + (c.toUpper().unicode() - 'A') : c.unicode(),
                      QString(c));
                panel.repaint();
                return panel.tree().rows().rowCount();
            });
            QApplication::processEvents(); // what the loop does between keystrokes
        }
    }
    if (panel.nameFilter() != word) {
        std::fprintf(stderr, "bench_panel_filter: the box holds '%s', not '%s'\n",
                     panel.nameFilter().c_str(), word.c_str());
        return 1;
    }
    frames.report(rounds);
    return 0;
}

// qor: the standalone program. It shows the panel of the QorCtrl library in
// a window of its own (QorWnd.h); without a display it prints the rows of
// the solution view instead (HeadlessRun.h). QorCommandLine.h has the usage.
#include "HeadlessRun.h"
#include "OpenPaths.h"
#include "QorCommandLine.h"
#include "QorModule.h"
#include "QorWnd.h"
#include "control/CQorMainCtrl.h"
#include "ui/dialogs/ProgramIcon.h"
#include "ui/dialogs/QtMessageBox.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sys/signalfd.h>
#include <unistd.h>

namespace {

bool hasDisplay() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            return true;
    return false;
}

int registration(QorCommandLine::Action action) {
    std::string error;
    const bool done = action == QorCommandLine::RegisterServer
                          ? CQorModule::RegisterServer(error)
                          : CQorModule::UnregisterServer(error);
    if (!done)
        std::fprintf(stderr, "qor: %s\n", error.c_str());
    return done ? 0 : 1;
}

// SIGINT and SIGTERM close the window as the user would, so that the
// options and caches are saved. They are blocked before any thread starts
// and read from a descriptor on the event loop.
int blockQuitSignals() {
    sigset_t quit;
    sigemptyset(&quit);
    sigaddset(&quit, SIGINT);
    sigaddset(&quit, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &quit, nullptr);
    return ::signalfd(-1, &quit, SFD_CLOEXEC | SFD_NONBLOCK);
}

int runHeadless(CQorModule& module, const OpenRequest& request) {
    if (FAILED(module.CreateControl())) {
        std::fprintf(stderr, "qor: %s\n", module.error().c_str());
        return 1;
    }
    CQorMainCtrl& panel = *module.panel();
    openPaths(panel, request);
    printSolutionView(panel);
    module.ReleaseControl();
    std::fprintf(stderr, "qor: the window needs a display (DISPLAY or WAYLAND_DISPLAY); the rows "
                         "above are what its solution view shows\n");
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const QorCommandLine line =
        parseQorCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!line.error.empty()) {
        std::fprintf(stderr, "qor: %s\n%s", line.error.c_str(), kQorUsage);
        return 2;
    }
    switch (line.action) {
    case QorCommandLine::Help:
        std::fputs(kQorUsage, stdout);
        return 0;
    case QorCommandLine::RegisterServer:
    case QorCommandLine::UnregisterServer:
        return registration(line.action);
    case QorCommandLine::Run:
        break;
    }

    const bool display = hasDisplay();
    if (!display)
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const int quitSignals = blockQuitSignals();
    QApplication app(argc, argv);
    QApplication::setApplicationName("Qorvane");
    QApplication::setDesktopFileName("qorvane");
    QApplication::setWindowIcon(programIcon());
    installQtMessageBoxes();

    const OpenRequest request = classifyPaths(line.paths, std::filesystem::current_path().string());
    for (const std::string& problem : request.problems)
        std::fprintf(stderr, "qor: %s\n", problem.c_str());

    CQorModule module;
    if (!display)
        return runHeadless(module, request) == 0 && request.problems.empty() ? 0 : 1;

    CQorWnd window(module);
    window.show();
    if (window.attachControl())
        openPaths(*module.panel(), request);
    else
        std::fprintf(stderr, "qor: %s\n", module.error().c_str());

    QSocketNotifier quit(quitSignals, QSocketNotifier::Read);
    QObject::connect(&quit, &QSocketNotifier::activated, &window, [&] {
        signalfd_siginfo info;
        while (::read(quitSignals, &info, sizeof info) > 0) {
        }
        window.close();
    });
    return QApplication::exec();
}

// What opening a workspace or solution does besides reading it: the
// solution's options file and the libraries it and the global options name.
//
//   master.reset();
//   master.enqueue(std::make_unique<FileToParse>(path));
//   QorSolutionLoader(properties, master).loadSolution(path);
#pragma once

#include <string_view>

class AppProperties;
class MasterDatabase;

class QorSolutionLoader {
public:
    // Borrows both for the object's life.
    QorSolutionLoader(AppProperties& properties, MasterDatabase& master)
        : properties_(properties), master_(master) {}

    // Loads the solution options beside `solutionPath` (the extension
    // "qorsln"; default options when there is none) and queues the
    // libraries. False for an empty path; no library is queued when an
    // existing options file cannot be read.
    bool loadSolution(std::string_view solutionPath);
    // Queues the global libraries of the global options, then those of the
    // solution options, in list order.
    void queueLibraries();
    // Queues the library file of that name in the global-libraries folder.
    void queueLibrary(std::string_view name);

private:
    AppProperties& properties_;
    MasterDatabase& master_;
};

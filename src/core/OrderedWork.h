// runInOrder: work items run on several threads, their results are taken on
// the calling thread in item order.
//
//   std::vector<Parsed> parsed(files.size());
//   runInOrder(files.size(), jobs,
//              [&](size_t i) { parsed[i] = parse(files[i]); },      // any thread
//              [&](size_t i) { index(std::move(parsed[i])); });     // this thread, 0, 1, 2 ...
//
// `work(i)` runs once for every i below `count`, on one of `jobs` threads:
// the calling thread and jobs - 1 helpers started for the call. `done(i)`
// runs on the calling thread after work(i) has returned, for i = 0, 1, 2 ...
// in that order, so whatever done() builds is the same for every job count.
// When the system refuses to start a helper, the work is shared among the
// threads it gave.
// Work runs at most `lookahead` items ahead of the last done(), which bounds
// the results held at once. With one job (or one item) nothing is started:
// work(0), done(0), work(1), done(1) ...
//
// An exception from work(i) is thrown again from runInOrder in place of
// done(i); one from done() leaves at once. Either way the helpers finish
// the item they hold and stop before runInOrder returns.
#pragma once

#include <cstddef>
#include <functional>

void runInOrder(size_t count, unsigned jobs, const std::function<void(size_t)>& work,
                const std::function<void(size_t)>& done, size_t lookahead = 256);

// The number of processors this process may run on (its affinity mask),
// at least 1: the default job count of the command-line tools.
unsigned availableProcessors();

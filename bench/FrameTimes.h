// FrameTimes: how long each key press of a word typed one key at a time
// takes to its painted frame, over several rounds: per prefix the wall time
// (what the user waits) and this thread's CPU time (the program's own work
// on a machine shared with others), reported as median and worst.
//
//   FrameTimes frames("shared_ptr");
//   for (int round = 0; round < rounds; ++round)
//       for (size_t n = 1; n <= frames.word().size(); ++n)
//           frames.measure(n, [&] { return filterAndPaint(n); });   // returns the rows shown
//   frames.report(rounds);
#pragma once

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

class FrameTimes {
public:
    explicit FrameTimes(std::string word)
        : word_(std::move(word)), wall_(word_.size()), cpu_(word_.size()), rows_(word_.size()) {}

    const std::string& word() const { return word_; }

    // Times `frame` (the key press of prefix `length` up to the painted
    // frame), which returns the number of rows it shows.
    template <class Frame> void measure(size_t length, Frame&& frame) {
        QElapsedTimer timer;
        timer.start();
        const double cpuStart = threadCpuMs();
        const int rows = frame();
        wall_[length - 1].push_back(double(timer.nsecsElapsed()) / 1e6);
        cpu_[length - 1].push_back(threadCpuMs() - cpuStart);
        rows_[length - 1] = rows;
    }

    void report(int rounds) const {
        std::printf("%-16s %8s %18s %18s\n", "", "", "wall ms", "CPU ms");
        std::printf("%-16s %8s %9s %8s %9s %8s\n", "filter", "rows", "median", "worst", "median",
                    "worst");
        double worstMedian = 0, worstAll = 0;
        for (size_t n = 1; n <= word_.size(); ++n) {
            const std::vector<double>& t = wall_[n - 1];
            const std::vector<double>& c = cpu_[n - 1];
            const double med = median(t), worst = *std::max_element(t.begin(), t.end());
            worstMedian = std::max(worstMedian, med);
            worstAll = std::max(worstAll, worst);
            std::printf("%-16s %8d %9.2f %8.2f %9.2f %8.2f\n", word_.substr(0, n).c_str(),
                        rows_[n - 1], med, worst, median(c), *std::max_element(c.begin(), c.end()));
        }
        std::printf(
            "over %d rounds: slowest median %.2f ms, worst frame %.2f ms wall (goal 16 ms)\n",
            rounds, worstMedian, worstAll);
        if (FILE* load = std::fopen("/proc/loadavg", "r")) {
            char line[128] = {};
            if (std::fgets(line, sizeof line, load))
                std::printf("load average: %s", line);
            std::fclose(load);
        }
    }

private:
    static double threadCpuMs() {
        timespec ts{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    }
    static double median(std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }

    std::string word_;
    std::vector<std::vector<double>> wall_, cpu_;
    std::vector<int> rows_;
};

// bench_master_load: queues every C and C++ file of a tree through the master
// database, as files dropped on the panel, on the real clock of an event loop,
// and measures what the user would feel: the time until every file is
// indexed, and the longest slice (the time the panel cannot answer).
//
//   bench_master_load [--rule standalone|100ms] [--cpu-clock] [--no-watch] TREE
//   bench_master_load [...] --library LIB.qorlib [--dump FILE]
//
// With --library the library file is queued instead (its loader reads the
// cache and index snapshot beside it, and the close writes them): a warm
// open when they are there. --dump writes every entry of the index pages of
// the database and both views, and the results of a few filters, as text
// lines (kind, scope, name, path, line), to compare two opens.
//
// The standalone adapter lets a slice go on while less than 2000 ms have
// passed; adapters of the IDEs with an editor stop after 100 ms. On a busy
// machine the wall time of a slice counts other programs' turns too;
// --cpu-clock lets the adapter judge by the processor time the slice took,
// as it would on an idle machine. Prints
// "name<TAB>value" lines: files, symbols (the all-symbols index), seconds
// until indexed, slices, longest and median slice in ms (wall), the longest
// slice and all slices in processor time, peak RSS in MB.
#include "core/FileInfo.h"
#include "database/MasterDatabase.h"
#include "database/loaders/ProjectLoaders.h"
#include "ide/QorIde.h"
#include "options/AppProperties.h"
#include "platform/EventLoop.h"
#include "symbols/FilterFinder.h"
#include "symbols/ProjectFolder.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The processor time of the calling thread in milliseconds: on a shared
// machine the wall time of a slice also counts the other programs' turns.
double threadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1000.0 + double(ts.tv_nsec) / 1e6;
}

// The standalone adapter, or one of an IDE with an editor to keep responsive
// (100 ms). With `cpuClock` it judges by the processor time the slice has
// taken instead of the wall time it is given: what it would see on an idle
// machine.
class BenchIde : public QorIde {
public:
    BenchIde(bool hundredMs, bool cpuClock) : hundredMs_(hundredMs), cpuClock_(cpuClock) {}
    void sliceStarted() {
        sliceStartCpu_ = lastAskedCpu_ = threadCpuMs();
        sliceStartWall_ = Clock::now();
        asked_ = 0;
    }
    // Processor milliseconds from the slice's last question to `nowCpu`: what
    // the slice spent after its last file (sorting the batch into the indexes).
    double finishingMs(double nowCpu) const { return nowCpu - lastAskedCpu_; }
    int filesAsked() const { return asked_; }
    bool MayContinueSlice(uint32_t elapsedMs) override {
        lastAskedCpu_ = threadCpuMs();
        ++asked_;
        if (cpuClock_) {
            // What the master database adds to the wall time spent stays.
            const double wall =
                std::chrono::duration<double, std::milli>(Clock::now() - sliceStartWall_).count();
            const double added = std::max(0.0, double(elapsedMs) - wall);
            elapsedMs = static_cast<uint32_t>(threadCpuMs() - sliceStartCpu_ + added);
        }
        return hundredMs_ ? elapsedMs <= 100 : QorIde::MayContinueSlice(elapsedMs);
    }

private:
    bool hundredMs_;
    bool cpuClock_;
    double sliceStartCpu_ = 0;
    Clock::time_point sliceStartWall_;
    double lastAskedCpu_ = 0;
    int asked_ = 0;
};

class SliceTimer : public MasterDatabaseObserver {
public:
    SliceTimer(platform::EventLoop& loop, BenchIde& ide) : loop_(loop), ide_(ide) {}
    void beforeChange() override {
        start_ = Clock::now();
        startCpu_ = threadCpuMs();
        ide_.sliceStarted();
    }
    void afterChange(bool) override {
        slices.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start_).count());
        const double now = threadCpuMs();
        cpu.push_back(now - startCpu_);
        finishing.push_back(ide_.finishingMs(now));
        files.push_back(ide_.filesAsked());
        if (done_)
            loop_.Quit(0);
    }
    void onParserStatus(int parsing, int queued) override { done_ = parsing == 0 && queued == 0; }

    std::vector<double> slices;    // wall milliseconds between beforeChange and afterChange
    std::vector<double> cpu;       // processor milliseconds of the same
    std::vector<double> finishing; // of those, after the last file
    std::vector<int> files;        // items handled

private:
    platform::EventLoop& loop_;
    BenchIde& ide_;
    Clock::time_point start_;
    double startCpu_ = 0;
    bool done_ = false;
};

bool listed(const std::vector<StringX>& extensions, std::string_view extension) {
    return std::any_of(extensions.begin(), extensions.end(),
                       [&](const StringX& e) { return compareNoCase(e, extension) == 0; });
}

int usage() {
    std::fprintf(stderr, "usage: bench_master_load [--rule standalone|100ms] [--cpu-clock] "
                         "[--no-watch] (TREE | --library FILE [--dump FILE])\n");
    return 2;
}

void dumpEntry(std::FILE* out, const ProjectFileDatabase& db, const GlobalIndexEntry& e) {
    const ProjectFile* file = db.fileById(e.fileId);
    const RecordKey k =
        file ? RecordKey::read(file->symbols().symbolTable(), e.recordOffset) : RecordKey();
    std::fprintf(out, "%d\t%.*s\t%.*s\t%s\t%u\n", k.kind, int(k.scope.size()), k.scope.data(),
                 int(k.name.size()), k.name.data(), file ? file->info().GetFullPath().c_str() : "?",
                 k.line);
}

// Every entry of every page of the three index sets, then a few searches.
bool dump(const char* path, const ProjectFileDatabase& db) {
    std::FILE* out = std::fopen(path, "w");
    if (!out)
        return false;
    for (const SymbolIndexSet* set : db.indexSets())
        for (const GlobalIndexDatabase* index :
             {&set->allSymbols, &set->types, &set->topLevelTypes}) {
            std::fprintf(out, "page\t%u\n", index->page().count());
            for (const GlobalIndexEntry& e : index->page().names().entries())
                dumpEntry(out, db, e);
        }
    for (const char* filter : {"shared_ptr", "*ptr", "shared ptr", "detail::"}) {
        GlobalIndexPage result;
        result.search(db, FilterFinder(filter), db.indexes().allSymbols.page());
        std::fprintf(out, ">\t%s\n", filter);
        for (const GlobalIndexEntry& e : result.effectivePage().names().entries())
            dumpEntry(out, db, e);
    }
    return std::fclose(out) == 0;
}

} // namespace

int main(int argc, char** argv) {
    bool hundredMs = false;
    bool watch = true;
    bool cpuClock = false;
    const char* tree = nullptr;
    const char* library = nullptr;
    const char* dumpPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rule") == 0 && i + 1 < argc) {
            std::string rule = argv[++i];
            if (rule != "standalone" && rule != "100ms")
                return usage();
            hundredMs = rule == "100ms";
        } else if (std::strcmp(argv[i], "--cpu-clock") == 0) {
            cpuClock = true;
        } else if (std::strcmp(argv[i], "--no-watch") == 0) {
            watch = false;
        } else if (std::strcmp(argv[i], "--library") == 0 && i + 1 < argc) {
            library = argv[++i];
        } else if (std::strcmp(argv[i], "--dump") == 0 && i + 1 < argc) {
            dumpPath = argv[++i];
        } else if (!tree && argv[i][0] != '-') {
            tree = argv[i];
        } else {
            return usage();
        }
    }
    if (!tree == !library || (dumpPath && !library))
        return usage();

    AppProperties properties;
    GlobalOptions& options = properties.GetGlobalOptions();
    options.SetDefaults();
    std::vector<StringX> all;
    if (tree)
        FileInfo::ListFilesRecursive(tree, all);
    std::vector<StringX> files;
    for (const StringX& path : all) {
        const FileInfo info(path);
        if (listed(options.GetHeaderExtensions(), info.GetExtension()) ||
            listed(options.GetImplementationExtensions(), info.GetExtension()))
            files.push_back(path);
    }

    platform::EventLoop loop; // the real clock
    BenchIde ide(hundredMs, cpuClock);
    MasterDatabase master(properties, loop, standardFrontEnds(), {.watchFolders = watch});
    if (!master.create()) {
        std::fprintf(stderr, "bench_master_load: cannot create the master database\n");
        return 1;
    }
    master.setIde(&ide);
    SliceTimer timer(loop, ide);
    master.setObserver(&timer);
    installStandardLoaders(master);

    const Clock::time_point start = Clock::now();
    if (library)
        master.enqueue(std::make_unique<FileToParse>(FileInfo(library).GetFullPath()));
    for (const StringX& path : files) {
        auto item = std::make_unique<FileToParse>(path);
        item->folderKind = FileToParse::ManuallyAddedFiles;
        master.enqueue(std::move(item));
    }
    loop.Run();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<double> slices = timer.slices;
    std::sort(slices.begin(), slices.end());
    std::vector<double> cpu = timer.cpu;
    std::sort(cpu.begin(), cpu.end());
    const double cpuTotal = [&] {
        double sum = 0;
        for (double ms : cpu)
            sum += ms;
        return sum;
    }();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const ProjectFileDatabase& db = *master.database();
    std::printf("adapter\t%s%s\n", hundredMs ? "100 ms rule" : "standalone (2000 ms)",
                cpuClock ? ", judged by processor time" : "");
    std::printf("files\t%zu\n", db.projectFiles().size());
    std::printf("symbols\t%u\n", db.indexes().allSymbols.page().count());
    std::printf("seconds until indexed\t%.2f\n", seconds);
    std::printf("slices\t%zu\n", slices.size());
    std::printf("longest slice ms\t%.1f\n", slices.empty() ? 0.0 : slices.back());
    std::printf("median slice ms\t%.1f\n", slices.empty() ? 0.0 : slices[slices.size() / 2]);
    std::printf("longest slice cpu ms\t%.1f\n", cpu.empty() ? 0.0 : cpu.back());
    std::printf("95th percentile slice cpu ms\t%.1f\n",
                cpu.empty() ? 0.0 : cpu[std::min(cpu.size() - 1, cpu.size() * 95 / 100)]);
    std::printf("slices cpu seconds\t%.2f\n", cpuTotal / 1000.0);
    if (!timer.cpu.empty()) {
        const size_t worst =
            size_t(std::max_element(timer.cpu.begin(), timer.cpu.end()) - timer.cpu.begin());
        std::printf("longest slice: files, cpu ms after the last\t%d\t%.1f\n", timer.files[worst],
                    timer.finishing[worst]);
        std::printf("longest cpu ms after the last file\t%.1f\n",
                    *std::max_element(timer.finishing.begin(), timer.finishing.end()));
    }
    std::printf("peak RSS MB\t%.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    std::printf("files from index snapshots\t%zu\n", master.filesFromSnapshots());
    if (dumpPath && !dump(dumpPath, db)) {
        std::fprintf(stderr, "bench_master_load: cannot write %s\n", dumpPath);
        return 1;
    }
    master.setObserver(nullptr);
    master.shutDown();
    return 0;
}

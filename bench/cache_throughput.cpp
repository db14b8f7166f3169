// Save and load speed of the symbol cache file: parses every C++ header
// under a folder once, then writes all of them to one cache file and reads it
// back, several times, and prints MB/s (of cache bytes), files/s and the
// cache size beside the source size.
//
//   bench_cache_throughput [FOLDER] [PASSES]     (default /usr/include/boost, 3)
#include "core/CharInputStream.h"
#include "symbols/ProjectFile.h"
#include "symbols/ProjectFileDatabaseArchiver.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/model/LocalSymbolContainer.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Seconds elapsed on the steady clock since `since`; a steady clock cannot jump when the system
// time is set, so a change of time during a pass does not skew the figures.
double seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

} // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    const std::string folder = argc > 1 ? argv[1] : "/usr/include/boost";
    // The pass count is kept at 1 or more because atoi gives 0 for text that is not a number, and
    // both timings below divide by `passes`.
    const int passes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    std::vector<std::unique_ptr<ProjectFile>> files;
    uintmax_t sourceBytes = 0;
    size_t symbols = 0;
    std::error_code ec;
    // The error_code overloads report an unreadable folder in `ec` instead of throwing; if the
    // folder itself cannot be opened, the iterator starts at end and no file is listed.
    for (auto it = fs::recursive_directory_iterator(folder, ec); it != fs::end(it);
         it.increment(ec)) {
        if (ec || !it->is_regular_file(ec))
            continue;
        const std::string ext = it->path().extension().string();
        // Only these three extensions are taken, compared case-sensitively, so a file ending in
        // ".H" is not parsed.
        if (ext != ".hpp" && ext != ".h" && ext != ".ipp")
            continue;
        auto file = std::make_unique<ProjectFile>(it->path().string(), ProjectFileType::Cpp);
        LocalSymbolContainer out;
        // A file that fails to parse is dropped before its size and symbols are counted, so the
        // source size and the percentage cover only files that reach the cache; `out` is
        // discarded.
        if (!file->parse(out, standardFrontEnds(), nullptr))
            continue;
        sourceBytes += it->file_size(ec);
        symbols += file->symbols().recordCount();
        files.push_back(std::move(file));
    }
    // The archiver is given raw pointers; `files` keeps ownership and lives until main returns,
    // past every save and load.
    std::vector<ProjectFile*> list;
    for (const auto& f : files)
        list.push_back(f.get());

    // The process id in the name keeps two runs at the same time from writing one cache file.
    const StringX cache(
        (fs::temp_directory_path() / ("qor-bench-" + std::to_string(::getpid()) + ".qordb"))
            .string());
    ProjectFileDatabaseArchiver archiver;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < passes; ++i)
        if (!archiver.save(cache, list)) {
            std::fprintf(stderr, "cannot write %s\n", cache.c_str());
            return 1;
        }
    // Every pass rewrites the same file, so this is the mean time of one save.
    const double saveSeconds = seconds(start) / passes;
    const double cacheBytes = static_cast<double>(fs::file_size(cache.c_str(), ec));

    size_t loadedFiles = 0;
    start = std::chrono::steady_clock::now();
    for (int i = 0; i < passes; ++i) {
        std::vector<std::unique_ptr<ProjectFile>> loaded;
        if (!archiver.load(
                cache, [](std::string_view) { return false; }, loaded)) {
            std::fprintf(stderr, "cannot read %s\n", cache.c_str());
            return 1;
        }
        // `loaded` is destroyed at the end of each pass, inside the timed loop, so the load time
        // includes freeing the loaded files.
        loadedFiles = loaded.size();
    }
    const double loadSeconds = seconds(start) / passes;
    fs::remove(cache.c_str(), ec);

    const double mb = cacheBytes / 1e6;
    std::printf("files %zu, symbols %zu, source %.1f MB, cache %.1f MB (%.0f%% of source)\n",
                files.size(), symbols, sourceBytes / 1e6, mb,
                sourceBytes ? 100.0 * cacheBytes / static_cast<double>(sourceBytes) : 0.0);
    // MB/s is measured on cache bytes, not source bytes.
    std::printf("save: %.3f s, %.0f MB/s, %.0f files/s\n", saveSeconds, mb / saveSeconds,
                files.size() / saveSeconds);
    std::printf("load: %.3f s, %.0f MB/s, %.0f files/s (%zu files)\n", loadSeconds,
                mb / loadSeconds, loadedFiles / loadSeconds, loadedFiles);
    return 0;
}

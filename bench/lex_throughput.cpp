// Lexing throughput over a tree of files: every regular file under the given
// folders is lexed through the token stream the parser uses (managed mode,
// empty macro database), reading the file from disk as a parse does.
//
//   bench_lex_throughput [--passes N] FOLDER_OR_FILE...
//   files 12345  bytes 123456789  tokens 23456789  seconds 0.81  MB/s 152.3
#include "core/CharInputStream.h"
#include "cpp/LexerCPP.h"
#include "cpp/LexerTokenStreamCPP.h"
#include "cpp/MacroDatabase.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    int passes = 1;
    std::vector<std::filesystem::path> files;
    uintmax_t bytes = 0;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // A "--passes" with no value after it falls through and is treated as a path.
        if (a == "--passes" && i + 1 < argc) {
            // Kept at 1 or more because atoi gives 0 for text that is not a number.
            passes = std::max(1, std::atoi(argv[++i]));
            continue;
        }
        std::error_code ec;
        // A path to a regular file is taken directly; any other path is walked as a folder, and a
        // path that does not exist makes the iterator start at end.
        if (std::filesystem::is_regular_file(a, ec)) {
            files.push_back(a);
            bytes += std::filesystem::file_size(a, ec);
            continue;
        }
        for (auto it = std::filesystem::recursive_directory_iterator(a, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            // The first error ends the walk of this folder, and the files already listed are kept.
            if (ec)
                break;
            if (it->is_regular_file(ec)) {
                files.push_back(it->path());
                bytes += it->file_size(ec);
            }
        }
    }
    if (files.empty()) {
        std::fprintf(stderr, "usage: bench_lex_throughput [--passes N] FOLDER...\n");
        return 2;
    }
    // Sorting gives the same lexing order on every run, whatever order the directory walk returns.
    std::sort(files.begin(), files.end());
    MacroDatabase macros;
    uint64_t tokens = 0;
    auto start = std::chrono::steady_clock::now();
    std::clock_t cpuStart = std::clock();
    for (int pass = 0; pass < passes; ++pass) {
        for (const auto& path : files) {
            auto input = std::make_unique<FileCharInputStream>(StringX(path.string()));
            // A file that cannot be opened is skipped, but its size was already added to `bytes`
            // when it was listed.
            if (!input->isOpen())
                continue;
            LexerTokenStreamCPP stream(std::make_unique<LexerCPP>(
                std::move(input), &macros, LexerOptionsCPP{.managed = true}));
            // prime loads the first token; tokens are counted until current() reports none.
            for (stream.prime(); stream.current(); stream.advance())
                ++tokens;
        }
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // `bytes` was counted once per file, so it is multiplied by the pass count to cover all
    // passes.
    double mb = static_cast<double>(bytes) * passes / 1e6;
    std::printf("files %zu  bytes %ju  tokens %llu  wall s %.3f  MB/s %.1f  cpu s %.3f  MB/s "
                "per cpu s %.1f\n",
                files.size(), bytes * static_cast<uintmax_t>(passes),
                static_cast<unsigned long long>(tokens), seconds, mb / seconds, cpu, mb / cpu);
    return 0;
}

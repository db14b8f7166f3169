// Global index benchmark over a real name population: the symbols Universal
// Ctags finds in a tree (by default /usr/include with the Boost headers),
// stored as symbol tables, indexed in one batch, then searched with the
// filter kinds the panel sees as the user types.
//
//   ctags -R --fields=+Ks -f /tmp/tags /usr/include
//   QOR_BENCH_TAGS=/tmp/tags build/bench/bench_index_search
//
// Prints the build time and bytes per symbol first, then Google Benchmark's
// figures for each filter.
#include "symbols/FilterFinder.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "symbols/model/EncodedText.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbol_ClassBase.h"
#include "symbols/model/SimpleTypeLocalSymbol.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <unordered_map>

namespace {

// Maps a ctags kind name to a LocalSymbolKind; a kind not in the table, e.g. "label", becomes Var,
// as does a line with no kind field.
int kindOf(std::string_view k) {
    namespace K = LocalSymbolKind;
    // Static, so the table is built once and shared by every call.
    static const std::unordered_map<std::string_view, int> kinds = {
        {"class", K::Class},          {"struct", K::Struct},   {"union", K::Union},
        {"namespace", K::Namespace},  {"typedef", K::Typedef}, {"enum", K::Enum},
        {"enumerator", K::EnumConst}, {"macro", K::Macro},     {"function", K::FuncBody},
        {"prototype", K::FuncSpec},   {"member", K::Var},      {"variable", K::Var},
        {"externvar", K::Var}};
    auto it = kinds.find(k);
    return it == kinds.end() ? K::Var : it->second;
}

// Rewrites each C++ "::" as EncodedText::kScopeSeparator and copies every other character;
// "boost::detail" becomes "boost", the separator, then "detail".
std::string encodeScope(std::string_view s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // compare clamps its length at the end of the view, so a single trailing ':' compares as
        // ":" and is copied unchanged; the ++i below skips the second colon of a pair.
        if (s.compare(i, 2, "::") == 0) {
            out += EncodedText::kScopeSeparator;
            ++i;
        } else {
            out += s[i];
        }
    }
    return out;
}

// State shared by every benchmark: the database, the symbol count, the bytes of the stored symbol
// tables and the index build time.
struct Loaded {
    ProjectFileDatabase db{standardFrontEnds()};
    size_t symbols = 0;
    size_t tableBytes = 0;
    double buildSeconds = 0;
};

Loaded& loaded() {
    // A function-local static set by a lambda: the first benchmark to call loaded() pays for
    // reading the tags and building the index, and search calls it before its timed loop starts;
    // the object is never deleted.
    static Loaded* l = [] {
        auto* x = new Loaded;
        const char* path = std::getenv("QOR_BENCH_TAGS");
        std::ifstream in(path ? path : "/tmp/qor_bench_tags");
        if (!in) {
            std::fprintf(stderr, "no tags file: set QOR_BENCH_TAGS\n");
            std::exit(1);
        }
        std::map<std::string, LocalSymbolContainer> byFile;
        std::string line;
        while (std::getline(in, line)) {
            // Skips blank lines and the ctags pseudo-tag lines, which start with '!'.
            if (line.empty() || line[0] == '!')
                continue;
            size_t t1 = line.find('\t'), t2 = line.find('\t', t1 + 1);
            if (t1 == std::string::npos || t2 == std::string::npos)
                continue;
            std::string name = line.substr(0, t1), file = line.substr(t1 + 1, t2 - t1 - 1);
            int kind = LocalSymbolKind::Var;
            std::string scope;
            // The extension fields follow `;"` and a tab; a line without them keeps kind Var and
            // an empty scope.
            size_t fields = line.find(";\"\t", t2);
            if (fields != std::string::npos) {
                size_t p = fields + 3;
                while (p < line.size()) {
                    size_t e = line.find('\t', p);
                    std::string_view f(line.data() + p,
                                       (e == std::string::npos ? line.size() : e) - p);
                    // Besides kind, any key:value field other than line, typeref and signature is
                    // read as the scope, so "class:boost::detail" gives an encoded scope; if
                    // several such fields appear the last one wins, and c > 0 rejects a field with
                    // an empty key.
                    if (f.starts_with("kind:"))
                        kind = kindOf(f.substr(5));
                    else if (size_t c = f.find(':');
                             c != std::string_view::npos && c > 0 && f.substr(0, c) != "line" &&
                             f.substr(0, c) != "typeref" && f.substr(0, c) != "signature")
                        scope = encodeScope(f.substr(c + 1));
                    p = e == std::string::npos ? line.size() : e + 1;
                }
            }
            // One container per file; try_emplace builds a container from `false` only for a file
            // seen for the first time, and std::map keeps the files sorted by path.
            auto& c = byFile.try_emplace(file, false).first->second;
            if (LocalSymbolKind::isClassLike(kind))
                c.add(std::make_unique<LocalSymbol_ClassBase>(kind, scope, name, nullptr, 1, 0, "",
                                                              ""));
            else if (kind == LocalSymbolKind::Var)
                c.add(std::make_unique<LocalSymbol_Var>(scope, name, nullptr, "", 1, 0));
            else
                c.add(std::make_unique<LocalSymbol>(kind, scope, name, nullptr, 1, 0));
        }
        std::vector<ProjectFile*> files;
        for (auto& [file, container] : byFile) {
            // Files are added as NotParsed because their symbols come from the tags file and are
            // stored directly below.
            ProjectFile* f = x->db.addProjectFile(
                std::make_unique<ProjectFile>(file, ProjectFileType::NotParsed),
                x->db.workspaceView());
            x->db.addFileToFolder(f, nullptr, x->db.workspaceView());
            f->symbols().store(container);
            x->tableBytes += f->symbols().symbolTable().size();
            files.push_back(f);
        }
        // Only the indexing between beginBulkUpdate and endBulkUpdate is timed; reading the tags
        // and storing the tables are not.
        auto start = std::chrono::steady_clock::now();
        std::clock_t cpuStart = std::clock();
        x->db.beginBulkUpdate();
        for (ProjectFile* f : files)
            x->db.indexFromStore(f);
        x->db.endBulkUpdate();
        x->buildSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // std::clock measures the CPU time of the whole process, so with several threads it can
        // exceed the wall time.
        double cpu = double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
        x->symbols = x->db.indexes().allSymbols.page().count();
        std::printf("files %zu, symbols %zu, index build (all sets, workspace view) %.2f s wall, "
                    "%.2f s CPU\n",
                    files.size(), x->symbols, x->buildSeconds, cpu);
        std::printf("index arrays %.1f bytes/symbol, symbol tables %.1f bytes/symbol\n",
                    double(x->db.indexMemoryBytes()) / double(x->symbols),
                    double(x->tableBytes) / double(x->symbols));
        return x;
    }();
    return *l;
}

// Each iteration searches the whole all-symbols page into the same `result`; DoNotOptimize keeps
// the count from being optimised away, and the "results" counter shows the count from the last
// iteration.
void search(benchmark::State& state, const char* filter) {
    Loaded& l = loaded();
    const GlobalIndexPage& all = l.db.indexes().allSymbols.page();
    GlobalIndexPage result;
    FilterFinder finder(filter);
    for (auto _ : state) {
        result.search(l.db, finder, all);
        benchmark::DoNotOptimize(result.effectivePage().count());
    }
    state.counters["results"] = double(result.effectivePage().count());
}

// Each filter is timed in 7 repetitions, in milliseconds; together the filters cover a plain
// prefix, the '*' word start, two words separated by a space, a qualified name and a name with a
// leading "::".
BENCHMARK_CAPTURE(search, prefix_get, "get")->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK_CAPTURE(search, prefix_alloc, "alloc")->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK_CAPTURE(search, wordstart_size, "*size")->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK_CAPTURE(search, wordstart_iterator, "*iterator")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7);
BENCHMARK_CAPTURE(search, two_words, "get size")->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK_CAPTURE(search, qualified, "detail::is")->Unit(benchmark::kMillisecond)->Repetitions(7);
BENCHMARK_CAPTURE(search, qualified_global, "::boost::shared")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(7);

} // namespace

BENCHMARK_MAIN();

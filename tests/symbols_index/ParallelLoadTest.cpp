// Loading a tree on several threads builds the same database as on one:
// ids, tables, index pages, namespace trees and the cache file, cold and
// warm, with files whose parse fails.
#include "DatabaseFixture.h"
#include "IndexDump.h"

#include "common/TempFolder.h"
#include "symbols/index/CodeBase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// The fixture's front end, taking uneven times so that later files finish
// first, and failing (the file keeps the table it had) on a text that
// begins with "fail".
bool slowOrFailing(std::unique_ptr<CharInputStream> in, const MacroDatabase* macros,
                   LocalSymbolContainer& out, std::string_view path, FrontEndLines& lines) {
    std::this_thread::sleep_for(std::chrono::microseconds(path.size() * 37 % 11 * 150));
    std::string text;
    try {
        for (in->Start();; in->Advance())
            text += in->Current();
    } catch (const StreamException&) {
    }
    if (text.starts_with("fail"))
        return false;
    auto whole = std::make_unique<StringXCharInputStream>(text);
    return fixtureFrontEnd(std::move(whole), macros, out, path, lines);
}

const FrontEndTable& frontEnds() {
    static const FrontEndTable table = [] {
        FrontEndTable t;
        t.set(ProjectFileType::Cpp, slowOrFailing);
        return t;
    }();
    return table;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Everything a load leaves behind, as text: the files with their ids and
// tables, every index entry in order, and the cache file.
std::string load(const TempFolder& t, unsigned jobs, const std::string& cache) {
    CodeBase cb;
    cb.paths = {StringX(t.path().string() + "/src")};
    cb.cachePath = StringX(cache);
    cb.jobs = jobs;
    ProjectFileDatabase db(frontEnds());
    std::string error;
    EXPECT_TRUE(cb.load(db, {"h"}, {}, false, error)) << error;
    std::string out;
    for (const ProjectFile* f : db.projectFiles()) {
        const SymbolBuffer& table = f->symbols().symbolTable();
        out += f->info().GetFullPath().str() + " id " + std::to_string(f->id()) + " lines " +
               std::to_string(f->totalLines) + " table " +
               std::string(reinterpret_cast<const char*>(table.data()), table.size()) + "\n";
    }
    return out + dumpAll(db) + "cache " + fileBytes(cache);
}

TEST(ParallelLoad, EveryJobCountBuildsTheSameDatabaseAndCache) {
    TempFolder t;
    for (int i = 0; i < 80; ++i) {
        const std::string n = std::to_string(i);
        // Equal names in many files: ties in the index keep the file order.
        t.write("src/d" + std::to_string(i % 7) + "/f" + n + ".h",
                i % 13 == 5 ? "fail\n3 - NeverSeen" + n + "\n"
                            : "3 - Shared\n3 N::Inner C" + n + "\n12 C" + n + " run int\n");
    }
    const std::string cold1 = load(t, 1, t.folder() + "c1.qordb");
    EXPECT_NE(cold1.find("C79"), std::string::npos);
    EXPECT_EQ(cold1.find("NeverSeen"), std::string::npos);
    for (unsigned jobs : {2u, 4u, 16u})
        EXPECT_EQ(load(t, jobs, t.folder() + "c" + std::to_string(jobs) + ".qordb"), cold1)
            << jobs << " jobs";

    // Warm: a file that parsed now fails (it keeps its table from the
    // cache), a failing one now parses, one is new.
    const auto later = fs::file_time_type::clock::now() + std::chrono::seconds(5);
    t.write("src/d3/f3.h", "fail\n3 - Lost\n");
    fs::last_write_time(t.path() / "src/d3/f3.h", later);
    t.write("src/d5/f5.h", "3 - Recovered\n");
    fs::last_write_time(t.path() / "src/d5/f5.h", later);
    t.write("src/d0/new.h", "3 - Added\n");
    fs::copy_file(t.folder() + "c1.qordb", t.folder() + "w1.qordb");
    fs::copy_file(t.folder() + "c1.qordb", t.folder() + "w4.qordb");
    const std::string warm1 = load(t, 1, t.folder() + "w1.qordb");
    EXPECT_EQ(load(t, 4, t.folder() + "w4.qordb"), warm1);
    EXPECT_NE(warm1.find("C3"), std::string::npos);
    EXPECT_EQ(warm1.find("Lost"), std::string::npos);
    EXPECT_NE(warm1.find("Recovered"), std::string::npos);
    EXPECT_NE(warm1.find("Added"), std::string::npos);
}

} // namespace

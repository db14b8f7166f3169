/*
 * Tests runProgram, startProgram and findProgramOnPath. runProgram runs a program until it ends or
 * reaches a time limit and collects its output; startProgram launches one detached and returns at
 * once. The programs are small shell scripts written to a TempFolder and made executable.
 * Arguments passed as a vector arrive as written, with no shell splitting or expansion.
 */
#include "core/RunProgram.h"

#include "common/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

namespace {

StringX script(const TempFolder& folder, const char* name, const char* body) {
    std::string path = folder.write(name, std::string("#!/bin/sh\n") + body);
    // owner_all gives the owner read, write and execute, so the script can be started directly
    // through its interpreter line.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return StringX(path);
}

TEST(RunProgramTest, ArgumentsReachTheProgramUnsplitAndUninterpreted) {
    TempFolder folder;
    StringX echo = script(folder, "echo.sh",
                          "for a in \"$@\"; do printf '[%s]' \"$a\"; done\n"
                          "echo \"$QOR_RUN_TEST\" >&2\nexit 3\n");
    ProgramRun run =
        runProgram({echo.str(), "a b", "$HOME", ";ls", "*"}, {{"QOR_RUN_TEST", "set"}}, 10000);
    EXPECT_TRUE(run.started);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitStatus, 3);
    // Standard error lands in the same output as standard output, so the environment entry's value
    // follows the printed arguments, and exit 3 comes back as exitStatus.
    EXPECT_EQ(run.output, "[a b][$HOME][;ls][*]set\n");
}

TEST(RunProgramTest, MissingProgramDoesNotStart) {
    ProgramRun run = runProgram({"/nonexistent/qor-no-such-program"}, {}, 1000);
    EXPECT_FALSE(run.started);
    EXPECT_FALSE(run.exited);
    // An empty argument list starts nothing and leaves output empty.
    EXPECT_TRUE(runProgram({}, {}, 1000).output.empty());
}

TEST(RunProgramTest, HangingProgramIsKilledAtTheLimit) {
    TempFolder folder;
    StringX sleeper = script(folder, "sleep.sh", "echo started\nexec sleep 30\n");
    auto start = std::chrono::steady_clock::now();
    ProgramRun run = runProgram({sleeper.str()}, {}, 300);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(run.started);
    // exec makes sleep replace the shell, so the 300 limit ends the run with timedOut while
    // keeping the output read before it.
    EXPECT_TRUE(run.timedOut);
    EXPECT_FALSE(run.exited);
    EXPECT_EQ(run.output, "started\n");
    EXPECT_LT(took, std::chrono::seconds(10));
}

TEST(RunProgramTest, ProgramThatClosesItsOutputAndStaysIsKilledAtTheLimit) {
    TempFolder folder;
    StringX quiet = script(folder, "quiet.sh", "exec >&- 2>&-\nexec sleep 30\n");
    ProgramRun run = runProgram({quiet.str()}, {}, 300);
    // Closing both outputs does not end the wait; only the limit does.
    EXPECT_TRUE(run.timedOut);
    EXPECT_TRUE(run.output.empty());
}

TEST(RunProgramTest, OutputIsCutAtTheLimitWithoutBlockingTheProgram) {
    TempFolder folder;
    StringX loud = script(folder, "loud.sh", "head -c 300000 /dev/zero\necho done >&2\n");
    // The fourth argument caps output at 1000 bytes, yet the script still exits with status 0
    // after writing all 300000 bytes.
    ProgramRun run = runProgram({loud.str()}, {}, 10000, 1000);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.output.size(), 1000u);
}

TEST(RunProgramTest, FindsProgramsOnThePath) {
    EXPECT_FALSE(findProgramOnPath("sh").empty());
    EXPECT_TRUE(findProgramOnPath("qor-no-such-program").empty());
    // A name containing a slash is returned unchanged when it exists and empty when it does not.
    EXPECT_EQ(findProgramOnPath("/bin/sh"), StringX("/bin/sh"));
    EXPECT_TRUE(findProgramOnPath("/nonexistent/sh").empty());
    EXPECT_TRUE(findProgramOnPath("").empty());
}

// Waits (up to ten seconds) for a file a started program writes.
std::string waitForFile(const std::filesystem::path& path) {
    for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The program writes the file through a rename, so it is complete.
    return TempFolder::read(path.string());
}

TEST(StartProgramTest, StartsDetachedWithArgumentsUninterpretedAndReturnsAtOnce) {
    TempFolder folder;
    const std::string out = folder.folder() + "args";
    StringX program = script(folder, "record.sh",
                             "for a in \"$@\"; do printf '[%s]' \"$a\"; done > \"$1.tmp\"\n"
                             "read line; printf '<%s>' \"$line\" >> \"$1.tmp\"\n"
                             "mv \"$1.tmp\" \"$1\"\nexec sleep 5\n");
    const auto begin = std::chrono::steady_clock::now();
    ProgramStart start = startProgram({program.str(), out, "a b", "$HOME", ";ls", "*"});
    // The script sleeps 5 seconds, so returning within 4 shows that startProgram does not wait for
    // it.
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(4));
    ASSERT_TRUE(start.started);
    EXPECT_EQ(start.error, 0);
    EXPECT_EQ(start.program, program);
    // Standard input is empty, so `read` gets nothing.
    EXPECT_EQ(waitForFile(out), "[" + out + "][a b][$HOME][;ls][*]<>");
}

TEST(StartProgramTest, ProgramThatCannotRunIsReportedAtOnce) {
    TempFolder folder;
    // A name without a slash that is not on the path fails with ENOENT and leaves program empty.
    ProgramStart missing = startProgram({"qor-no-such-program", "x"});
    EXPECT_FALSE(missing.started);
    EXPECT_EQ(missing.error, ENOENT);
    EXPECT_TRUE(missing.program.empty());

    std::string notExecutable = folder.write("plain.txt", "text");
    // The plain text file, written without any permission change, is also expected to fail with
    // ENOENT.
    EXPECT_EQ(startProgram({notExecutable}).error, ENOENT);
    EXPECT_FALSE(startProgram({}).started);

    // Executable, but no program the system can run.
    StringX bad(folder.write("bad.bin", "\x01\x02\x03 not a program"));
    std::filesystem::permissions(bad.str(), std::filesystem::perms::owner_all);
    ProgramStart badStart = startProgram({bad.str()});
    EXPECT_FALSE(badStart.started);
    EXPECT_EQ(badStart.error, ENOEXEC);
}

} // namespace

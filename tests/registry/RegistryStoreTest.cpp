/*
 * Tests a file-backed registry store. Each fixture builds a fresh scratch folder and a
 * RegistryStore rooted in a subfolder that does not exist yet. Tests write through one store and
 * often read back through a second store on the same folder, so the values must survive the file.
 * The cases cover typed values with awkward names, case-insensitive key and value names, recursive
 * key creation and deletion, one file per root, file permissions and leftover temporary files,
 * damaged lines, unreadable files that must not be replaced, concurrent writers, and how the
 * environment picks the default folder.
 */
#include "platform/registry/RegistryStore.h"
#include "registry/ScratchFolder.h"
#include "common/Concat.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

namespace {

constexpr auto kUser = RegistryRoot::CurrentUser;
constexpr auto kMachine = RegistryRoot::LocalMachine;
// A key path several tests share; backslashes separate its levels, as they do in every key path
// below.
const char kKey[] = "Software\\Halvarn Technologies\\Qorvane\\3.0";

// Keeps only the permission bits. If stat fails, info stays zeroed, so the result is 0 and the
// expectations fail instead of reading garbage.
mode_t permissions(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

class RegistryStoreTest : public ::testing::Test {
protected:
    // Members initialise in declaration order: the scratch folder first, then the path inside it,
    // then the store that uses that path.
    ScratchFolder scratch;
    // Nothing creates this nested folder. Writes must create it (the permission test expects it to
    // end up 0700), and the damaged-lines test creates it by hand before writing the file itself.
    std::string folder = scratch / "config/qorvane/registry";
    RegistryStore store{StringX(folder)};
};

TEST_F(RegistryStoreTest, TypedValuesSurviveTheFile) {
    // Text that mixes a newline with characters that look like file syntax ('%', '=', brackets)
    // and bytes above 0x7f, so a write and a reopen must escape and unescape it exactly.
    const std::string awkward("line1\nline2 %41 = [x] \xff\x00end", 27);
    struct Case {
        const char* name;
        RegistryValue value;
    } cases[] = {
        {"Zero", RegistryValue::makeNumber(0)},
        {"Max", RegistryValue::makeNumber(0xFFFFFFFFu)},
        {"Text", RegistryValue::makeText(awkward)},
        {"EmptyText", RegistryValue::makeText("")},
        {"Bytes", RegistryValue::makeBytes(std::string("\x00\x01\xfe", 3))},
        {"name with = and %", RegistryValue::makeNumber(7)},
        {"", RegistryValue::makeText("default value")},
    };
    // The cases include a zero, the largest unsigned 32-bit number, empty text, raw bytes that
    // start with a NUL, a name holding '=' and '%', and an empty value name.
    for (const Case& c : cases)
        ASSERT_TRUE(store.writeValue(kUser, kKey, c.name, c.value)) << c.name;

    // A second store on the same folder, so every value read below comes back through the file.
    RegistryStore reopened{StringX(folder)};
    for (const Case& c : cases) {
        auto value = reopened.readValue(kUser, kKey, c.name);
        ASSERT_TRUE(value) << c.name;
        EXPECT_EQ(*value, c.value) << c.name;
    }
    // 0xFFFFFFFF comes back intact, so all 32 bits of a number are kept.
    EXPECT_EQ(reopened.readNumber(kUser, kKey, "Max"), 0xFFFFFFFFu);
    // A number is only a number when it was stored as one.
    EXPECT_FALSE(reopened.readNumber(kUser, kKey, "Text"));
    // A missing value and, on the next line, a missing key both give an empty result instead of a
    // default.
    EXPECT_FALSE(reopened.readNumber(kUser, kKey, "Missing"));
    EXPECT_FALSE(reopened.readValue(kUser, "Software\\Other", "Max"));
}

TEST_F(RegistryStoreTest, NamesIgnoreCaseAndKeepTheirSpelling) {
    ASSERT_TRUE(store.writeValue(kUser, "Software\\Acme", "Level", RegistryValue::makeNumber(1)));
    // Different case and a trailing backslash still address the same key and value, so this write
    // replaces the number 1 with the text "two".
    ASSERT_TRUE(
        store.writeValue(kUser, "SOFTWARE\\acme\\", "LEVEL", RegistryValue::makeText("two")));
    // Only one name is left, and it keeps the spelling of the first write ("Level"), not the later
    // "LEVEL".
    EXPECT_EQ(store.valueNames(kUser, "software\\ACME"), std::vector<std::string>{"Level"});
    // A doubled backslash does not make an empty level; the lookup lands on the same key.
    EXPECT_EQ(store.readValue(kUser, "Software\\\\Acme", "level"), RegistryValue::makeText("two"));
    // An empty path lists the root's direct children, again in their first spelling.
    EXPECT_EQ(store.subkeyNames(kUser, ""), std::vector<std::string>{"Software"});
}

TEST_F(RegistryStoreTest, KeysAreCreatedWithTheirParentsAndDeletedWithTheirChildren) {
    // Creating a deep path also creates "a" and "a\b". "a b" is a separate sibling that shares a
    // prefix with "a".
    ASSERT_TRUE(store.createKey(kUser, "a\\b\\c"));
    ASSERT_TRUE(store.createKey(kUser, "a b"));
    ASSERT_TRUE(store.writeValue(kUser, "a\\b", "v", RegistryValue::makeNumber(1)));
    EXPECT_TRUE(store.keyExists(kUser, "a"));
    EXPECT_TRUE(store.keyExists(kUser, "A\\B"));
    // Only direct children are listed: "b" appears, but its child "c" does not.
    EXPECT_EQ(store.subkeyNames(kUser, "a"), std::vector<std::string>{"b"});

    // Deleting "a" takes its whole subtree with it, including the value stored under "a\b".
    EXPECT_TRUE(store.deleteKey(kUser, "a"));
    EXPECT_FALSE(store.keyExists(kUser, "a"));
    EXPECT_FALSE(store.keyExists(kUser, "a\\b\\c"));
    EXPECT_FALSE(store.readValue(kUser, "a\\b", "v"));
    // A sibling whose name merely starts the same way stays.
    EXPECT_TRUE(store.keyExists(kUser, "a b"));
    // A second delete of the same key reports false because nothing is left to delete. An empty
    // path, the root itself, cannot be deleted.
    EXPECT_FALSE(store.deleteKey(kUser, "a"));
    EXPECT_FALSE(store.deleteKey(kUser, ""));
}

TEST_F(RegistryStoreTest, DeleteValueReportsWhetherThereWasOne) {
    ASSERT_TRUE(store.writeValue(kUser, kKey, "IdeInitStateVc6", RegistryValue::makeNumber(1)));
    // The name matches whatever its case, and the result tells whether a value was actually
    // removed.
    EXPECT_TRUE(store.deleteValue(kUser, kKey, "ideinitstatevc6"));
    EXPECT_FALSE(store.readValue(kUser, kKey, "IdeInitStateVc6"));
    EXPECT_FALSE(store.deleteValue(kUser, kKey, "IdeInitStateVc6"));
    // Removing the last value of a key leaves the key in place.
    EXPECT_TRUE(store.keyExists(kUser, kKey));
}

TEST_F(RegistryStoreTest, RootsAreSeparate) {
    ASSERT_TRUE(store.writeValue(kMachine, kKey, "Where", RegistryValue::makeText("machine")));
    ASSERT_TRUE(store.writeValue(kUser, kKey, "Where", RegistryValue::makeText("user")));
    EXPECT_EQ(store.readValue(kMachine, kKey, "Where")->data, "machine");
    EXPECT_EQ(store.readValue(kUser, kKey, "Where")->data, "user");
    // Each root is kept in its own file, which is why the same key and name can hold different
    // values above.
    EXPECT_NE(store.filePath(kUser), store.filePath(kMachine));
}

TEST_F(RegistryStoreTest, StoreIsPrivateAndLeavesNoTemporaryFiles) {
    ASSERT_TRUE(store.writeValue(kUser, kKey, "EnableLogging", RegistryValue::makeNumber(1)));
    // The second write rewrites a file that already exists, so the permission check and the
    // leftover-file check also cover a replaced file.
    ASSERT_TRUE(store.writeValue(kUser, kKey, "EnableLogging", RegistryValue::makeNumber(0)));
    EXPECT_EQ(permissions(folder), 0700u);
    EXPECT_EQ(permissions(store.filePath(kUser).str()), 0600u);
    // No entry whose name contains ".tmp" may be left behind after the writes.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(RegistryStoreTest, DamagedLinesCostOnlyThemselves) {
    std::filesystem::create_directories(folder);
    // A file written by hand in the store's text format: a header, a key in brackets, then
    // name=type:data lines. Only "Good" and "Name" are well formed.
    std::ofstream(store.filePath(kUser).str()) << "QorvaneRegistry 1\n"
                                                  "[Software\\Acme]\n"
                                                  "Good=dword:0000002a\n"
                                                  "Short=dword:2a\n"
                                                  "Odd=hex:abc\n"
                                                  "garbage line\n"
                                                  "Kind=weird:1\n"
                                                  "Name=sz:caf%C3%A9 100%\n";
    // The eight-digit dword reads as 0x2a = 42.
    EXPECT_EQ(store.readNumber(kUser, "Software\\Acme", "Good"), 42u);
    // The too-short dword, the odd-length hex, the line without '=' and the unknown type are each
    // dropped. The lines around them still load.
    EXPECT_EQ(store.valueNames(kUser, "Software\\Acme"),
              (std::vector<std::string>{"Good", "Name"}));
    // "%C3%A9" decodes to its two bytes, while a lone "%" with no hex digits after it stays
    // literal.
    EXPECT_EQ(store.readValue(kUser, "Software\\Acme", "Name")->data, "caf\xC3\xA9 100%");
}

TEST_F(RegistryStoreTest, UnreadableStoreIsNeverOverwritten) {
    // A root file that cannot be read (here: a folder in its place) must not
    // be replaced by a store holding only the new value.
    std::filesystem::create_directories(store.filePath(kUser).str());
    EXPECT_FALSE(store.writeValue(kUser, kKey, "EnableLogging", RegistryValue::makeNumber(1)));
    EXPECT_FALSE(store.createKey(kUser, kKey));
    // Both refused writes left the directory untouched.
    EXPECT_TRUE(std::filesystem::is_directory(store.filePath(kUser).str()));
    // Nor a FIFO, which a blocking open would wait on for ever.
    const std::string fifo = store.filePath(kMachine).str();
    // A FIFO in place of the other root's file; the read and write below must return failure
    // instead of blocking on it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_FALSE(store.readValue(kMachine, kKey, "EnableLogging"));
    EXPECT_FALSE(store.writeValue(kMachine, kKey, "EnableLogging", RegistryValue::makeNumber(1)));
    EXPECT_TRUE(std::filesystem::is_fifo(fifo));
}

TEST_F(RegistryStoreTest, ConcurrentWritersLoseNothing) {
    // Each change is a read-modify-write of the whole file; without the lock
    // writers would overwrite each other's values.
    constexpr int kWriters = 4, kValues = 15;
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([this, w] {
            // Each thread has its own store, so only the file lock keeps their read-modify-write
            // cycles from interleaving.
            RegistryStore own{StringX(folder)};
            for (int v = 0; v < kValues; ++v)
                own.writeValue(kUser, kKey, concat("w", w, "v", v),
                               RegistryValue::makeNumber(static_cast<uint32_t>(v)));
        });
    }
    for (std::thread& t : writers)
        t.join();
    // All 4 × 15 = 60 distinct names must be in the file.
    EXPECT_EQ(store.valueNames(kUser, kKey).size(), size_t(kWriters * kValues));
}

TEST(RegistryStoreFolder, EnvironmentChoosesTheFolder) {
    struct Case {
        const char* registryDir;
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/r", "/x", "/h", "/r"},
        {nullptr, "/x", "/h", "/x/qorvane/registry"},
        {"", "", "/h", "/h/.config/qorvane/registry"},
        // A relative XDG_CONFIG_HOME is invalid and ignored.
        {nullptr, "rel", "/h", "/h/.config/qorvane/registry"},
    };
    for (const Case& c : cases) {
        // The three variables are set from each case for one loop pass only; the case table passes
        // nullptr for some of them.
        ScopedEnv a("QOR_REGISTRY_DIR", c.registryDir), b("XDG_CONFIG_HOME", c.xdg),
            h("HOME", c.home);
        // The dedicated variable wins when set. An absolute XDG_CONFIG_HOME gets
        // "qorvane/registry" appended. An empty value, or a relative XDG_CONFIG_HOME, falls back
        // to HOME/.config/qorvane/registry.
        EXPECT_EQ(RegistryStore::defaultFolder(), c.expected);
    }
}

} // namespace

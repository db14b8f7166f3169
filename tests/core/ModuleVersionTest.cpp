/*
 * Tests ModuleVersion, which finds the file of a loaded module by name or by an address inside it,
 * and reads the version record stamped into that module. When QOR_CTRL_LIBRARY is defined, the
 * control library is loaded with dlopen and its record is compared with the QOR_ version macros.
 * Other tests cover the running program, libc, unknown names and the formatting of version
 * numbers.
 */
#include "core/ModuleVersion.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>
#include <unistd.h>

#ifdef QOR_CTRL_LIBRARY
TEST(ModuleVersion, ReadsTheStampOfTheLoadedControlLibrary) {
    const std::string path = QOR_CTRL_LIBRARY;
    ModuleVersion before;
    // Load only finds modules already in the process, so it fails before dlopen.
    EXPECT_FALSE(before.Load(path.c_str())) << "not loaded yet";

    void* library = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << ::dlerror();
    for (const char* name : {path.c_str(), "libQorCtrl.so", "QorCtrl.dll", "qorctrl"}) {
        ModuleVersion version;
        ASSERT_TRUE(version.Load(name)) << name;
        EXPECT_EQ(version.GetFixedFileInfo().dwSignature, 0xFEEF04BDu);
        // The most significant word packs major and minor as its high and low halves; the least
        // significant word packs patch and build.
        EXPECT_EQ(version.GetFileVersionMS(), (QOR_MAJOR << 16) | QOR_MINOR) << name;
        EXPECT_EQ(version.GetFileVersionLS(), (QOR_PATCH << 16) | QOR_BUILD) << name;
        EXPECT_EQ(version.GetCodePage(), 1252);
        EXPECT_EQ(version.FormatVersion().str(), "Version " + std::to_string(QOR_MAJOR) + "." +
                                                     std::to_string(QOR_MINOR) + "." +
                                                     std::to_string(QOR_BUILD));
        EXPECT_EQ(version.GetModulePath().str(), path);
        EXPECT_EQ(ModuleVersion::FindModulePath(name).str(), path);
    }
    const void* stamp = ::dlsym(library, "QorVersionFixedFileInfo");
    EXPECT_EQ(ModuleVersion::ModulePathOf(stamp).str(), path);
    ::dlclose(library);
}
#endif

TEST(ModuleVersion, FindsTheFileOfLoadedModules) {
    char self[4096];
    // readlink adds no terminator, so one byte is held back and the string is built from the
    // returned length.
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    const std::string program(self, size_t(n));
    static int inThisProgram;
    EXPECT_EQ(ModuleVersion::ModulePathOf(&inThisProgram).str(), program);
    EXPECT_EQ(ModuleVersion::FindModulePath(nullptr).str(), program);
    EXPECT_NE(ModuleVersion::ModulePathOf(reinterpret_cast<const void*>(&::dlopen)), StringX(""));
    EXPECT_EQ(ModuleVersion::FindModulePath("NoSuchModule.dll"), StringX(""));
    EXPECT_EQ(ModuleVersion::ModulePathOf(nullptr), StringX(""));
}

TEST(ModuleVersion, ModulesWithoutAStampAreUnknown) {
    ModuleVersion program;
    EXPECT_FALSE(program.Load(nullptr)); // this test program carries no record
    // A failed Load still records the module path it found.
    EXPECT_FALSE(program.GetModulePath().empty());
    ModuleVersion libc;
    EXPECT_FALSE(libc.Load("libc.so.6")); // loaded, but not stamped
    EXPECT_FALSE(ModuleVersion().Load("NoSuchModule.dll"));
    EXPECT_EQ(ModuleVersion::VersionText("NoSuchModule.dll"), "Version Unknown");
}

TEST(ModuleVersion, FormatsMajorMinorAndBuild) {
    struct Case {
        uint32_t ms, ls;
        const char* text;
    };
    // The third number shown is the build (low half of the least significant word).
    const Case cases[] = {{0x00030000, 0x000000DB, "Version 3.0.219"},
                          {0x00030000, 0x000100DB, "Version 3.0.219"},
                          {0xFFFF0001, 0x0000FFFF, "Version 65535.1.65535"}};
    // For 0x000100DB the patch half, 1, is dropped and 0xDB gives build 219, so both of the first
    // two rows read 3.0.219.
    for (const Case& c : cases)
        EXPECT_EQ(ModuleVersion::FormatVersion(c.ms, c.ls), c.text);
}

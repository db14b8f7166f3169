/*
 * Finds a module loaded into this process and reads the version record it exports. find walks the
 * loader's list of loaded objects with dl_iterate_phdr, and visit records the first match's path
 * and the address ranges of its loadable segments in a Search. symbolOf then looks the exported
 * names up with dlopen and dlsym, and Load copies a record only when it lies wholly inside those
 * ranges. That check keeps a name that resolved in some other module from being taken as this
 * module's record.
 */
#include "core/ModuleVersion.h"

#include <cstdio>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// The range [start, end) of one PT_LOAD segment in memory: the load address plus p_vaddr, for
// p_memsz bytes.
struct Segment {
    uintptr_t start;
    uintptr_t end;
};

struct FoundModule {
    bool isProgram = false;
    std::string path;
    std::vector<Segment> segments;
};

// Lowers ASCII letters only; all other bytes are kept as they are.
std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return out;
}

// "libQorCtrl.so.3" and "QorCtrl.dll" both stand for "qorctrl".
std::string stem(std::string_view name) {
    // Example: "/usr/lib/libFoo.so.2" drops the folder to give "libFoo.so.2", is lowered to
    // "libfoo.so.2", is cut at the first ".so" to give "libfoo", and loses "lib" to give "foo".
    // ".dll" is stripped only when there is no ".so".
    size_t slash = name.find_last_of("/\\");
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    std::string lower = lowered(name);
    std::string_view s = lower;
    if (size_t so = s.find(".so"); so != std::string_view::npos)
        s = s.substr(0, so);
    else if (s.ends_with(".dll"))
        s.remove_suffix(4);
    if (s.starts_with("lib"))
        s.remove_prefix(3);
    return std::string(s);
}

// An empty loaded name never matches. A wanted name with a separator is compared by real path, so
// links and ".." agree, and both paths must resolve. Any other name is compared by stem.
bool matches(std::string_view loaded, std::string_view wanted) {
    if (loaded.empty())
        return false;
    if (loaded == wanted)
        return true;
    if (wanted.find_first_of("/\\") != std::string_view::npos) {
        char a[4096], b[4096];
        std::string l(loaded), w(wanted);
        return ::realpath(l.c_str(), a) && ::realpath(w.c_str(), b) && std::strcmp(a, b) == 0;
    }
    return stem(loaded) == stem(wanted);
}

// Passed to visit through dl_iterate_phdr's void pointer; it carries both the request and the
// result.
struct Search {
    const char* wanted = nullptr; // null: the program
    std::string programPath;
    bool first = true;
    bool found = false;
    FoundModule module;
};

// Returning 1 stops the walk at the first match; returning 0 goes on. With no wanted name, only
// the program matches, whatever its path.
int visit(dl_phdr_info* info, size_t, void* data) {
    auto* search = static_cast<Search*>(data);
    // The first object reported is the program itself, with an empty name.
    bool isProgram = search->first && (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0');
    search->first = false;
    std::string_view path = isProgram ? std::string_view(search->programPath)
                                      : std::string_view(info->dlpi_name ? info->dlpi_name : "");
    if (search->wanted ? !matches(path, search->wanted) : !isProgram)
        return 0;
    search->found = true;
    search->module.isProgram = isProgram;
    search->module.path = path;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type == PT_LOAD)
            search->module.segments.push_back({info->dlpi_addr + header.p_vaddr,
                                               info->dlpi_addr + header.p_vaddr + header.p_memsz});
    }
    return 1;
}

// readlink does not terminate the text, so only n bytes are used. When it fails the path is empty,
// and a named search then never matches the program.
std::string programPath() {
    char self[4096];
    ssize_t n = ::readlink("/proc/self/exe", self, sizeof self - 1);
    return n > 0 ? std::string(self, size_t(n)) : std::string();
}

// The whole range [address, address + size) must lie inside a single segment. A 52-byte record
// that starts 20 bytes before a segment's end fails.
bool inside(const FoundModule& module, const void* address, size_t size) {
    auto a = reinterpret_cast<uintptr_t>(address);
    for (const Segment& s : module.segments)
        if (a >= s.start && a + size <= s.end)
            return true;
    return false;
}

// The exported symbol `name` of the module, if it lies inside the module.
const void* symbolOf(const FoundModule& module, const char* name) {
    // The program's own handle searches the global scope; the record found
    // there is checked to lie inside the program.
    void* handle = module.isProgram ? ::dlopen(nullptr, RTLD_LAZY)
                                    : ::dlopen(module.path.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    // RTLD_NOLOAD gives a handle only to a module that is already loaded, so a lookup never loads
    // anything. dlclose gives back the reference that dlopen took.
    if (!handle)
        return nullptr;
    const void* symbol = ::dlsym(handle, name);
    ::dlclose(handle);
    return symbol;
}

Search find(const char* module) {
    Search search;
    search.wanted = module;
    search.programPath = programPath();
    ::dl_iterate_phdr(visit, &search);
    return search;
}

} // namespace

StringX ModuleVersion::FindModulePath(const char* module) {
    Search search = find(module);
    return search.found ? StringX(search.module.path) : StringX();
}

StringX ModuleVersion::ModulePathOf(const void* address) {
    if (!address)
        return {};
    // The loader names the program by the command it was started with; its
    // real file is more useful.
    Search program = find(nullptr);
    // A size of 1 tests only the address itself.
    if (program.found && inside(program.module, address, 1))
        return StringX(program.module.path);
    // Fallback for shared objects: the file that the loader reports for the object holding the
    // address.
    Dl_info info;
    if (::dladdr(address, &info) == 0 || !info.dli_fname)
        return {};
    return StringX(info.dli_fname);
}

bool ModuleVersion::Load(const char* module) {
    Search search = find(module);
    if (!search.found)
        return false;
    // path_ is set even when the record turns out to be missing or bad.
    path_ = search.module.path;

    const void* record = symbolOf(search.module, FixedFileInfoSymbol);
    if (!record || !inside(search.module, record, sizeof(FixedFileInfo)))
        return false; // the module has no version record of its own
    std::memcpy(&fixed_, record, sizeof fixed_);

    const void* translation = symbolOf(search.module, VersionTranslationSymbol);
    // The translation is optional; without it translation_ keeps its default of {0, 1252}.
    if (translation && inside(search.module, translation, sizeof(VersionTranslation)))
        std::memcpy(&translation_, translation, sizeof translation_);
    // The record has already been copied, so fixed_ holds its bytes even when this returns false.
    return fixed_.dwSignature == FixedFileInfoSignature;
}

// Example: MS 0x00030000 and LS 0x000100DB give "Version 3.0.219". The high half of LS, here 1, is
// not shown.
StringX ModuleVersion::FormatVersion(uint32_t fileVersionMS, uint32_t fileVersionLS) {
    char text[64];
    std::snprintf(text, sizeof text, "Version %u.%u.%u", unsigned(fileVersionMS >> 16),
                  unsigned(fileVersionMS & 0xFFFF), unsigned(fileVersionLS & 0xFFFF));
    return StringX(text);
}

StringX ModuleVersion::VersionText(const char* module) {
    ModuleVersion version;
    return version.Load(module) ? version.FormatVersion() : StringX("Version Unknown");
}

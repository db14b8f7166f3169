#include "symbols/ProjectFileOrder.h"

#include <cstdint>

namespace ProjectFileOrder {

namespace {

// The first eight bytes of `name`, ASCII lower-cased, as a number that
// orders as they do; a shorter name is padded with zero bytes, which order
// before every byte a name holds.
uint64_t leadingKey(std::string_view name) {
    uint64_t key = 0;
    for (size_t i = 0; i < 8; ++i) {
        unsigned char c = i < name.size() ? static_cast<unsigned char>(name[i]) : 0;
        if (c >= 'A' && c <= 'Z')
            c = static_cast<unsigned char>(c - 'A' + 'a');
        key = key << 8 | c;
    }
    return key;
}

} // namespace

void sortByName(std::vector<ProjectFile*>& files) {
    struct Keyed {
        uint64_t key;
        uint32_t place;
        ProjectFile* file;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(files.size());
    for (ProjectFile* f : files)
        keyed.push_back({leadingKey(f->info().GetFileName()), uint32_t(keyed.size()), f});
    // Equal names keep their places: the sort needs no stability of its own.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.key != b.key)
            return a.key < b.key;
        const int order = compareNoCase(a.file->info().GetFileName(), b.file->info().GetFileName());
        return order != 0 ? order < 0 : a.place < b.place;
    });
    for (size_t i = 0; i < files.size(); ++i)
        files[i] = keyed[i].file;
}

} // namespace ProjectFileOrder

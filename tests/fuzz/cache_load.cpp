// Feeds arbitrary bytes to the symbol cache reader as a cache file, then
// walks whatever it loaded the way the index does.
#include "symbols/LocalDatabaseIterator.h"
#include "symbols/ProjectFile.h"
#include "symbols/ProjectFileDatabaseArchiver.h"
#include "symbols/model/LocalSymbolContainer.h"

#include <cstdio>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/qor-fuzz-cache-" + std::to_string(::getpid());
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return 0;
    std::fwrite(data, 1, size, f);
    std::fclose(f);
    std::vector<std::unique_ptr<ProjectFile>> loaded;
    ProjectFileDatabaseArchiver().load(
        StringX(path), [](std::string_view) { return false; }, loaded);
    for (const auto& file : loaded) {
        StringX signature;
        file->structureSignature(signature);
        LocalSymbolContainer all;
        file->symbols().loadAll(all);
        LocalDatabaseIterator_Full it(file->symbols());
        for (it.first(); !it.isDone(); it.next())
            it.currentSymbol();
        file->findFunctionAt(10);
    }
    return 0;
}

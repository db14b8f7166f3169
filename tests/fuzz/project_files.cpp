// Feeds arbitrary bytes to the loaders as a project, workspace, solution or
// library file (the first byte picks which), or to the datagram reader, and
// works off everything they queue, the way a master database does when the
// user opens the file.
#include "core/CharInputStream.h"
#include "database/MasterDatabase.h"
#include "database/loaders/ProjectLoaders.h"
#include "ide/QorIde.h"
#include "options/AppProperties.h"
#include "platform/EventLoop.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "xml/XmlParser.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct Session {
    Session() {
        properties.GetGlobalOptions().SetDefaults();
        master.create();
        master.setIde(&ide);
        installStandardLoaders(master);
        std::filesystem::create_directories(folder);
    }

    platform::ManualClock clock;
    platform::EventLoop loop{clock};
    AppProperties properties;
    QorIde ide; // no compiler folders: the placeholders stand for nothing
    MasterDatabase master{properties, loop, standardFrontEnds(), {.watchFolders = false}};
    const std::string folder = "/tmp/qor-fuzz-projects-" + std::to_string(::getpid()) + "/p/";
};

constexpr const char* kExtensions[] = {"dsw", "dsp", "sln", "vcproj", "qorlib"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Never destroyed: the event loop's thread-local registry goes first at exit.
    static Session& session = *new Session;
    if (size == 0)
        return 0;
    const unsigned choice = data[0] % (std::size(kExtensions) + 1);
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    session.master.reset();
    if (choice == std::size(kExtensions)) {
        StringXCharInputStream in(text);
        if (std::unique_ptr<XmlElement> root = parseXml(in))
            session.master.enqueue(std::make_unique<XmlDomToParse>(std::move(root)));
    } else {
        const std::string path = session.folder + "Project." + kExtensions[choice];
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f)
            return 0;
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
        session.master.enqueue(std::make_unique<FileToParse>(path));
    }
    session.master.processAllNow();
    return 0;
}

// A master database on a manual clock over files in a temporary folder, with
// an observer that records what it hears and an adapter whose files take a
// set time to parse.
#pragma once

#include "common/TempFolder.h"
#include "database/MasterDatabase.h"
#include "ide/QorIde.h"
#include "options/AppProperties.h"
#include "platform/EventLoop.h"
#include "platform/WindowFunctions.h"
#include "symbols/ProjectFolder.h"
#include "symbols/frontends/StandardFrontEnds.h"
#include "symbols/index/ProjectFileDatabase.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// Every observer call as a line: "before", "after 1", "status 2 5", "local a.h".
class RecordingObserver : public MasterDatabaseObserver {
public:
    void beforeChange() override { events.push_back("before"); }
    void afterChange(bool changed) override {
        events.push_back(std::string("after ") + (changed ? "1" : "0"));
    }
    void onParserStatus(int parsing, int queued) override {
        events.push_back("status " + std::to_string(parsing) + " " + std::to_string(queued));
    }
    void localFilesChanged(ProjectFile* file) override {
        events.push_back("local " + file->info().GetFileName().str());
    }
    // The events since the last call.
    std::vector<std::string> take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
};

// The standalone adapter, or one of the 100 ms rule, whose files each take
// `parseMs` of the loop's clock to read; counts what it is asked.
class TimedIde : public QorIde {
public:
    explicit TimedIde(platform::ManualClock& clock) : clock_(clock) {}
    bool MayContinueSlice(uint32_t elapsedMs) override {
        elapsed.push_back(elapsedMs);
        return hundredMsRule ? elapsedMs <= 100 : QorIde::MayContinueSlice(elapsedMs);
    }
    bool IsFileChanged(const ProjectFile& file) override {
        ++changeChecks;
        return QorIde::IsFileChanged(file);
    }
    std::unique_ptr<CharInputStream> OpenFileStream(const ProjectFile& file) override {
        ++opened;
        clock_.spend(parseMs);
        return QorIde::OpenFileStream(file);
    }

    bool hundredMsRule = false;
    uint64_t parseMs = 0;
    int changeChecks = 0;
    int opened = 0;
    std::vector<uint32_t> elapsed; // every elapsed time asked about

private:
    platform::ManualClock& clock_;
};

class MasterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        properties.GetGlobalOptions().SetDefaults();
        master = std::make_unique<MasterDatabase>(properties, loop, standardFrontEnds(), options);
        ASSERT_TRUE(master->create());
        master->setIde(&ide);
        master->setObserver(&observer);
    }
    void TearDown() override { master->shutDown(); }

    ProjectFileDatabase& db() { return *master->database(); }
    ProjectView& workspace() { return db().workspaceView(); }

    // Writes a file below the temporary folder; its full path.
    std::string write(const std::string& relative, const std::string& text) {
        return tmp.write(relative, text);
    }
    // Moves a file's modification time `seconds` into the future, so that a
    // change within the second of its last parse is seen.
    static void touchLater(const std::string& path, int seconds) {
        auto time = std::filesystem::last_write_time(path);
        std::filesystem::last_write_time(path, time + std::chrono::seconds(seconds));
    }
    void queue(const std::string& path, int folderKind = FileToParse::NoFolder,
               bool addIfUnknown = true, bool force = false) {
        auto item = std::make_unique<FileToParse>(
            path, FileToParseOptions{.addIfUnknown = addIfUnknown, .force = force});
        item->folderKind = folderKind;
        master->enqueue(std::move(item));
    }
    void tick(uint64_t ms) { clock.advance(ms); }
    ProjectFile* find(const std::string& path) { return db().findFileByPath(path); }
    ProjectFolder* folderNamed(std::string_view name) {
        return workspace().root().findSubfolderByName(name);
    }
    // The names the all-symbols index holds for the file at `path`, in index order.
    std::vector<std::string> indexedNames(const std::string& path) {
        std::vector<std::string> out;
        const ProjectFile* file = find(path);
        for (const GlobalIndexEntry& e : db().indexes().allSymbols.page().names().entries())
            if (file && e.fileId == file->id())
                out.emplace_back(GlobalIndexPage::keyOf(e, db()).name);
        return out;
    }
    // The names of a folder's files, in order.
    static std::vector<std::string> names(const ProjectFolder& folder) {
        std::vector<std::string> out;
        for (const ProjectFile* f : folder.files())
            out.push_back(f->info().GetFileName().str());
        return out;
    }

    TempFolder tmp;
    platform::ManualClock clock;
    platform::EventLoop loop{clock};
    AppProperties properties;
    MasterDatabase::Options options{.watchFolders = false};
    RecordingObserver observer;
    TimedIde ide{clock};
    std::unique_ptr<MasterDatabase> master; // goes before what it borrows
};

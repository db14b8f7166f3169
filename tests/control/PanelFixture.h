// A panel on a manual clock, driven by Qt's loop, with an IDE adapter that
// records its calls and answers menus from the test, in a fresh program
// folder and registry.
#pragma once

#include "control/CQorMainCtrl.h"
#include "database/MasterDatabase.h"
#include "ide/Ide.h"
#include "platform/EventLoop.h"
#include "platform/qt/QtLoopDriver.h"
#include "ui/LiteTree.h"
#include "ui/panels/CQorFilterEdit.h"

#include "common/ScopedEnv.h"
#include "common/TempFolder.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Chooses the entry whose caption the test named, or none; keeps the captions shown.
class ChoosingMenu : public IPopupMenu {
public:
    ChoosingMenu(std::string choose, std::vector<std::string>& shown)
        : choose_(std::move(choose)), shown_(shown) {}
    // The position and window are ignored; a null return stands for a menu closed without a
    // choice.
    MenuItem* show(int, int, platform::WindowHandle) override { return find(items()); }

private:
    // The walk is depth first and stops at the first match, so shown_ holds every caption up to
    // and including the chosen one, submenu captions too, and none after it.
    MenuItem* find(const MenuEntryList& entries) {
        for (const MenuEntry& entry : entries) {
            shown_.push_back(entry.item->caption.str());
            // Only text entries can be chosen: a submenu whose caption matches is searched, never
            // returned.
            if (entry.item->kind() == MenuItem::Text && entry.item->caption == choose_)
                return entry.item;
            if (entry.item->kind() == MenuItem::SubMenu)
                if (MenuItem* inner = find(static_cast<SubMenuItem*>(entry.item)->entries))
                    return inner;
        }
        return nullptr;
    }
    std::string choose_;
    std::vector<std::string>& shown_;
};

class RecordingIde : public Ide {
public:
    std::vector<std::string> calls;
    std::vector<std::string> menuCaptions;
    // CreatePopupMenu empties this with std::exchange, so each assignment answers one menu and any
    // later menu chooses nothing.
    std::string choose; // the caption the next menu chooses
    bool oneItemPerSlice = false;

    // With oneItemPerSlice set, this returns false on every call.
    bool MayContinueSlice(uint32_t) override { return !oneItemPerSlice; }
    bool FocusEditor() override { return record("FocusEditor"); }
    bool InsertText(const StringX& text) override { return record("InsertText " + text.str()); }
    // A call with path /p/a.h, row 3 and column 0 is recorded as "ActivateFile /p/a.h 3 0".
    bool ActivateFile(const StringX& path, int32_t row, int32_t column) override {
        return record("ActivateFile " + path.str() + " " + std::to_string(row) + " " +
                      std::to_string(column));
    }
    void SetStatusText(const StringX& text) override { record("SetStatusText " + text.str()); }
    void AutoHidePanel() override { record("AutoHidePanel"); }
    void PrepareForReparseAll() override { record("PrepareForReparseAll"); }
    void ApplyKeybindings() override { record("ApplyKeybindings"); }
    std::unique_ptr<IPopupMenu> CreatePopupMenu(platform::WindowHandle) override {
        return std::make_unique<ChoosingMenu>(std::exchange(choose, std::string()), menuCaptions);
    }
    // Counts exact matches of the whole recorded string, arguments included.
    int count(const std::string& call) const {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }

private:
    // Returns true so that the overrides returning bool report success.
    bool record(std::string call) {
        calls.push_back(std::move(call));
        return true;
    }
};

class PanelFixture : public ::testing::Test {
protected:
    // Members are built in declaration order, so folder_ exists before the environment variables
    // point home and registry into it, and loop_ gets clock_ and driver_ gets loop_ after each is
    // built; the compiler and include folders are set to empty text.
    PanelFixture()
        : home_("QOR_HOME", (folder_.folder() + "home/").c_str()),
          registry_("QOR_REGISTRY_DIR", (folder_.folder() + "registry").c_str()),
          compiler_("QOR_COMPILER_FOLDER", ""), includes_("QOR_INCLUDE_FOLDERS", ""), loop_(clock_),
          driver_(loop_) {
        // Only the home folder is created; the registry folder is left to whatever reads that
        // variable.
        std::filesystem::create_directories(folder_.path() / "home");
    }

    // A panel with the recording adapter under `host`, shown at 420×640.
    void makePanel(CQorMainCtrl::Host host = CQorMainCtrl::Standalone) {
        panel_ = std::make_unique<CQorMainCtrl>(QorMainCtrlSettings{.watchFolders = false});
        auto ide = std::make_unique<RecordingIde>();
        // The panel owns the adapter once initIde takes it; this raw pointer stays valid only
        // while panel_ lives.
        ide_ = ide.get();
        ASSERT_TRUE(panel_->initIde(std::move(ide), host));
        panel_->setGeometry(100, 100, 420, 640);
        panel_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(panel_.get()));
        panel_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel_.get()));
        settle();
    }

    // Adds files as dropped on the panel and lets one slice parse them.
    void addFiles(std::initializer_list<std::pair<const char*, const char*>> files) {
        std::vector<std::string> paths;
        for (const auto& [name, text] : files)
            paths.push_back(folder_.write(name, text));
        panel_->addDroppedPaths(paths);
        // The clock is manual, so nothing timed runs until it is advanced; 100 ms lets work due
        // within that fire during settle.
        clock_.advance(100);
        settle();
    }

    void settle() {
        // Each round runs Qt's events, then the loop's pending work, and stops once the loop did
        // nothing and has nothing queued; the cap of 20 rounds keeps work that keeps posting more
        // from hanging the test.
        for (int round = 0; round < 20; ++round) {
            QApplication::processEvents();
            if (loop_.ProcessPending() == 0 && loop_.QueuedMessageCount() == 0)
                break;
        }
    }
    void type(CQorFilterEdit& edit, const char* text) {
        // Selecting all first makes the insert replace the whole filter text in one edit.
        edit.selectAll();
        edit.insert(text);
        settle();
    }
    int rows() { return panel_->tree().rows().rowCount(); }

    TempFolder folder_;
    ScopedEnv home_, registry_, compiler_, includes_;
    platform::ManualClock clock_;
    platform::EventLoop loop_;
    platform::QtLoopDriver driver_;
    std::unique_ptr<CQorMainCtrl> panel_;
    RecordingIde* ide_ = nullptr;
};

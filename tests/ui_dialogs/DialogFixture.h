// The dialogs' tests: a program folder with three library files, the
// application properties started on it, a master database on a manual clock
// with the standalone adapter, message boxes answered from a script and a
// popup menu that chooses by caption.
#pragma once

#include "common/ScopedEnv.h"
#include "common/TempFolder.h"
#include "database/MasterDatabase.h"
#include "ide/QorIde.h"
#include "options/AppProperties.h"
#include "platform/Clock.h"
#include "platform/EventLoop.h"
#include "platform/MessageBox.h"
#include "symbols/frontends/StandardFrontEnds.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The control of a dialog with the resource number `id` (its object name).
template <typename T> T& child(QWidget& parent, const char* id) {
    T* found = parent.findChild<T*>(id);
    if (!found)
        throw std::runtime_error(std::string("no control ") + id);
    return *found;
}

// Chooses the item whose caption is `choice` (none when empty) and records
// what it was offered.
class ScriptedMenu : public IPopupMenu {
public:
    ScriptedMenu(std::string choice, std::vector<std::string>& offered)
        : choice_(std::move(choice)), offered_(offered) {}
    MenuItem* show(int, int, platform::WindowHandle) override {
        MenuItem* chosen = nullptr;
        for (const MenuEntry& entry : items()) {
            offered_.push_back(entry.item->caption.str());
            if (entry.item->caption.str() == choice_)
                chosen = entry.item;
        }
        return chosen;
    }

private:
    std::string choice_;
    std::vector<std::string>& offered_;
};

class DialogFixture : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(home + "libraries");
        library("CrtLibrary.qorlib", "C Runtime");
        library("PosixLibrary.qorlib", "POSIX");
        library("StdCppLibrary.qorlib", "C++ Standard Library");
        ASSERT_TRUE(properties.Init());
        properties.GetGlobalOptions().SetGlobalLibraries({"CrtLibrary.qorlib", "Gone.qorlib"});
        master = std::make_unique<MasterDatabase>(properties, loop, standardFrontEnds(),
                                                  MasterDatabase::Options{.watchFolders = false});
        ASSERT_TRUE(master->create());
        master->setIde(&ide);
        ide.setPopupMenuFactory([this](platform::WindowHandle) {
            return std::make_unique<ScriptedMenu>(menuChoice, menuOffered);
        });
        previousBoxes =
            platform::SetMessageBoxHandler([this](platform::WindowHandle, std::string_view text,
                                                  std::string_view caption, unsigned type) {
                boxes.push_back(std::string(caption) + ": " + std::string(text) +
                                (type == platform::MB_YESNO ? " [Yes/No]" : ""));
                return answer;
            });
    }
    void TearDown() override {
        platform::SetMessageBoxHandler(previousBoxes);
        master->shutDown();
    }

    // A library file of the shipped kind, named `title`, with no files.
    void library(const std::string& file, const std::string& title) {
        tmp.write("program/libraries/" + file,
                  "<QorLibrary ver=\"0.1\"><MasterFolder name=\"" + title + "\"/></QorLibrary>\n");
    }
    std::string librariesFolder() const {
        return std::string(properties.GetGlobalLibrariesFolder().view());
    }

    TempFolder tmp;
    std::string home = tmp.folder() + "program/";
    ScopedEnv qorHome{"QOR_HOME", home};
    ScopedEnv registry{"QOR_REGISTRY_DIR", tmp.folder() + "registry"};
    AppProperties properties;
    platform::ManualClock clock;
    platform::EventLoop loop{clock};
    QorIde ide;
    std::unique_ptr<MasterDatabase> master;

    std::string menuChoice;
    std::vector<std::string> menuOffered;
    int answer = platform::IDNO;
    std::vector<std::string> boxes;
    platform::MessageBoxHandler previousBoxes;
};

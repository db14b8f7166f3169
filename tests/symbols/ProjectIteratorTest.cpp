/*
 * Tests the iterators that walk a project's files, either from a flat list or from one folder, and
 * the iterators that walk a tree of folders, with and without a name filter. variants() builds
 * each of the four file iterator kinds over the same Files object, so every case runs against all
 * four, and walk drives first, isDone, next and current. The cases show the filter rules: the
 * filter ignores case and without '*' must begin the name; with '*' it may match inside; the name
 * includes the extension but not the directory. The folder tests build a small tree and compare
 * walking one level with walking depth first.
 */
#include "symbols/FilterFinder.h"
#include "symbols/ProjectFile.h"
#include "symbols/ProjectFileIterator.h"
#include "symbols/ProjectFolder.h"
#include "symbols/ProjectFolderIterator.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Restarts with first(), so any earlier position or walk has no effect on the result. It returns
// bare file names without their directories.
std::vector<std::string> walk(ProjectFileIterator& it) {
    std::vector<std::string> out;
    for (it.first(); !it.isDone(); it.next())
        out.push_back(it.current()->info().GetFileName().str());
    return out;
}

// The folder counterpart collects folder names in walk order.
std::vector<std::string> walk(ProjectFolderIterator& it) {
    std::vector<std::string> out;
    for (it.first(); !it.isDone(); it.next())
        out.push_back(it.current()->name().str());
    return out;
}

// The same files as a flat collection and as the files of one folder, in
// the order given (the folder does not sort).
struct Files {
    std::vector<std::unique_ptr<ProjectFile>> owned;
    std::vector<ProjectFile*> flat;
    // With sortFiles off, the folder keeps the order in which files were added, so the folder and
    // flat variants give the same sequence.
    ProjectFolder folder{"Source Files", FolderKind::Group, nullptr, {.sortFiles = false}};

    // Each ProjectFile is owned once by owned. Both flat and folder hold raw pointers to it, so a
    // Files object has to outlive every iterator made from it.
    explicit Files(std::initializer_list<const char*> paths) {
        for (const char* p : paths) {
            owned.push_back(std::make_unique<ProjectFile>(p, ProjectFileType::NotParsed));
            flat.push_back(owned.back().get());
            folder.addFile(owned.back().get());
        }
    }
};

using FileIteratorMaker = std::function<std::unique_ptr<ProjectFileIterator>(const Files&)>;

struct Variant {
    const char* name;
    FileIteratorMaker make;
    // False for the variants that ignore applyFilter; the cases then expect the full list from
    // them.
    bool filters;
};

const std::vector<Variant>& variants() {
    static const std::vector<Variant> v{
        {"FlatAll",
         [](const Files& f) { return std::make_unique<ProjectFileIterator_FlatAll>(f.flat); },
         false},
        {"FolderAll",
         [](const Files& f) { return std::make_unique<ProjectFileIterator_FolderAll>(f.folder); },
         false},
        {"FlatFilter",
         [](const Files& f) { return std::make_unique<ProjectFileIterator_FlatFilter>(f.flat); },
         true},
        {"FolderFilter",
         [](const Files& f) {
             return std::make_unique<ProjectFileIterator_FolderFilter>(f.folder);
         },
         true},
    };
    return v;
}

TEST(ProjectFileIterator, FilterOnNameWithExtensionInSourceOrder) {
    Files files{"/p/main.cpp", "/p/inc/MainFrm.h", "/p/View.h", "/q/DocView.cpp"};
    const std::vector<std::string> all{"main.cpp", "MainFrm.h", "View.h", "DocView.cpp"};
    struct Case {
        const char* filter;
        std::vector<std::string> expected;
    } cases[] = {
        {"", all},
        {"main", {"main.cpp", "MainFrm.h"}},
        {"*view", {"View.h", "DocView.cpp"}},
        {"view", {"View.h"}},
        {"frm", {}}, // anchored: must begin the name
        {"inc", {}}, // the directory is not part of the name
        {"*main frm", {"MainFrm.h"}},
        {"*cpp", {"main.cpp", "DocView.cpp"}}, // the extension is part of the name
        {"zzz", {}},
    };
    for (const Variant& v : variants()) {
        for (const Case& c : cases) {
            auto it = v.make(files);
            it->applyFilter(FilterFinder(c.filter));
            // "main" matches main.cpp and MainFrm.h because case is ignored. "view" misses
            // DocView.cpp because it does not begin the name, and "*view" finds it.
            const auto& expected = v.filters ? c.expected : all;
            EXPECT_EQ(walk(*it), expected) << v.name << " filter \"" << c.filter << "\"";
            // count gives the number of files that pass the filter, the same as the length of the
            // walk.
            EXPECT_EQ(it->count(), static_cast<int>(expected.size())) << v.name << " " << c.filter;
        }
    }
}

TEST(ProjectFileIterator, WalkingWithoutFilterWalksEverything) {
    Files files{"/p/a.cpp", "/p/b.h", "/p/c.cs"};
    for (const Variant& v : variants()) {
        auto viaFirst = v.make(files);
        EXPECT_EQ(walk(*viaFirst), (std::vector<std::string>{"a.cpp", "b.h", "c.cs"})) << v.name;

        auto viaSetPosition = v.make(files);
        // setPosition works without a prior first() and lands on index 1.
        viaSetPosition->setPosition(1);
        ASSERT_FALSE(viaSetPosition->isDone()) << v.name;
        EXPECT_EQ(viaSetPosition->current()->info().GetFileName().str(), "b.h") << v.name;

        auto viaCount = v.make(files);
        EXPECT_EQ(viaCount->count(), 3) << v.name;
    }
}

TEST(ProjectFileIterator, SetPositionCountsFromTheStartAndStopsAtTheEnd) {
    Files files{"/p/a.cpp", "/p/b.h", "/p/c.cs"};
    struct Case {
        int n;
        const char* expected; // null: done
    } cases[] = {{0, "a.cpp"}, {2, "c.cs"}, {3, nullptr}, {1000, nullptr}, {-1, "a.cpp"}};
    for (const Variant& v : variants()) {
        auto it = v.make(files);
        for (const Case& c : cases) {
            it->next(); // setPosition must not depend on where the iterator was
            it->setPosition(c.n);
            if (!c.expected) {
                EXPECT_TRUE(it->isDone()) << v.name << " " << c.n;
                continue;
            }
            ASSERT_FALSE(it->isDone()) << v.name << " " << c.n;
            EXPECT_EQ(it->current()->info().GetFileName().str(), c.expected)
                << v.name << " " << c.n;
        }
    }
}

TEST(ProjectFileIterator, ApplyingAFilterReplacesTheLastOneAndRestarts) {
    Files files{"/p/Alpha.cpp", "/p/Beta.cpp", "/p/AlphaBeta.h"};
    ProjectFileIterator_FlatFilter it(files.flat);
    it.applyFilter(FilterFinder("alpha"));
    it.first();
    it.next();
    // The new filter replaces "alpha" rather than adding to it, and it restarts the walk at its
    // first match. "*beta" matches Beta.cpp and AlphaBeta.h.
    it.applyFilter(FilterFinder("*beta"));
    ASSERT_FALSE(it.isDone());
    EXPECT_EQ(it.current()->info().GetFileName().str(), "Beta.cpp");
    EXPECT_EQ(walk(it), (std::vector<std::string>{"Beta.cpp", "AlphaBeta.h"}));
    // A filter applied explicitly is kept by later walks.
    it.setPosition(0);
    // Moving with setPosition keeps the filter that was applied, so count still gives 2.
    EXPECT_EQ(it.count(), 2);
}

TEST(ProjectFileIterator, EmptySourcesAreDoneAtOnce) {
    Files files{};
    for (const Variant& v : variants()) {
        // An empty source must be done at once both unfiltered and with a filter that could match
        // something.
        for (const char* filter : {"", "a"}) {
            auto it = v.make(files);
            if (*filter)
                it->applyFilter(FilterFinder(filter));
            it->first();
            EXPECT_TRUE(it->isDone()) << v.name;
            EXPECT_EQ(it->count(), 0) << v.name;
            it->setPosition(0);
            EXPECT_TRUE(it->isDone()) << v.name;
        }
    }
}

TEST(ProjectFileIterator, NullIsAlwaysDone) {
    ProjectFileIterator_Null it;
    it.applyFilter(FilterFinder(""));
    it.first();
    EXPECT_TRUE(it.isDone());
    it.setPosition(0);
    EXPECT_TRUE(it.isDone());
    EXPECT_EQ(it.count(), 0);
}

TEST(ProjectFileIterator, UnfilteredVariantsSeeFilesAddedAfterConstruction) {
    Files files{"/p/a.cpp"};
    ProjectFile added("/p/b.cpp", 0);
    ProjectFileIterator_FlatAll flat(files.flat);
    ProjectFileIterator_FolderAll folder(files.folder);
    // Files are added after the iterators were built. The unfiltered variants read their source
    // when they walk, so both of them list b.cpp.
    files.flat.push_back(&added);
    files.folder.addFile(&added);
    EXPECT_EQ(walk(flat), (std::vector<std::string>{"a.cpp", "b.cpp"}));
    EXPECT_EQ(walk(folder), (std::vector<std::string>{"a.cpp", "b.cpp"}));
}

// root
//   Source Files
//     Generated
//   Header Files
//   Resources
//     Icons
//       Large Icons
struct Tree {
    ProjectFolder root{"", FolderKind::Group, nullptr, {.sortFiles = false}};
    ProjectFolder* add(ProjectFolder& parent, const char* name) {
        // The parent is given the new folder with ownsSubfolders at its default, and nothing in
        // Tree deletes it.
        auto* f = new ProjectFolder(name, FolderKind::Group, nullptr, {.sortFiles = false});
        parent.addSubfolder(f);
        return f;
    }
    Tree() {
        ProjectFolder* source = add(root, "Source Files");
        add(*source, "Generated");
        add(root, "Header Files");
        ProjectFolder* icons = add(*add(root, "Resources"), "Icons");
        add(*icons, "Large Icons");
    }
};

TEST(ProjectFolderIterator, FolderVariantsListOneLevel) {
    Tree tree;
    struct Case {
        const char* filter;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {"Source Files", "Header Files", "Resources"}},
        {"*files", {"Source Files", "Header Files"}},
        {"res", {"Resources"}},
        {"Icons", {}}, // deeper than one level
    };
    for (const Case& c : cases) {
        // FolderFilter looks only at the root's direct subfolders, so "Icons", which sits one
        // level deeper, finds nothing.
        ProjectFolderIterator_FolderFilter it(tree.root, FilterFinder(c.filter));
        EXPECT_EQ(walk(it), c.expected) << c.filter;
        EXPECT_EQ(it.count(), static_cast<int>(c.expected.size())) << c.filter;
    }
    ProjectFolderIterator_FolderAll all(tree.root);
    EXPECT_EQ(walk(all), cases[0].expected);
    EXPECT_EQ(all.count(), 3);
}

TEST(ProjectFolderIterator, FlatFilterWalksDepthFirstBelowTheRoot) {
    Tree tree;
    struct Case {
        const char* filter;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {"Source Files", "Generated", "Header Files", "Resources", "Icons", "Large Icons"}},
        {"*icons", {"Icons", "Large Icons"}},
        {"*files", {"Source Files", "Header Files"}},
        {"g", {"Generated"}},
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        // FlatFilter visits each folder before its children and leaves out the root. "g" matches
        // only Generated because the other names do not begin with g.
        ProjectFolderIterator_FlatFilter it(tree.root, FilterFinder(c.filter));
        EXPECT_EQ(walk(it), c.expected) << c.filter;
        EXPECT_EQ(it.count(), static_cast<int>(c.expected.size())) << c.filter;
    }
}

TEST(ProjectFolderIterator, EmptyFoldersAndPositions) {
    ProjectFolder lone("Lone", FolderKind::Group, nullptr, {.sortFiles = false});
    ProjectFolderIterator_FolderAll all(lone);
    ProjectFolderIterator_FolderFilter folder(lone, FilterFinder(""));
    ProjectFolderIterator_FlatFilter flat(lone, FilterFinder(""));
    for (ProjectFolderIterator* it :
         std::initializer_list<ProjectFolderIterator*>{&all, &folder, &flat}) {
        it->first();
        EXPECT_TRUE(it->isDone());
        EXPECT_EQ(it->count(), 0);
    }

    Tree tree;
    ProjectFolderIterator_FlatFilter it(tree.root, FilterFinder(""));
    // In depth-first order Source Files is 0, Generated 1, Header Files 2, Resources 3 and Icons
    // 4. Position 6 is one past the six folders.
    it.setPosition(4);
    ASSERT_FALSE(it.isDone());
    EXPECT_EQ(it.current()->name().str(), "Icons");
    it.setPosition(6);
    EXPECT_TRUE(it.isDone());
}

TEST(ProjectFolderIterator, FlatFilterSkipsParentlessFoldersAndEndsOnCycles) {
    // Folders that do not own their subfolders leave their parent unset
    // unless the creator sets it.
    ProjectFolder top("top", FolderKind::Group, nullptr,
                      {.ownsSubfolders = false, .sortFiles = false});
    ProjectFolder a("a", FolderKind::Group, nullptr, {.ownsSubfolders = false, .sortFiles = false});
    ProjectFolder b("b", FolderKind::Group, nullptr, {.ownsSubfolders = false, .sortFiles = false});
    ProjectFolder orphan("orphan", FolderKind::Group, nullptr,
                         {.ownsSubfolders = false, .sortFiles = false});
    top.addSubfolder(&a);
    a.setParent(&top);
    a.addSubfolder(&b);
    b.setParent(&a);
    b.addSubfolder(&a); // a malformed tree: b lists its own parent
    top.addSubfolder(&orphan);
    // b also lists the root, which gives a second cycle on top of a.
    b.addSubfolder(&top);

    ProjectFolderIterator_FlatFilter it(top, FilterFinder(""));
    // The orphan has no parent set and is skipped. Reaching a and top again from b ends the walk
    // instead of looping, so each of a and b appears once.
    EXPECT_EQ(walk(it), (std::vector<std::string>{"a", "b"}));
}

} // namespace

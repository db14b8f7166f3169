// ClassMemberList: the members of one class, filtered and sorted for the
// browser, optionally each declaration paired with its body.
//
//   ClassMemberList list(db, db.indexes().allSymbols.page(), *file, classOffset,
//                        ClassMemberList::modeFromOption("Alpha"), true);
//   list.fill(FilterFinder("get"));
//   for (const auto& m : list.members()) ... m.member, m.body (when found)
#pragma once

#include "symbols/index/GlobalIndexPage.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class FilterFinder;
class LocalSymbol;
class ProjectFile;
class ProjectFileDatabase;

class ClassMemberList {
public:
    enum SortMode : int { ByAccess = 0, Alphabetical = 1, DeclarationOrder = 2 };
    // "Access" 0, "Alpha" 1, "DeclOrder" 2, anything else 0.
    static int modeFromOption(std::string_view option);

    struct Member {
        std::unique_ptr<LocalSymbol> member;
        std::optional<GlobalIndexEntry> body; // for a declaration, when asked for
    };

    ClassMemberList(const ProjectFileDatabase& db, const GlobalIndexPage& allSymbols,
                    const ProjectFile& file, int32_t classOffset, int mode, bool withBodies);

    void fill(const FilterFinder& finder);
    const std::vector<Member>& members() const { return members_; }

private:
    const ProjectFileDatabase& db_;
    const GlobalIndexPage& allSymbols_;
    const ProjectFile& file_;
    int32_t classOffset_;
    int mode_;
    bool withBodies_;
    std::vector<Member> members_;
};

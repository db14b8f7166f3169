// Name resolution over one index page: what a base-class name or a scope
// refers to, and which declaration goes with a function body.
//
//   SymbolResolver r(files, indexes.types.page());
//   auto hit = r.resolve(file, QualifiedNameSplit::split("N" "\x86" "B"),
//                        {"App", "View"}, 40);
//   // tries App::View::N::B, App::N::B, N::B, then the using directives
//   // of `file` above line 40
#pragma once

#include "symbols/FilterFinder.h"
#include "symbols/index/GlobalIndexPage.h"

#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

class LocalSymbol;
class ProjectFile;
class ProjectFileDatabase;

class SymbolResolver {
public:
    // Borrows both; neither, nor the files' symbol tables, may change while
    // the resolver lives (it keeps each file's using directives once read).
    SymbolResolver(const ProjectFileDatabase& files, const GlobalIndexPage& page)
        : files_(files), page_(page) {}

    // The first entry named exactly `name` (case-sensitive) with exactly `scope`.
    std::optional<GlobalIndexEntry> findExact(std::string_view name, std::string_view scope) const;
    // The first entry named exactly `name` of a class-like kind.
    std::optional<GlobalIndexEntry> findClass(std::string_view name) const;
    // `name` as seen from inside the scope `context` of `file`, before `line`
    // (0: no using directives are consulted).
    std::optional<GlobalIndexEntry> resolve(const ProjectFile& file, const QualifiedNameSplit& name,
                                            const std::vector<StringX>& context,
                                            uint32_t line) const;

    // For a body (kind 12) its declaration, for a declaration (13) its body,
    // searched in `allSymbols`; a body defined outside its class falls back
    // to its class in `topLevelTypes`. `function` must come from `file`.
    static std::optional<GlobalIndexEntry> findCounterpart(const ProjectFileDatabase& files,
                                                           const GlobalIndexPage& allSymbols,
                                                           const GlobalIndexPage& topLevelTypes,
                                                           const LocalSymbol& function,
                                                           const ProjectFile& file);
    // The strict definition lookup: the body of a declaration with the same
    // name, scope and signature (FunctionSignature.h), the one nearest `file`
    // when there are several; none when bodies match only in name and scope.
    // Navigation and body generation both decide "defined" with it.
    static std::optional<GlobalIndexEntry> findBody(const ProjectFileDatabase& files,
                                                    const GlobalIndexPage& allSymbols,
                                                    const LocalSymbol& declaration,
                                                    const ProjectFile& file);

private:
    struct UsingDirective {
        uint32_t line;
        std::string_view name; // in the file's symbol table
    };
    // The using directives of `file` in table (line) order, read once: a
    // file of many classes is not read again for each base name.
    const std::vector<UsingDirective>& usingsOf(const ProjectFile& file) const;

    const ProjectFileDatabase& files_;
    const GlobalIndexPage& page_;
    mutable std::unordered_map<const ProjectFile*, std::vector<UsingDirective>> usings_;
};

// Small symbol tables for index tests, built in one call:
//
//   IndexFixture f;
//   int a = f.addFile({{18, "", "WndProc"}, {3, "N", "CWnd"}});
//   f.index(page);                 // every file's symbols into `page`
//   f.names(result)                // "CWnd|WndProc": names in page order
#pragma once

#include "symbols/LocalSymbolDatabase.h"
#include "symbols/index/GlobalIndexPage.h"
#include "symbols/index/SymbolTableLookup.h"
#include "symbols/model/LocalSymbolContainer.h"
#include "symbols/model/LocalSymbol_ClassBase.h"
#include "symbols/model/SimpleTypeLocalSymbol.h"

#include <memory>
#include <string>
#include <vector>

// One symbol handed to addFile: kind is compared against LocalSymbolKind values, scope is written
// with "::" and name is the bare name, so a test can write {3, "N", "CWnd"} for a class CWnd in
// scope N.
struct FixtureSymbol {
    int kind;
    std::string scope; // parts joined by "::" here, stored with 0x86
    std::string name;
};

// Copies the scope byte by byte, turning each "::" pair into the single byte 0x86 and skipping its
// second colon through the extra ++i: "A::B" becomes 'A', 0x86, 'B'. A lone or trailing ':' has no
// partner and is copied as it is; an empty scope gives an empty string.
inline std::string encodeScope(std::string scope) {
    std::string out;
    for (size_t i = 0; i < scope.size(); ++i) {
        if (scope.compare(i, 2, "::") == 0) {
            out += '\x86';
            ++i;
        } else {
            out += scope[i];
        }
    }
    return out;
}

// The fixture is also the lookup the page reads records through, so a page filled by index() must
// be read back with this same fixture.
class IndexFixture : public SymbolTableLookup {
public:
    const LocalSymbolDatabase* symbolTableOf(int32_t id) const override {
        // An id is a position in files_; a negative or too large id gives null.
        return id >= 0 && size_t(id) < files_.size() ? files_[size_t(id)].db.get() : nullptr;
    }

    // Builds one file from the list and returns its id, the position it takes in files_: the first
    // file is 0, the next 1, and so on.
    int addFile(const std::vector<FixtureSymbol>& symbols) {
        File f;
        f.db = std::make_unique<LocalSymbolDatabase>();
        f.container = std::make_unique<LocalSymbolContainer>(false);
        for (const FixtureSymbol& s : symbols) {
            std::string scope = encodeScope(s.scope);
            // Class-like kinds get a class symbol, Var gets a variable typed "int", and every
            // other kind gets a plain LocalSymbol.
            if (LocalSymbolKind::isClassLike(s.kind))
                f.container->add(std::make_unique<LocalSymbol_ClassBase>(s.kind, scope, s.name,
                                                                         nullptr, 1, 0, "", ""));
            else if (s.kind == LocalSymbolKind::Var)
                f.container->add(
                    std::make_unique<LocalSymbol_Var>(scope, s.name, nullptr, "int", 1, 0));
            else // the common part only: enough for the index, which reads no more
                f.container->add(
                    std::make_unique<LocalSymbol>(s.kind, scope, s.name, nullptr, 1, 0));
        }
        // Stored only after every symbol is added, so the table holds the whole list; the
        // container is kept as well, because index() walks its symbols.
        f.db->store(*f.container);
        files_.push_back(std::move(f));
        return int(files_.size() - 1);
    }

    // Adds the files in id order between one beginUpdate and endUpdate; with only >= 0 just that
    // file is added, and an only that matches no id leaves the page empty.
    void index(GlobalIndexPage& page, int only = -1) const {
        page.beginUpdate();
        for (size_t id = 0; id < files_.size(); ++id)
            if (only < 0 || int(id) == only)
                for (const auto& s : *files_[id].container)
                    page.add(*s, int32_t(id), *this);
        page.endUpdate();
    }

    // Names of the page's name entries (with "scope::" when scoped), "|"-joined.
    std::string names(const GlobalIndexPage& page) const {
        std::string out;
        for (const GlobalIndexEntry& e : page.names().entries()) {
            // The key is read through this fixture's tables, so the entry's fileId must be one of
            // its files.
            GlobalIndexSortKey k = GlobalIndexPage::keyOf(e, *this);
            if (!out.empty())
                out += "|";
            // Undoes encodeScope: each 0x86 becomes "::" again, so scope "N" and name "CWnd" print
            // as "N::CWnd".
            for (char c : k.scope)
                out += c == '\x86' ? std::string("::") : std::string(1, c);
            if (!k.scope.empty())
                out += "::";
            out += k.name;
        }
        return out;
    }

private:
    // One file: its stored symbol table, which the page reads through symbolTableOf, and the
    // container, which index() walks.
    struct File {
        std::unique_ptr<LocalSymbolDatabase> db;
        std::unique_ptr<LocalSymbolContainer> container;
    };
    std::vector<File> files_;
};

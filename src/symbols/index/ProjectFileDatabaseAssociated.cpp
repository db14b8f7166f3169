// Associated files: the files that share a class with a file (its own
// classes and the classes its scopes name), then its header or source
// partner. Each file caches its list until a change could alter it.
#include "symbols/index/ProjectFileDatabase.h"

#include "core/EventLog.h"
#include "symbols/index/SymbolResolver.h"
#include "symbols/model/EncodedText.h"
#include "symbols/model/LocalSymbolContainer.h"

#include <algorithm>
#include <set>

// Only the files in projectFiles_ are walked. The flag is set again by getAssociatedFiles each
// time it caches a list, so repeated invalidations with nothing cached in between skip the loop.
void ProjectFileDatabase::invalidateAllAssociated() {
    if (!anyAssociatedValid_)
        return; // nothing cached since the last invalidation
    for (ProjectFile* f : projectFiles_)
        f->invalidateAssociated();
    anyAssociatedValid_ = false;
}

// Builds the file's (name, scope) class pairs, sorted by name. Its own class records come first,
// deduplicated by name alone, so a second class of the same name in another scope is dropped. Then
// each scope the file names is split at the last separator and looked up exactly in the types
// index. For example, "Outer<sep>Inner" becomes name "Inner" in scope "Outer", and a scope with no
// separator gets an empty outer scope.
void ProjectFileDatabase::classSet(const ProjectFile& file,
                                   std::vector<std::pair<StringX, StringX>>& out) const {
    out.clear();
    auto present = [&out](std::string_view name, std::string_view scope) {
        for (const auto& c : out)
            if (c.first.view() == name && c.second.view() == scope)
                return true;
        return false;
    };
    auto presentName = [&out](std::string_view name) {
        for (const auto& c : out)
            if (c.first.view() == name)
                return true;
        return false;
    };
    for (int32_t offset : file.classOffsets()) {
        RecordKey k = RecordKey::read(file.symbols().symbolTable(), offset);
        // A negative kind marks a record that is not a usable class and is skipped.
        if (k.kind < 0 || presentName(k.name))
            continue;
        out.emplace_back(StringX(k.name), StringX(k.scope));
    }
    SymbolResolver types(*this, indexes_.types.page());
    for (size_t i = 0; i < file.scopeCount(); ++i) {
        std::string_view scope = file.scopeAt(i);
        size_t cut = scope.rfind(EncodedText::kScopeSeparator);
        std::string_view last = cut == std::string_view::npos ? scope : scope.substr(cut + 1);
        std::string_view outer =
            cut == std::string_view::npos ? std::string_view() : scope.substr(0, cut);
        if (present(last, outer))
            continue;
        // A scope that no indexed type matches adds nothing. A match adds the key read from the
        // record itself, taken from the file that owns it.
        if (auto found = types.findExact(last, outer)) {
            RecordKey k = RecordKey::read(fileById(found->fileId)->symbols().symbolTable(),
                                          found->recordOffset);
            out.emplace_back(StringX(k.name), StringX(k.scope));
        }
    }
    // Ordering uses the name only. std::sort is not stable, so pairs with equal names come out in
    // no fixed order.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return LocalSymbolContainer::compareNames(a.first, b.first) < 0;
    });
}

// Returns a copy of the cached list when there is one. A file missing from projectFiles_ gets an
// empty list and caches nothing, so it is searched again on every call. Otherwise the other files
// are visited once each, starting just after `file` and wrapping around. A file is listed when any
// of its class pairs equals one of `file`'s own pairs.
void ProjectFileDatabase::getAssociatedFiles(ProjectFile* file, std::vector<int32_t>& out,
                                             unsigned limit) {
    out.clear();
    if (file->associatedValid) {
        QOR_LOG(LogLevel::Debug,
                std::string("getAssociatedFiles from CACHE: ") + file->info().GetFileName().str());
        out = file->associatedIds;
        return;
    }
    QOR_LOG(LogLevel::Debug,
            std::string("getAssociatedFiles from ALGORITHM: ") + file->info().GetFileName().str());
    auto self = std::find(projectFiles_.begin(), projectFiles_.end(), file);
    if (self == projectFiles_.end())
        return;
    std::vector<std::pair<StringX, StringX>> own, other;
    classSet(*file, own);
    std::set<std::pair<std::string, std::string>> ownKeys;
    for (const auto& c : own)
        ownKeys.emplace(c.first.str(), c.second.str());
    std::vector<int32_t> partners;
    const size_t n = projectFiles_.size();
    const size_t start = size_t(self - projectFiles_.begin());
    bool stopped = false;
    for (size_t step = 1; step < n; ++step) {
        ProjectFile* f = projectFiles_[(start + step) % n];
        // The limit is checked before each file. The list therefore stops at limit + 1 entries:
        // with a limit of 0, the first match makes the size 1 and the next step stops.
        if (out.size() > limit) {
            stopped = true;
            break;
        }
        classSet(*f, other);
        for (const auto& c : other)
            if (ownKeys.count({c.first.str(), c.second.str()})) {
                out.push_back(f->id());
                break;
            }
        // A partner has the same base name and folder, compared without case, such as a header and
        // its source beside it.
        if (compareNoCase(f->info().GetBaseName(), file->info().GetBaseName()) == 0 &&
            compareNoCase(f->info().GetFolder(), file->info().GetFolder()) == 0)
            partners.push_back(f->id());
    }
    // Partners are added only after a full walk, and only those not already listed through a
    // shared class. A stopped walk drops them all.
    if (!stopped)
        for (int32_t id : partners)
            if (std::find(out.begin(), out.end(), id) == out.end())
                out.push_back(id);
    // The list is cached even when the walk was cut short. It stays until invalidateAllAssociated.
    file->associatedIds = out;
    file->associatedValid = true;
    anyAssociatedValid_ = true;
}

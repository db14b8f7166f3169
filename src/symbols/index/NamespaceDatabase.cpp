/*
 * Keeps a tree of namespaces under a "(Global)" root, with each child list sorted by compareNames,
 * plus all_, a flat list of every non-root namespace sorted by display name. An update runs
 * removeFile(id) or beginFile(id), then addNamespace and the add*Type calls tagged with
 * currentFileId_, then finish(). finish() closes every type page's update and prunes namespaces
 * that have no files and no children. Deferred files are replayed through the loader by settle(),
 * which the readers and the mutators call first.
 */
#include "symbols/index/NamespaceDatabase.h"

#include "symbols/FilterFinder.h"
#include "symbols/model/LocalSymbolContainer.h"

#include <algorithm>

namespace {

bool byteLess(std::string_view a, std::string_view b) {
    return LocalSymbolContainer::compareNames(a, b) < 0;
}

} // namespace

// Children of the root take just their name, and deeper ones prefix the parent's display name. So
// root, then A, then B gives "A" and "A.B".
NamespaceSymbol::NamespaceSymbol(std::string_view name, NamespaceSymbol* parent)
    : name_(name), parent_(parent), types_({.capacity = 32, .growBy = 64}) {
    if (parent_ && parent_->parent_) {
        displayName_ = parent_->displayName_;
        displayName_ += ".";
    }
    displayName_ += name;
}

NamespaceSymbol* NamespaceSymbol::findChild(std::string_view name) const {
    auto at = std::lower_bound(children_.begin(), children_.end(), name,
                               [](const std::unique_ptr<NamespaceSymbol>& c, std::string_view n) {
                                   return byteLess(c->name_, n);
                               });
    return (at != children_.end() && (*at)->name_.view() == name) ? at->get() : nullptr;
}

NamespaceDatabase::NamespaceDatabase()
    : root_(std::make_unique<NamespaceSymbol>("(Global)", nullptr)) {}

void NamespaceDatabase::forEach(NamespaceSymbol& ns, const auto& visit) {
    visit(ns);
    for (auto& child : ns.children_)
        forEach(*child, visit);
}

std::vector<std::string_view> NamespaceDatabase::partsOf(const LocalSymbol& symbol) {
    std::vector<std::string_view> parts;
    int n = symbol.scopePartCount();
    for (int i = 0; i < n; ++i)
        parts.push_back(symbol.scopePart(i));
    return parts;
}

// Each call replaces loader_, so the loader passed last serves every queued file.
void NamespaceDatabase::defer(int32_t fileId, DeferredLoader loader) {
    deferred_.push_back(fileId);
    loader_ = std::move(loader);
}

void NamespaceDatabase::addDeferred() {
    // In the order they were deferred, as if each had been added then; the
    // file being updated meanwhile stays the current one.
    const std::vector<int32_t> files = std::move(deferred_);
    deferred_.clear();
    // finish() zeroes currentFileId_, so the id of a file the caller is updating is saved here and
    // restored after.
    const int32_t current = currentFileId_;
    for (int32_t id : files)
        loader_(*this, id);
    finish();
    currentFileId_ = current;
}

void NamespaceDatabase::removeFile(int32_t fileId) {
    // Deferred files, possibly this one among them, are added first, so the removal also clears
    // anything they record for it.
    settle();
    currentFileId_ = fileId;
    forEach(*root_, [fileId](NamespaceSymbol& ns) {
        std::erase(ns.fileIds_, fileId);
        ns.types_.removeFile(fileId);
        ns.types_.beginUpdate();
    });
}

void NamespaceDatabase::addNamespace(const LocalSymbol& symbol) {
    settle();
    NamespaceSymbol* at = root_.get();
    for (std::string_view part : partsOf(symbol)) {
        NamespaceSymbol* child = at->findChild(part);
        if (!child) {
            auto made = std::make_unique<NamespaceSymbol>(part, at);
            child = made.get();
            auto pos = std::lower_bound(at->children_.begin(), at->children_.end(), part,
                                        [](const std::unique_ptr<NamespaceSymbol>& c,
                                           std::string_view n) { return byteLess(c->name_, n); });
            at->children_.insert(pos, std::move(made));
            // upper_bound puts a new namespace after any with an equal display name, which keeps
            // all_ sorted.
            auto allPos = std::upper_bound(all_.begin(), all_.end(), child,
                                           [](const NamespaceSymbol* a, const NamespaceSymbol* b) {
                                               return byteLess(a->displayName_, b->displayName_);
                                           });
            all_.insert(allPos, child);
        }
        at = child;
    }
    // Only the innermost namespace records the file, and only once. Intermediate namespaces
    // created on the way live because they have a child, and empty parts leave the root, which
    // records nothing.
    if (at != root_.get() &&
        std::find(at->fileIds_.begin(), at->fileIds_.end(), currentFileId_) == at->fileIds_.end())
        at->fileIds_.push_back(currentFileId_);
}

void NamespaceDatabase::addGlobalType(const LocalSymbol& type, const SymbolTableLookup& files) {
    settle();
    root_->types_.beginUpdate();
    root_->types_.add(type, currentFileId_, files);
}

bool NamespaceDatabase::addTypeInNamespace(const LocalSymbol& type, const LocalSymbol& ns,
                                           const SymbolTableLookup& files) {
    // find() settles the deferred files. An empty scope resolves to the root, which is refused
    // like an unknown namespace.
    NamespaceSymbol* found = find(partsOf(ns));
    if (!found || found == root_.get())
        return false;
    found->types_.beginUpdate();
    found->types_.add(type, currentFileId_, files);
    return true;
}

void NamespaceDatabase::finish() {
    forEach(*root_, [](NamespaceSymbol& ns) { ns.types_.endUpdate(); });
    // Loops until a pass deletes nothing. A node is checked while its parent is visited, before
    // its own last child goes. So an undeclared A holding only an undeclared A.B takes one pass to
    // drop B, one to drop A and one to find nothing.
    bool deleted = true;
    while (deleted) {
        deleted = false;
        forEach(*root_, [&](NamespaceSymbol& ns) {
            auto& kids = ns.children_;
            for (size_t i = 0; i < kids.size();) {
                NamespaceSymbol* k = kids[i].get();
                if (k->fileIds_.empty() && k->children_.empty()) {
                    // Removed from all_ before the erase destroys the node, so all_ keeps no
                    // dangling pointer.
                    std::erase(all_, k);
                    kids.erase(kids.begin() + long(i));
                    deleted = true;
                } else {
                    ++i;
                }
            }
        });
    }
    currentFileId_ = 0;
}

// Queued deferred files are discarded without running the loader, and loader_ itself stays set.
void NamespaceDatabase::clear() {
    // Emptied in place: the panel's namespace sections keep the root.
    deferred_.clear();
    all_.clear();
    root_->children_.clear();
    root_->fileIds_.clear();
    root_->types_.clear();
    currentFileId_ = 0;
}

NamespaceSymbol* NamespaceDatabase::find(const std::vector<std::string_view>& parts) const {
    settle();
    NamespaceSymbol* at = root_.get();
    for (std::string_view part : parts) {
        at = at->findChild(part);
        if (!at)
            return nullptr;
    }
    return at;
}

ChildNamespacesIterator_FlatFilter::ChildNamespacesIterator_FlatFilter(const NamespaceDatabase& db,
                                                                       const FilterFinder& finder) {
    found_.reserve(100);
    StringX qualified;
    // allNamespaces() settles deferred files first, and the matches keep its display-name order.
    for (const NamespaceSymbol* ns : db.allNamespaces()) {
        qualified = ns->displayName();
        if (finder.match(qualified, FilterMatchMode::Qualified))
            found_.push_back(ns);
    }
}

/*
 * Builds the class inheritance tree from the global type index. rebuild reads every class-like
 * record the index lists, makes one ClassReference per name and scope, and links it to each base,
 * resolved through SymbolResolver or otherwise taken as written. Classes without bases hang under
 * the root, and classes no path from the root reaches (those on base cycles) get one entry
 * attached by attachCycles; all derived lists are then sorted by name. The key map that merges
 * references exists only while rebuilding. The filter iterators copy matching derived classes at
 * construction.
 */
#include "symbols/index/ClassHierarchy.h"

#include "symbols/FilterFinder.h"
#include "symbols/index/GlobalIndexPage.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "symbols/index/SymbolResolver.h"
#include "symbols/model/EncodedText.h"
#include "symbols/model/LocalSymbol_ClassBase.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

// With an empty scope the qualified name is just the name; otherwise it is the scope, the scope
// separator, then the name.
StringX ClassReference::qualifiedName() const {
    if (scope.empty())
        return name;
    StringX out = scope;
    out += EncodedText::kScopeSeparatorText;
    out += name;
    return out;
}

// Combines the two hashes as name times 31 plus scope; unsigned overflow wraps, which is defined
// behaviour.
size_t ClassHierarchy::KeyHash::operator()(const Key& k) const {
    const std::hash<std::string_view> hash;
    return hash(k.name) * 31 + hash(k.scope);
}

void ClassHierarchy::clear() {
    all_.clear();
    root_.derived.clear();
    root_.bases.clear();
    byKey_.clear();
    dirty_ = false;
}

// The key's views point into the ClassReference's own strings. These stay put because all_ holds
// unique_ptrs, and growing the vector moves only the pointers.
ClassReference* ClassHierarchy::findOrCreate(std::string_view name, std::string_view scope) {
    if (auto found = byKey_.find(Key{scope, name}); found != byKey_.end())
        return found->second;
    auto made = std::make_unique<ClassReference>();
    made->name.assign(name);
    made->scope.assign(scope);
    ClassReference* r = made.get();
    all_.push_back(std::move(made));
    byKey_.emplace(Key{r->scope.view(), r->name.view()}, r);
    return r;
}

// Inserts before the first entry whose name is not less, so a new class goes ahead of equal names;
// this is a linear scan per call.
void ClassHierarchy::link(ClassReference* derived, ClassReference* base) {
    auto& list = base->derived;
    size_t i = 0;
    while (i < list.size() && NameOrder::compare(list[i]->name, derived->name) < 0)
        ++i;
    list.insert(list.begin() + long(i), derived);
    derived->bases.push_back(base);
}

void ClassHierarchy::sortDerivedLists() {
    // link() puts a name before the equal names already there: reversed
    // arrival order, then a stable sort by name, gives the same lists
    // without a quadratic insertion into a base of many derived classes.
    auto sort = [](std::vector<ClassReference*>& list) {
        // Example: arrivals A1, B, A2 (the two A's with equal names) reverse to A2, B, A1, and the
        // stable sort gives A2, A1, B, the later arrival first, as link() would.
        std::reverse(list.begin(), list.end());
        std::stable_sort(list.begin(), list.end(), [](const auto* a, const auto* b) {
            return NameOrder::compare(a->name, b->name) < 0;
        });
    };
    sort(root_.derived);
    for (const auto& r : all_)
        sort(r->derived);
}

void ClassHierarchy::attachCycles() {
    std::unordered_set<const ClassReference*> reached;
    auto reach = [&reached](const ClassReference& from) {
        std::vector<const ClassReference*> stack{&from};
        while (!stack.empty()) {
            const ClassReference* r = stack.back();
            stack.pop_back();
            for (const ClassReference* d : r->derived)
                if (reached.insert(d).second)
                    stack.push_back(d);
        }
    };
    // Everything reachable from the root through derived links is marked first; when that covers
    // every class there is no cycle to attach.
    reach(root_);
    if (reached.size() == all_.size())
        return;
    std::vector<ClassReference*> unreached;
    for (const auto& r : all_)
        if (!reached.count(r.get()))
            unreached.push_back(r.get());
    // Unreached classes are taken in name order, so the chosen entries depend only on the set of
    // classes, not on index order.
    std::stable_sort(unreached.begin(), unreached.end(), [](const auto* a, const auto* b) {
        return NameOrder::compare(a->name, b->name) < 0;
    });
    for (ClassReference* start : unreached) {
        if (reached.count(start))
            continue;
        // The bases of a class no path reaches are not reached either, and
        // it has some (a class without bases is under the root): climbing
        // first bases must come round to a class met before, on a cycle.
        std::vector<ClassReference*> climbed;
        std::unordered_map<const ClassReference*, size_t> placeOf;
        ClassReference* at = start;
        // placeOf records where each class was climbed; emplace fails at the first repeat, leaving
        // `at` on the cycle.
        while (placeOf.emplace(at, climbed.size()).second) {
            climbed.push_back(at);
            at = at->bases.front();
        }
        // The entry is the least name from the repeat's place to the end, which is the cycle
        // itself, not the tail leading into it. Example: D to C to B to C climbs D, C, B; `at` is
        // C at place 1, so the entry is B.
        ClassReference* entry = *std::min_element(
            climbed.begin() + long(placeOf[at]), climbed.end(),
            [](const auto* a, const auto* b) { return NameOrder::compare(a->name, b->name) < 0; });
        // Attaching the entry and reaching from it marks its whole subtree, so later starts inside
        // it are skipped.
        root_.derived.push_back(entry);
        reached.insert(entry);
        reach(*entry);
    }
}

void ClassHierarchy::rebuild(const GlobalIndexPage& types, const ProjectFileDatabase& files) {
    clear();
    SymbolResolver resolver(files, types);
    const auto& entries = types.names().entries();
    for (const GlobalIndexEntry& e : entries) {
        const ProjectFile* file = files.fileById(e.fileId);
        // Index entries whose file is no longer in the database are skipped.
        if (!file)
            continue;
        // Only the record key is read at first, to check the kind before decoding the full symbol;
        // the static_cast below relies on that check.
        RecordKey key = RecordKey::read(file->symbols().symbolTable(), e.recordOffset);
        if (!LocalSymbolKind::isClassLike(key.kind))
            continue;
        auto symbol = file->symbols().readSymbol(e.recordOffset);
        if (!symbol)
            continue;
        auto& cls = static_cast<LocalSymbol_ClassBase&>(*symbol);
        ClassReference* ref = findOrCreate(cls.name(), cls.scope());
        ref->defined = true;
        ref->fileId = e.fileId;
        ref->recordOffset = e.recordOffset;
        // The context is the class's scope parts plus its own name, so base names resolve as seen
        // from inside the class.
        QualifiedNameSplit context = QualifiedNameSplit::split(cls.scope());
        context.parts.emplace_back(cls.name());
        for (const StringX& base : cls.bases) {
            QualifiedNameSplit split = QualifiedNameSplit::split(FilterFinder::normaliseWord(base));
            if (split.parts.empty())
                continue;
            ClassReference* baseRef = nullptr;
            // A resolved base is keyed by the found record's own name and scope, so different
            // spellings of one class merge; an unresolved base keeps its name and outer part as
            // written.
            if (auto found = resolver.resolve(*file, split, context.parts, cls.line)) {
                const ProjectFile* baseFile = files.fileById(found->fileId);
                RecordKey bk =
                    RecordKey::read(baseFile->symbols().symbolTable(), found->recordOffset);
                baseRef = findOrCreate(bk.name, bk.scope);
            } else {
                baseRef = findOrCreate(split.name, split.outer);
            }
            baseRef->derived.push_back(ref); // in order by sortDerivedLists
            ref->bases.push_back(baseRef);
        }
    }
    for (const auto& r : all_)
        if (r->bases.empty())
            root_.derived.push_back(r.get());
    // attachCycles needs the root list filled first, and sorting comes last so the attached
    // entries are sorted too.
    attachCycles();
    sortDerivedLists();
    dirty_ = true;
    // Swapping with an empty map frees its buckets, which clear() would keep.
    std::unordered_map<Key, ClassReference*, KeyHash>().swap(byKey_);
}

// Only the direct derived classes are checked, in qualified mode.
ClassReferenceIterator_ChildFilter::ClassReferenceIterator_ChildFilter(const ClassReference& ref,
                                                                       const FilterFinder& finder) {
    for (const ClassReference* c : ref.derived)
        if (finder.match(c->qualifiedName(), FilterMatchMode::Qualified))
            found_.push_back(c);
}

// Walks the whole derived subtree depth first, in list order; the seen set lists a class reached
// twice (through two bases or a cycle) only once.
ClassReferenceIterator_NestedFilter::ClassReferenceIterator_NestedFilter(
    const ClassReference& ref, const FilterFinder& finder) {
    std::unordered_set<const ClassReference*> seen;
    std::vector<const ClassReference*> stack;
    for (auto it = ref.derived.rbegin(); it != ref.derived.rend(); ++it)
        stack.push_back(*it);
    while (!stack.empty()) {
        const ClassReference* c = stack.back();
        stack.pop_back();
        if (!seen.insert(c).second)
            continue;
        if (finder.match(c->qualifiedName(), FilterMatchMode::Qualified))
            found_.push_back(c);
        for (auto it = c->derived.rbegin(); it != c->derived.rend(); ++it)
            stack.push_back(*it);
    }
}

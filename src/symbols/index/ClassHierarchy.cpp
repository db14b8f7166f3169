#include "symbols/index/ClassHierarchy.h"

#include "symbols/FilterFinder.h"
#include "symbols/index/GlobalIndexPage.h"
#include "symbols/index/ProjectFileDatabase.h"
#include "symbols/index/SymbolResolver.h"
#include "symbols/model/EncodedText.h"
#include "symbols/model/LocalSymbol_ClassBase.h"

#include <unordered_set>

StringX ClassReference::qualifiedName() const {
    if (scope.empty())
        return name;
    StringX out = scope;
    out += std::string_view(&EncodedText::kScopeSeparator, 1);
    out += name;
    return out;
}

uint8_t ClassHierarchy::nameHash(std::string_view name) {
    int h = 0;
    // Every character after the first, through the terminating NUL.
    for (size_t i = 1; i <= name.size(); ++i) {
        int c = i < name.size() ? static_cast<signed char>(name[i]) : 0;
        h = (h * 2) ^ c;
    }
    return static_cast<uint8_t>(h & 0xFF);
}

void ClassHierarchy::clear() {
    all_.clear();
    root_.derived.clear();
    root_.bases.clear();
    for (auto& list : map_)
        list.clear();
    dirty_ = false;
}

ClassReference* ClassHierarchy::findOrCreate(std::string_view name, std::string_view scope) {
    auto& list = map_[nameHash(name)];
    for (ClassReference* r : list)
        if (r->name.view() == name && r->scope.view() == scope)
            return r;
    auto made = std::make_unique<ClassReference>();
    made->name.assign(name);
    made->scope.assign(scope);
    ClassReference* r = made.get();
    all_.push_back(std::move(made));
    list.push_back(r);
    return r;
}

void ClassHierarchy::link(ClassReference* derived, ClassReference* base) {
    auto& list = base->derived;
    size_t i = 0;
    while (i < list.size() && NameOrder::compare(list[i]->name, derived->name) < 0)
        ++i;
    list.insert(list.begin() + long(i), derived);
    derived->bases.push_back(base);
}

void ClassHierarchy::rebuild(const GlobalIndexPage& types, const ProjectFileDatabase& files) {
    clear();
    SymbolResolver resolver(files, types);
    const auto& entries = types.names().entries();
    for (const GlobalIndexEntry& e : entries) {
        const ProjectFile* file = files.fileById(e.fileId);
        if (!file)
            continue;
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
        QualifiedNameSplit context = QualifiedNameSplit::split(cls.scope());
        context.parts.emplace_back(cls.name());
        for (const StringX& base : cls.bases) {
            QualifiedNameSplit split = QualifiedNameSplit::split(FilterFinder::normaliseWord(base));
            if (split.parts.empty())
                continue;
            ClassReference* baseRef = nullptr;
            if (auto found = resolver.resolve(*file, split, context.parts, cls.line)) {
                const ProjectFile* baseFile = files.fileById(found->fileId);
                RecordKey bk =
                    RecordKey::read(baseFile->symbols().symbolTable(), found->recordOffset);
                baseRef = findOrCreate(bk.name, bk.scope);
            } else {
                baseRef = findOrCreate(split.name, split.outer);
            }
            link(ref, baseRef);
        }
    }
    // Roots in name order: gather, then link one by one.
    for (const auto& r : all_)
        if (r->bases.empty()) {
            auto& list = root_.derived;
            size_t i = 0;
            while (i < list.size() && NameOrder::compare(list[i]->name, r->name) < 0)
                ++i;
            list.insert(list.begin() + long(i), r.get());
        }
    dirty_ = true;
    for (auto& list : map_)
        std::vector<ClassReference*>().swap(list);
}

ClassReferenceIterator_ChildFilter::ClassReferenceIterator_ChildFilter(const ClassReference& ref,
                                                                       const FilterFinder& finder) {
    for (const ClassReference* c : ref.derived)
        if (finder.match(c->qualifiedName(), FilterMatchMode::Qualified))
            found_.push_back(c);
}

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

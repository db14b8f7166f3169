/*
 * Presents the namespace database as tree rows, one level per iterator: an optional "[Global
 * Types]" row first, then namespace rows, then the rows of a GlobalIndexTreeIterator for the
 * level's types. fill builds these lists from the filter and the level's NamespaceListing.
 * typesStart splits the row index at_ across the three parts, so seek, advance, currentNode and
 * makeNode must all use the same order. Namespace rows are NamespaceNode objects, and each one's
 * createChildIterator builds a new iterator on its namespace; that is how the tree descends.
 */
#include "ui/sections/NamespaceTreeIterator.h"

#include "symbols/index/NamespaceDatabase.h"
#include "ui/browse/FilterTests.h"
#include "ui/browse/RowText.h"
#include "ui/browse/SymbolIcons.h"
#include "ui/sections/GlobalIndexTreeIterator.h"
#include "ui/tree/LiteTreeItem.h"

namespace {

// A namespace row, or "[Global Types]" (the root listing its types).
class NamespaceNode : public BasicSymbol {
public:
    NamespaceNode(ContextPanel& panel, ProjectFileDatabase& db, const NamespaceDatabase& namespaces,
                  const NamespaceSymbol& ns, bool globalTypes, bool showFullName)
        : panel_(panel), db_(db), namespaces_(namespaces), ns_(ns), globalTypes_(globalTypes),
          showFullName_(showFullName) {}

    // The label starts from getClipboardText, so the "[Global Types]" row and namespace rows share
    // one path. Only in flat mode does the grey full name follow.
    void getItem(LiteTreeItem& item, bool /*showScope*/) override {
        std::string markup;
        appendRowText(markup, getClipboardText());
        if (showFullName_)
            appendGreyText(markup, ns_.displayName());
        item.setText(markup);
        item.icon = RowIcon::Namespace;
    }
    // A "[Global Types]" row expands to types only, so sub-namespaces of the root do not count for
    // it.
    bool hasChildren() override {
        return ns_.types().count() > 0 || (!globalTypes_ && !ns_.children().empty());
    }
    // "[Global Types]" gets a types-only listing. A namespace row keeps the default of both
    // namespaces and types.
    std::unique_ptr<LiteTreeItemIterator> createChildIterator() override {
        return std::make_unique<NamespaceTreeIterator>(
            panel_, db_, namespaces_, ns_, NamespaceListing{.namespaces = !globalTypes_});
    }
    StringX getClipboardText() override {
        return globalTypes_ ? StringX(NamespaceTreeIterator::kGlobalTypes) : ns_.name();
    }

private:
    ContextPanel& panel_;
    ProjectFileDatabase& db_;
    const NamespaceDatabase& namespaces_;
    // A reference into the namespace database, so the node must not outlive it.
    const NamespaceSymbol& ns_;
    bool globalTypes_;
    bool showFullName_;
};

} // namespace

NamespaceTreeIterator::NamespaceTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                             const NamespaceDatabase& namespaces)
    : NodeListTreeIterator(panel, db, true), database_(namespaces),
      ns_(namespaces.root()), listing_{.namespaces = true, .types = false}, section_(true) {
    // The section lists no types of its own; the root's types are reached through the "[Global
    // Types]" row.
    fill();
}

NamespaceTreeIterator::NamespaceTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                             const NamespaceDatabase& namespaces,
                                             const NamespaceSymbol& ns, NamespaceListing listing)
    : NodeListTreeIterator(panel, db, true), database_(namespaces), ns_(ns), listing_(listing),
      section_(false) {
    fill();
}

NamespaceTreeIterator::~NamespaceTreeIterator() = default;

void NamespaceTreeIterator::reset() {
    sourceChanged();
    fill();
    seek(0);
}

void NamespaceTreeIterator::fill() {
    // Everything is cleared first because the flat branch returns early, and it must not keep a
    // types iterator or a global row from an earlier fill.
    namespaces_.clear();
    types_.reset();
    typeCount_ = 0;
    globalTypesRow_ = false;
    // Flat mode applies only to the section, and only when filterWithoutAnyWord is false. Other
    // levels build their lists here without consulting finder_.
    flat_ = section_ && !filterWithoutAnyWord(finder_);
    if (flat_) {
        ChildNamespacesIterator_FlatFilter found(database_, finder_);
        for (found.first(); !found.isDone(); found.next())
            namespaces_.push_back(&found.current());
        return;
    }
    // Only the section has the global row, and only when the root has types. For example, a root
    // with 3 types and 2 child namespaces gives row 0 = "[Global Types]" and rows 1 to 2 =
    // namespaces.
    globalTypesRow_ = section_ && ns_.types().count() > 0;
    if (listing_.namespaces)
        for (const auto& child : ns_.children())
            namespaces_.push_back(child.get());
    if (listing_.types) {
        // The types iterator is reset here so that its count is known; its rows are numbered from
        // typesStart onward.
        types_ = std::make_unique<GlobalIndexTreeIterator>(
            panel_, db_, ns_.types(), GlobalIndexSwitches{},
            MethodDisplayStyle::ParameterTypesAndIdentifiers);
        types_->reset();
        typeCount_ = static_cast<size_t>(types_->getCount());
    }
}

void NamespaceTreeIterator::seek(int index) {
    // Negative indexes clamp to 0. With the global row and 2 namespaces, typesStart is 3, so
    // seek(5) sends the types iterator to its row 2.
    at_ = index < 0 ? 0 : static_cast<size_t>(index);
    if (types_ && at_ >= typesStart())
        types_->goTo(static_cast<int>(at_ - typesStart()));
}

void NamespaceTreeIterator::advance() {
    ++at_;
    // Entering the type range positions the types iterator on its first row; after that it steps
    // in line with at_.
    if (!types_ || at_ < typesStart())
        return;
    if (at_ == typesStart())
        types_->goTo(0);
    else
        types_->next();
}

BasicSymbol* NamespaceTreeIterator::currentNode() {
    // Type rows use the types iterator's own nodes; other rows fall back to NodeListTreeIterator's
    // handling.
    if (types_ && at_ >= typesStart())
        return types_->currentNode();
    return NodeListTreeIterator::currentNode();
}

std::unique_ptr<BasicSymbol> NamespaceTreeIterator::makeNode() {
    if (globalTypesRow_ && at_ == 0)
        return std::make_unique<NamespaceNode>(panel_, db_, database_, ns_, true, false);
    // Row 0 is the global row when present, which shifts namespace indexes by one: at_ 2 then
    // reads namespaces_[1].
    const NamespaceSymbol& ns = *namespaces_[at_ - (globalTypesRow_ ? 1 : 0)];
    return std::make_unique<NamespaceNode>(panel_, db_, database_, ns, false, flat_);
}

/*
 * Turns the class hierarchy into tree rows. The iterator collects into classes_ the references its
 * filter selects, and each row wraps one in a ClassReferenceNode. Expanding that node creates a
 * non-root iterator over the class's derived classes. A class known as a symbol is read once, in
 * the node's constructor, and locations, menu, bodies and information rows are delegated to it.
 */
#include "ui/sections/ClassReferenceTreeIterator.h"

#include "symbols/index/ClassHierarchy.h"
#include "ui/browse/FilterTests.h"
#include "ui/browse/RowText.h"
#include "ui/browse/SymbolIcons.h"
#include "ui/tree/LiteTreeItem.h"

namespace {

// A class of the hierarchy: its name and scope, and, when the class is known
// as a symbol, that symbol's locations, menu and information-panel rows.
class ClassReferenceNode : public BasicSymbol {
public:
    ClassReferenceNode(const SymbolRowService& rows, const ClassReference& ref)
        : rows_(rows), ref_(ref) {
        // Only a defined reference has a record to read. Otherwise symbol_ stays empty and the
        // delegating methods below return false or null, or do nothing.
        if (ref.defined)
            symbol_.emplace(rows, rows.read({ref.fileId, ref.recordOffset}));
    }

    void getItem(LiteTreeItem& item, bool /*showScope*/) override {
        std::string markup;
        appendRowText(markup, ref_.name);
        appendGreyScope(markup, ref_.scope);
        item.setText(markup);
        if (!ref_.defined)
            item.icon = RowIcon::UnresolvedClass;
        else
            item.icon = ref_.derived.empty() ? RowIcon::ClassWithoutDerived : RowIcon::DerivedTypes;
    }
    // A defined class always expands, because its child iterator is built with root false and so
    // adds the self row even when nothing derives from it.
    bool hasChildren() override { return ref_.defined || !ref_.derived.empty(); }
    std::unique_ptr<LiteTreeItemIterator> createChildIterator() override {
        return std::make_unique<ClassReferenceTreeIterator>(rows_.panel(), rows_.database(), ref_,
                                                            false);
    }
    bool getSecondaryLocation(SymbolLocation& location) override {
        return symbol_ && symbol_->getSecondaryLocation(location);
    }
    bool getPrimaryLocation(SymbolLocation& location) override {
        return symbol_ && symbol_->getPrimaryLocation(location);
    }
    StringX getClipboardText() override { return ref_.name; }
    std::unique_ptr<LocalSymbol> getSymbol() override {
        return symbol_ ? symbol_->getSymbol() : nullptr;
    }
    void generateBodies() override {
        if (symbol_)
            symbol_->generateBodies();
    }
    void addMenuItems(IPopupMenu& menu, MenuHandler* handler) override {
        if (symbol_)
            symbol_->addMenuItems(menu, handler);
    }
    void dumpToInfoPanel(IInfoPanel& panel) override {
        if (symbol_)
            symbol_->dumpToInfoPanel(panel);
    }

private:
    SymbolRowService rows_;
    const ClassReference& ref_;
    std::optional<BasicSymbol_LocalSymbol> symbol_;
};

} // namespace

ClassReferenceTreeIterator::ClassReferenceTreeIterator(ContextPanel& panel, ProjectFileDatabase& db,
                                                       const ClassReference& ref, bool root)
    : IndexedNodeTreeIterator(panel, db, true), rows_(panel, db), ref_(ref), root_(root),
      selfRow_(!root && ref.defined) {
    fill();
}

void ClassReferenceTreeIterator::reset() {
    fill();
    goTo(0);
}

void ClassReferenceTreeIterator::fill() {
    classes_.clear();
    // Without a filter word the rows are exactly the derived classes, in their stored order, with
    // any self row after them.
    if (filterWithoutAnyWord(finder_)) {
        classes_.assign(ref_.derived.begin(), ref_.derived.end());
        return;
    }
    auto collect = [this](ClassReferenceIterator_List&& found) {
        for (found.first(); !found.isDone(); found.next())
            classes_.push_back(&found.current());
    };
    if (root_)
        collect(ClassReferenceIterator_NestedFilter(ref_, finder_));
    else
        collect(ClassReferenceIterator_ChildFilter(ref_, finder_));
}

std::unique_ptr<BasicSymbol> ClassReferenceTreeIterator::makeNodeAt(size_t index) {
    // Any index past classes_ is the self row, since rowCount adds one only for selfRow_. For
    // example, with two derived classes, index 2 is the class itself.
    if (index < classes_.size())
        return std::make_unique<ClassReferenceNode>(rows_, *classes_[index]);
    SymbolRow self = rows_.read({ref_.fileId, ref_.recordOffset});
    if (!self.symbol)
        return std::make_unique<BasicSymbol_StaticString>("Internal Error!",
                                                          RowIcon::InternalError);
    return std::make_unique<BasicSymbol_LocalSymbol>(rows_, std::move(self));
}

/*
 * Keeps one level of the lazy tree. It wraps a LiteTreeItemIterator, caches its child count, and
 * holds the expanded children sorted by index, each with a nested level. goTo and next move the
 * wrapped iterator and keep cursor_ on the first expanded child at or after current_, so
 * expandedAtCurrent is a constant-time check while rows are walked. Row numbers come from
 * ownCount_ plus the expanded children's visibleRows, summed by recount and rowsBefore. A parent's
 * total goes stale when a child level changes, until the parent recounts.
 */
#include "ui/tree/LiteTreeLevelIterator.h"

#include <algorithm>

namespace {

// lower_bound comparator; it relies on expanded_ staying sorted by index.
bool indexBefore(const ExpandedChild& child, int index) {
    return child.index < index;
}

} // namespace

LiteTreeLevelIterator::LiteTreeLevelIterator(LiteTreeItemIterator& iterator, int tag)
    : iterator_(&iterator), tag_(tag) {}

LiteTreeLevelIterator::LiteTreeLevelIterator(std::unique_ptr<LiteTreeItemIterator> iterator,
                                             int tag)
    : owned_(std::move(iterator)), iterator_(owned_.get()), tag_(tag) {}

LiteTreeLevelIterator::~LiteTreeLevelIterator() = default;

void LiteTreeLevelIterator::refresh() {
    expanded_.clear();
    iterator_->reset();
    start();
}

void LiteTreeLevelIterator::start() {
    // A negative count from the iterator is treated as 0.
    ownCount_ = std::max(0, iterator_->getCount());
    goTo(0);
    recount();
}

void LiteTreeLevelIterator::collapseAll() {
    expanded_.clear();
    goTo(0);
    recount();
}

void LiteTreeLevelIterator::goTo(int index) {
    iterator_->goTo(index);
    current_ = index;
    syncCursor();
}

void LiteTreeLevelIterator::next() {
    iterator_->next();
    ++current_;
    // next only moves forward, so the cursor advances linearly instead of being searched again.
    while (cursor_ < expanded_.size() && expanded_[cursor_].index < current_)
        ++cursor_;
}

void LiteTreeLevelIterator::syncCursor() {
    cursor_ = static_cast<size_t>(
        std::lower_bound(expanded_.begin(), expanded_.end(), current_, indexBefore) -
        expanded_.begin());
}

ExpandedChild* LiteTreeLevelIterator::expandedAtCurrent() {
    if (cursor_ < expanded_.size() && expanded_[cursor_].index == current_)
        return &expanded_[cursor_];
    return nullptr;
}

ExpandedChild* LiteTreeLevelIterator::findExpanded(int index) {
    auto it = std::lower_bound(expanded_.begin(), expanded_.end(), index, indexBefore);
    return it != expanded_.end() && it->index == index ? &*it : nullptr;
}

LiteTreeLevelIterator* LiteTreeLevelIterator::expand(int index) {
    // Out-of-range indexes return null without moving the level.
    if (index < 0 || index >= ownCount_)
        return nullptr;
    goTo(index);
    if (ExpandedChild* child = expandedAtCurrent())
        return child->level.get();
    if (!iterator_->hasChildren())
        return nullptr;
    ExpandedChild child{index, {}, {}, nullptr};
    // Name and text are captured at expansion so that the child can be matched again after a
    // refresh.
    iterator_->getName(child.name);
    LiteTreeItem item;
    iterator_->getItem(item);
    child.displayText = std::move(item.text);
    std::unique_ptr<LiteTreeItemIterator> children = iterator_->createChildIterator();
    if (!children)
        return nullptr;
    child.level = std::make_unique<LiteTreeLevelIterator>(std::move(children), tag_);
    child.level->start();
    LiteTreeLevelIterator* level = child.level.get();
    // goTo left cursor_ where index belongs, so inserting there keeps expanded_ sorted.
    // visibleRows_ stays stale until the caller recounts.
    expanded_.insert(expanded_.begin() + static_cast<std::ptrdiff_t>(cursor_), std::move(child));
    return level;
}

int LiteTreeLevelIterator::collapse(int index) {
    auto it = std::lower_bound(expanded_.begin(), expanded_.end(), index, indexBefore);
    if (it == expanded_.end() || it->index != index)
        return 0;
    // Read before erase, since erasing destroys the child's level.
    const int removed = it->level->visibleRows();
    expanded_.erase(it);
    syncCursor();
    recount();
    return removed;
}

int LiteTreeLevelIterator::rowsBefore(int index) const {
    // Example: expanded children at 1 (3 rows) and 4 (2 rows) give rowsBefore(5) = 5 + 3 + 2 = 10.
    // The loop stops at the first child not before index.
    int rows = index;
    for (const ExpandedChild& child : expanded_) {
        if (child.index >= index)
            break;
        rows += child.level->visibleRows();
    }
    return rows;
}

void LiteTreeLevelIterator::recount() {
    // Summed in long long so that large child counts cannot overflow before the clamp.
    long long rows = ownCount_;
    for (const ExpandedChild& child : expanded_)
        rows += child.level->visibleRows();
    // A tree of more than 2^31 rows is cut there rather than wrapping.
    visibleRows_ = static_cast<int>(std::min<long long>(rows, 0x7FFFFFFF));
}

/*
 * Iterators step an index through the parent's child list, reading the list afresh on each call,
 * so children added meanwhile are still reached. index_ starts at the largest size_t, so isDone()
 * holds until first().
 */
#include "xml/XmlElementIterator.h"

#include "xml/XmlElement.h"

XmlElementIterator::~XmlElementIterator() = default;

size_t XmlElementIterator::childCount() const {
    return element_.children().size();
}

bool XmlElementIterator::isDone() const {
    return index_ >= childCount();
}

XmlElement* XmlElementIterator::current() const {
    return isDone() ? nullptr : element_.children()[index_].get();
}

void XmlElementIterator_AllChildren::first() {
    index_ = 0;
}

void XmlElementIterator_AllChildren::next() {
    if (!isDone())
        ++index_;
}

void XmlElementIterator_MatchChildren::skipToMatch() {
    const auto& children = element_.children();
    // Stops at the next child named name_ or at the end.
    while (index_ < children.size() && children[index_]->getName().view() != name_.view())
        ++index_;
}

void XmlElementIterator_MatchChildren::first() {
    index_ = 0;
    skipToMatch();
}

void XmlElementIterator_MatchChildren::next() {
    if (isDone())
        return;
    ++index_;
    skipToMatch();
}

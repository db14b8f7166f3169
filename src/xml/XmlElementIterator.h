// Iterators over the children of an element:
//
//   XmlElementIterator_AllChildren all(element);          // every child
//   XmlElementIterator_MatchChildren files(element, "File"); // only "File" children
//   for (files.first(); !files.isDone(); files.next())
//       use(*files.current());
//
// An iterator reads the element's child list as it is when it steps; adding
// children while iterating is allowed (they are visited if not yet passed).
#pragma once

#include "core/StringX.h"

#include <cstddef>
#include <string_view>

class XmlElement;

class XmlElementIterator {
public:
    virtual ~XmlElementIterator();
    virtual void first() = 0;
    virtual bool isDone() const;
    virtual void next() = 0;
    virtual XmlElement* current() const; // null when done

protected:
    explicit XmlElementIterator(const XmlElement& element) : element_(element) {}
    size_t childCount() const;

    const XmlElement& element_;
    size_t index_ = static_cast<size_t>(-1); // done until first()
};

class XmlElementIterator_AllChildren : public XmlElementIterator {
public:
    explicit XmlElementIterator_AllChildren(const XmlElement& element)
        : XmlElementIterator(element) {}
    void first() override;
    void next() override;
};

class XmlElementIterator_MatchChildren : public XmlElementIterator {
public:
    XmlElementIterator_MatchChildren(const XmlElement& element, std::string_view name)
        : XmlElementIterator(element), name_(name) {}
    void first() override;
    void next() override;

private:
    void skipToMatch();
    CompactStringX name_; // its own copy
};

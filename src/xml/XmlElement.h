// An element of the XML model: a name, an optional one-line text, attributes
// and child elements, all owned, all in document order.
//
//   XmlElement root("QorWorkspace");
//   root.emplaceAttribute("ver", "0.01");
//   XmlElement& libs = root.emplaceChild("Libs");
//   libs.emplaceChild("GlobalExternalLib").emplaceAttribute("filename", "Mfc.qorlib");
//
//   const XmlElement& found = root.getChild("Libs");   // or BadXmlElementException
//   auto it = found.newMatchChildrenIterator("GlobalExternalLib");
//   for (it->first(); !it->isDone(); it->next())
//       if (XmlAttribute* a = it->current()->findAttribute("filename")) ...
//
// The text is kept as read or as set, without entity processing.
#pragma once

#include "core/StringX.h"
#include "xml/XmlAttribute.h"
#include "xml/XmlElementIterator.h"

#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class CharOutputStream;

class XmlElement {
public:
    explicit XmlElement(std::string_view name);
    ~XmlElement();
    XmlElement(const XmlElement&) = delete;
    XmlElement& operator=(const XmlElement&) = delete;

    const CompactStringX& getName() const { return name_; }

    // The text, or null when the element has none.
    const CompactStringX* getText() const { return text_.get(); }
    void setText(std::string_view text);

    XmlAttribute& addAttribute(std::unique_ptr<XmlAttribute> attribute);
    template <typename... Args> XmlAttribute& emplaceAttribute(Args&&... args) {
        return addAttribute(std::make_unique<XmlAttribute>(std::forward<Args>(args)...));
    }
    XmlElement& addChild(std::unique_ptr<XmlElement> element);
    XmlElement& emplaceChild(std::string_view name) {
        return addChild(std::make_unique<XmlElement>(name));
    }

    const std::vector<std::unique_ptr<XmlAttribute>>& attributes() const { return attributes_; }
    const std::vector<std::unique_ptr<XmlElement>>& children() const { return children_; }

    // The first attribute / child of that name (byte comparison), or null.
    XmlAttribute* findAttribute(std::string_view name) const;
    XmlElement* findChild(std::string_view name) const;
    // As the find operations, but BadXmlAttributeException /
    // BadXmlElementException instead of null.
    XmlAttribute& getAttribute(std::string_view name) const;
    XmlElement& getChild(std::string_view name) const;

    // The first child that has the name `childName`, an attribute named
    // `attributeName`, and that attribute's plain value equal to
    // `attributeValue`; a condition whose argument is not given always holds.
    XmlElement* findChildWith(std::optional<std::string_view> childName,
                              std::optional<std::string_view> attributeName,
                              std::optional<std::string_view> attributeValue) const;
    // As findChildWith; when nothing matches, logs a Warning naming the three
    // arguments and throws BadXmlElementException.
    XmlElement& getChildWith(std::optional<std::string_view> childName,
                             std::optional<std::string_view> attributeName,
                             std::optional<std::string_view> attributeValue) const;

    std::unique_ptr<XmlElementIterator> newMatchChildrenIterator(std::string_view name) const;

    // Prints the element and its subtree, three blanks deeper per level on a
    // file stream; an element with text only takes one line.
    void write(CharOutputStream& out) const;

private:
    CompactStringX name_;
    std::unique_ptr<CompactStringX> text_;
    std::vector<std::unique_ptr<XmlAttribute>> attributes_;
    std::vector<std::unique_ptr<XmlElement>> children_;
};

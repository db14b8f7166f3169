/*
 * Builds and queries the element tree and writes it back as text. Each element owns its attributes
 * and children through unique_ptr, so the references the add methods return stay valid when the
 * vectors grow. The find methods scan in document order and return the first match or null, and
 * the get methods wrap them and throw instead. write() recurses into the children between the
 * stream's Indent and Outdent calls.
 */
#include "xml/XmlElement.h"

#include "core/CharOutputStream.h"
#include "core/EventLog.h"
#include "xml/XmlException.h"

#include <string>

XmlElement::XmlElement(std::string_view name) : name_(name) {}

XmlElement::~XmlElement() = default;

void XmlElement::setText(std::string_view text) {
    text_ = std::make_unique<CompactStringX>(text);
}

XmlAttribute& XmlElement::addAttribute(std::unique_ptr<XmlAttribute> attribute) {
    // Names are not checked for duplicates: a later attribute of the same name is kept, but
    // findAttribute returns the first.
    attributes_.push_back(std::move(attribute));
    return *attributes_.back();
}

XmlElement& XmlElement::addChild(std::unique_ptr<XmlElement> element) {
    children_.push_back(std::move(element));
    return *children_.back();
}

XmlAttribute* XmlElement::findAttribute(std::string_view name) const {
    for (const auto& attribute : attributes_)
        if (attribute->getName().view() == name)
            return attribute.get();
    return nullptr;
}

XmlElement* XmlElement::findChild(std::string_view name) const {
    for (const auto& child : children_)
        if (child->getName().view() == name)
            return child.get();
    return nullptr;
}

XmlAttribute& XmlElement::getAttribute(std::string_view name) const {
    if (XmlAttribute* attribute = findAttribute(name))
        return *attribute;
    throw BadXmlAttributeException();
}

XmlElement& XmlElement::getChild(std::string_view name) const {
    if (XmlElement* child = findChild(name))
        return *child;
    throw BadXmlElementException();
}

XmlElement* XmlElement::findChildWith(std::optional<std::string_view> childName,
                                      std::optional<std::string_view> attributeName,
                                      std::optional<std::string_view> attributeValue) const {
    for (const auto& child : children_) {
        if (childName && child->getName().view() != *childName)
            continue;
        if (attributeName) {
            XmlAttribute* attribute = child->findAttribute(*attributeName);
            // A missing attribute rules the child out; valueEquals compares the plain value
            // without unescaping into a new string.
            if (!attribute || (attributeValue && !attribute->valueEquals(*attributeValue)))
                continue;
        }
        // Without an attribute name there is no attribute to compare a value
        // with, so the value condition holds.
        return child.get();
    }
    return nullptr;
}

XmlElement& XmlElement::getChildWith(std::optional<std::string_view> childName,
                                     std::optional<std::string_view> attributeName,
                                     std::optional<std::string_view> attributeValue) const {
    if (XmlElement* child = findChildWith(childName, attributeName, attributeValue))
        return *child;
    auto given = [](std::optional<std::string_view> argument) {
        // Conditions not given appear in the warning as "<DO_NOT_CARE>".
        return argument ? *argument : std::string_view("<DO_NOT_CARE>");
    };
    QOR_LOG(LogLevel::Warning, std::string("XML Child element '")
                                   .append(given(childName))
                                   .append("' with attribute '")
                                   .append(given(attributeName))
                                   .append("' equal to '")
                                   .append(given(attributeValue))
                                   .append("' was not found."));
    throw BadXmlElementException();
}

std::unique_ptr<XmlElementIterator>
XmlElement::newMatchChildrenIterator(std::string_view name) const {
    return std::make_unique<XmlElementIterator_MatchChildren>(*this, name);
}

void XmlElement::write(CharOutputStream& out) const {
    // An element with neither children nor text becomes one "<name .../>" line; text alone gives
    // "<name>text</name>" on one line.
    bool selfClosing = children_.empty() && !text_;
    StringX tag("<");
    tag += name_.view();
    for (const auto& attribute : attributes_) {
        tag += ' ';
        tag += attribute->getName().view();
        tag += "=\"";
        // Values are written in their stored escaped form, so nothing is escaped twice.
        tag += attribute->getEscapedValue().view();
        tag += '"';
    }
    tag += selfClosing ? "/>" : ">";
    out.Write(tag);

    // Children start on a new, indented line, and each one ends its own line.
    if (!children_.empty()) {
        out.EndLine();
        out.Indent();
        for (const auto& child : children_)
            child->write(out);
    }
    if (text_) {
        out.Write(text_->view());
        // With both text and children, the text follows the last child and the closing tag goes on
        // its own outdented line.
        if (!children_.empty()) {
            out.EndLine();
            out.Outdent();
        }
    } else if (!children_.empty()) {
        out.Outdent();
    }

    if (!selfClosing) {
        StringX closing("</");
        closing += name_.view();
        closing += '>';
        out.Write(closing);
    }
    // Every element ends its own line, which is what puts a parent's children one per line.
    out.EndLine();
}

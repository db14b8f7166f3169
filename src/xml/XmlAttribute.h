// One name="value" pair of an XML element.
//
// The value is kept in its escaped form, exactly as it stands in a file, so
// reading and writing a document never changes an attribute; getValue()
// gives the plain text back. The escaping keeps every value on one line:
//
//   XmlAttribute a("sep", "x\n<y>");
//   a.getEscapedValue()   // "x<p>&lt;y&gt;"
//   a.getValue()          // "x\r\n<y>"   (a line break reads back as CR LF)
#pragma once

#include "core/StringX.h"

#include <string_view>

class XmlAttribute {
public:
    XmlAttribute(std::string_view name, int value);          // "%i"
    XmlAttribute(std::string_view name, unsigned int value); // "%u"
    XmlAttribute(std::string_view name, bool value);         // "true" / "false"
    // `alreadyEscaped` stores `text` as it is (the parser reads values that
    // way); otherwise the text is escaped first.
    XmlAttribute(std::string_view name, std::string_view text, bool alreadyEscaped = false);
    // Without this a string literal would choose the bool constructor.
    XmlAttribute(std::string_view name, const char* text, bool alreadyEscaped = false)
        : XmlAttribute(name, std::string_view(text), alreadyEscaped) {}

    const CompactStringX& getName() const { return name_; }
    const CompactStringX& getEscapedValue() const { return value_; }

    // Escapes `text` and stores it.
    void setValue(std::string_view text);
    // The stored value unescaped.
    StringX getValue() const;
    // Whether the unescaped value equals `text`, without building it.
    bool valueEquals(std::string_view text) const;

    // Line feed -> "<p>", carriage return dropped, '"' & < > -> entities.
    static void escape(std::string_view text, StringX& out);
    // "<p>" -> CR LF, the five entities decoded, anything else kept.
    static void unescape(std::string_view stored, StringX& out);

private:
    CompactStringX name_;
    CompactStringX value_; // escaped
};

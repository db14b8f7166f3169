/*
 * Converts attribute values between plain text and the escaped form held in value_. escape()
 * produces the stored form, and unescape() and valueEquals() read it back through decodeAt, which
 * recognises one escape at a given position.
 */
#include "xml/XmlAttribute.h"

#include <string>

namespace {

// The decoded form of the escape starting at stored[i], and its length in
// `stored`; length 0 when stored[i] stands for itself.
std::string_view decodeAt(std::string_view stored, size_t i, size_t& length) {
    struct Escape {
        std::string_view coded, plain;
    };
    static constexpr Escape escapes[] = {
        {"<p>", "\r\n"}, {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""},
    };
    char c = stored[i];
    // Only '<' and '&' can start an escape. One that starts none of those listed, such as a bare
    // "<" in a value stored as given, gets length 0 and is kept.
    if (c == '<' || c == '&') {
        std::string_view rest = stored.substr(i);
        for (const Escape& e : escapes) {
            if (rest.starts_with(e.coded)) {
                length = e.coded.size();
                return e.plain;
            }
        }
    }
    length = 0;
    return {};
}

} // namespace

XmlAttribute::XmlAttribute(std::string_view name, int value)
    : name_(name), value_(std::to_string(value)) {}

XmlAttribute::XmlAttribute(std::string_view name, unsigned int value)
    : name_(name), value_(std::to_string(value)) {}

XmlAttribute::XmlAttribute(std::string_view name, bool value)
    : name_(name), value_(value ? "true" : "false") {}

XmlAttribute::XmlAttribute(std::string_view name, std::string_view text, bool alreadyEscaped)
    : name_(name) {
    if (alreadyEscaped)
        value_ = text;
    else
        setValue(text);
}

// escape() appends, so it fills a fresh StringX that then replaces the old value.
void XmlAttribute::setValue(std::string_view text) {
    StringX escaped;
    escape(text, escaped);
    value_ = escaped.view();
}

StringX XmlAttribute::getValue() const {
    StringX plain;
    unescape(value_.view(), plain);
    return plain;
}

bool XmlAttribute::valueEquals(std::string_view text) const {
    std::string_view stored = value_.view();
    size_t at = 0;
    // Compares the decoded value piece by piece: stored "a&amp;b" against "a&b" matches "a", "&"
    // and "b" at offsets 0, 1 and 2, ending with at == 3.
    for (size_t i = 0; i < stored.size();) {
        size_t length;
        std::string_view plain = decodeAt(stored, i, length);
        if (length == 0) {
            plain = stored.substr(i, 1);
            length = 1;
        }
        // Near the end of `text` the slice comes back short, so a too-short `text` fails here; a
        // too-long one fails the final check.
        if (text.substr(at, plain.size()) != plain)
            return false;
        at += plain.size();
        i += length;
    }
    return at == text.size();
}

void XmlAttribute::escape(std::string_view text, StringX& out) {
    out.reserve(out.size() + text.size());
    for (char c : text) {
        switch (c) {
        case '\n':
            out += "<p>";
            break;
        // Dropping '\r' turns "\r\n" into one "<p>", which reads back as "\r\n"; a lone '\r' is
        // lost.
        case '\r':
            break;
        case '"':
            out += "&quot;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
}

void XmlAttribute::unescape(std::string_view stored, StringX& out) {
    out.reserve(out.size() + stored.size());
    for (size_t i = 0; i < stored.size();) {
        size_t length;
        std::string_view plain = decodeAt(stored, i, length);
        if (length == 0) {
            out += stored[i++];
        } else {
            out += plain;
            i += length;
        }
    }
}

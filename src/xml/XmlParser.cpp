#include "xml/XmlParser.h"

#include "core/CharInputStream.h"
#include "core/StreamException.h"
#include "xml/XmlException.h"
#include "xml/XmlTokenizer.h"

#include <string>
#include <vector>

namespace {

class XmlParser {
public:
    XmlParser(CharInputStream& in, XmlSyntax syntax) : tokens_(in, syntax) {}

    // Runs the grammar until the root is closed; the stream's end or a
    // grammar error end it early through an exception.
    void run() {
        next();
        while (!(root_ && open_.empty())) {
            guard_.step();
            switch (tokens_.kind()) {
            case XmlToken::Open:
                next();
                guard_.step();
                if (tokens_.kind() == XmlToken::Slash && !open_.empty()) {
                    next();
                    closeElement();
                } else if (tokens_.kind() == XmlToken::Name) {
                    openElement();
                } else {
                    throw XmlParserException_InvalidFormat();
                }
                break;
            case XmlToken::Name:
            case XmlToken::Text:
                if (open_.empty())
                    throw XmlParserException_InvalidFormat();
                content();
                break;
            default:
                throw XmlParserException_InvalidFormat();
            }
        }
    }

    std::unique_ptr<XmlElement> takeRoot() { return std::move(root_); }

private:
    void next() {
        tokens_.next();
        guard_.tokenRead();
    }

    void openElement() {
        if (open_.size() >= XmlMaxDepth)
            throw XmlParserException_InvalidFormat();
        auto created = std::make_unique<XmlElement>(tokens_.text());
        XmlElement& element = open_.empty() ? *(root_ = std::move(created))
                                            : open_.back()->addChild(std::move(created));
        open_.push_back(&element);
        next();
        while (tokens_.kind() == XmlToken::Name) {
            guard_.step();
            std::string name(tokens_.text());
            next();
            if (tokens_.kind() != XmlToken::Equals)
                throw XmlParserException_InvalidFormat();
            next();
            if (tokens_.kind() != XmlToken::String)
                throw XmlParserException_InvalidFormat();
            element.emplaceAttribute(name, tokens_.text(), true);
            next();
        }
        guard_.step();
        if (tokens_.kind() == XmlToken::Slash) {
            next();
            open_.pop_back();
        }
        if (tokens_.kind() != XmlToken::Close)
            throw XmlParserException_InvalidFormat();
        next();
    }

    void closeElement() {
        guard_.step();
        if (tokens_.kind() != XmlToken::Name || tokens_.text() != open_.back()->getName().view())
            throw XmlParserException_InvalidFormat();
        next();
        if (tokens_.kind() != XmlToken::Close)
            throw XmlParserException_InvalidFormat();
        open_.pop_back();
        next();
    }

    void content() {
        tokens_.readContent(text_);
        XmlElement& element = *open_.back();
        if (element.getText())
            throw XmlParserException_InvalidFormat();
        element.setText(text_);
        next();
    }

    XmlTokenizer tokens_;
    XmlProgressGuard guard_;
    std::unique_ptr<XmlElement> root_;
    std::vector<XmlElement*> open_; // innermost last; owned through root_
    std::string text_;
};

} // namespace

std::unique_ptr<XmlElement> parseXml(CharInputStream& in, XmlSyntax syntax) {
    in.Start();
    XmlParser parser(in, syntax);
    try {
        parser.run();
    } catch (const XmlParserException&) {
        return nullptr;
    } catch (const StreamException&) {
        // The input ended: a complete document ends here right after its
        // root's closing tag, a truncated one with what was read so far.
    }
    return parser.takeRoot();
}

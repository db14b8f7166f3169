/*
 * Builds an element tree from tokens with a loop instead of recursion: open_ holds the elements
 * opened but not yet closed, root_ owns the whole tree, and the loop ends once the root exists and
 * nothing is open. Each grammar decision counts a step on guard_, and each token read through
 * next() resets it, so a loop that stops consuming throws instead of spinning. fail() records a
 * reason and throws; parseXml catches that, fills XmlParseError through explain() and returns
 * null, while the stream's end keeps the tree read so far.
 */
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
        // Whatever follows the root's closing tag is never read.
        while (!(root_ && open_.empty())) {
            guard_.step();
            switch (tokens_.kind()) {
            case XmlToken::Open:
                next();
                guard_.step();
                // A '/' right after '<' closes an element only when one is open; "</a>" before any
                // root fails below.
                if (tokens_.kind() == XmlToken::Slash && !open_.empty()) {
                    next();
                    closeElement();
                } else if (tokens_.kind() == XmlToken::Name) {
                    openElement();
                } else {
                    fail(open_.empty() ? "element name expected" : "element name or '/' expected");
                }
                break;
            case XmlToken::Name:
            case XmlToken::Text:
                if (open_.empty())
                    fail(root_ ? "text after the root element" : "text outside the root element");
                content();
                break;
            default:
                fail(open_.empty() ? "'<' expected" : "text or '<' expected");
            }
        }
    }

    std::unique_ptr<XmlElement> takeRoot() { return std::move(root_); }

    void explainEmpty(XmlParseError& error) const {
        error = {tokens_.line(), tokens_.column(), "no element"};
    }

    // Fills `error` for the exception parseXml caught.
    void explain(const XmlParserException& e, XmlParseError& error) const {
        // A tokenizer failure is reported where reading stopped, and the parser's own failures at
        // the start of the token that broke the grammar.
        if (dynamic_cast<const XmlParserException_InternalParserError*>(&e)) {
            error = {tokens_.line(), tokens_.column(), "the parser stopped making progress"};
        } else if (const char* reason = tokens_.failure()) {
            error = {tokens_.line(), tokens_.column(), reason};
        } else {
            error = {tokens_.tokenLine(), tokens_.tokenColumn(), failure_};
        }
    }

private:
    [[noreturn]] void fail(std::string reason) {
        failure_ = std::move(reason);
        throw XmlParserException_InvalidFormat();
    }

    void next() {
        tokens_.next();
        guard_.tokenRead();
    }

    void openElement() {
        // Checked before creating, so open_ never holds more than XmlMaxDepth elements.
        if (open_.size() >= XmlMaxDepth)
            fail("elements nest more than " + std::to_string(XmlMaxDepth) + " deep");
        auto created = std::make_unique<XmlElement>(tokens_.text());
        XmlElement& element = open_.empty() ? *(root_ = std::move(created))
                                            : open_.back()->addChild(std::move(created));
        open_.push_back(&element);
        next();
        while (tokens_.kind() == XmlToken::Name) {
            guard_.step();
            // Copied because next() clears the tokenizer's text, which the view from text() points
            // into.
            std::string name(tokens_.text());
            next();
            if (tokens_.kind() != XmlToken::Equals)
                fail("'=' expected after the attribute " + name);
            next();
            if (tokens_.kind() != XmlToken::String)
                fail("quoted value expected for the attribute " + name);
            // Values go in as read, flagged as already escaped, so entities stay encoded and are
            // written back unchanged.
            element.emplaceAttribute(name, tokens_.text(), true);
            next();
        }
        guard_.step();
        // For "<a/>" the element is closed at once; as the root, this empties open_ and ends
        // run().
        if (tokens_.kind() == XmlToken::Slash) {
            next();
            open_.pop_back();
        }
        if (tokens_.kind() != XmlToken::Close)
            fail("'>' expected");
        next();
    }

    void closeElement() {
        guard_.step();
        if (tokens_.kind() != XmlToken::Name || tokens_.text() != open_.back()->getName().view())
            fail("</" + std::string(open_.back()->getName().view()) + "> expected");
        next();
        if (tokens_.kind() != XmlToken::Close)
            fail("'>' expected");
        open_.pop_back();
        next();
    }

    void content() {
        tokens_.readContent(text_);
        XmlElement& element = *open_.back();
        // Text ends at a line break or '<', so "<a>x\ny</a>" gives two texts and fails here.
        if (element.getText())
            fail("a second text in <" + std::string(element.getName().view()) + ">");
        element.setText(text_);
        next();
    }

    XmlTokenizer tokens_;
    XmlProgressGuard guard_;
    std::unique_ptr<XmlElement> root_;
    std::vector<XmlElement*> open_; // innermost last; owned through root_
    std::string text_;
    std::string failure_; // why fail() threw
};

} // namespace

std::string XmlParseError::text() const {
    return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + reason;
}

std::unique_ptr<XmlElement> parseXml(CharInputStream& in, XmlParseError* error, XmlSyntax syntax) {
    in.Start();
    XmlParser parser(in, syntax);
    try {
        parser.run();
    } catch (const XmlParserException& e) {
        if (error)
            parser.explain(e, *error);
        // A grammar error drops any partial tree.
        return nullptr;
    } catch (const StreamException&) {
        // The input ended: a complete document ends here right after its
        // root's closing tag, a truncated one with what was read so far.
    }
    std::unique_ptr<XmlElement> root = parser.takeRoot();
    // Reached when the stream ended before any element opened.
    if (!root && error)
        parser.explainEmpty(*error);
    return root;
}

std::unique_ptr<XmlElement> parseXml(CharInputStream& in, XmlSyntax syntax) {
    return parseXml(in, nullptr, syntax);
}

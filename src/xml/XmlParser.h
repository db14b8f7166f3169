// Reading an XML document of the supported subset into an element tree.
//
//   FileCharInputStream in(path);
//   std::unique_ptr<XmlElement> root = parseXml(in);
//   if (!root) ... the file is missing, empty or breaks the grammar
//
// The system's own files (options, library files, datagrams) are read in the
// strict syntax. Files other programs wrote, such as the IDEs' project files,
// are read with XmlSyntax::Tolerant (see XmlTokenizer.h for what it adds):
//
//   std::unique_ptr<XmlElement> project = parseXml(in, XmlSyntax::Tolerant);
//
// A document that is cut off yields the elements read up to the cut; one
// that breaks the grammar yields nothing. Text after the root element is
// ignored. Elements nest at most XmlMaxDepth deep (deeper input is rejected,
// so that no input can exhaust the stack of the recursive writer and
// destructor).
#pragma once

#include "xml/XmlElement.h"
#include "xml/XmlException.h"
#include "xml/XmlTokenizer.h"

#include <memory>
#include <string>

class CharInputStream;

inline constexpr size_t XmlMaxDepth = 1000;

// Where and why a document gave no tree:
//   "<a><b></a>"  ->  line 1, column 9, "</b> expected"
struct XmlParseError {
    int line = 0;   // from 1
    int column = 0; // from 1, in bytes
    std::string reason;
    // "line 1, column 9: </b> expected"
    std::string text() const;
};

// Starts `in` from its beginning and parses it; null when nothing usable was
// read, and then `*error` (when given) says where and why.
std::unique_ptr<XmlElement> parseXml(CharInputStream& in, XmlSyntax syntax = XmlSyntax::Strict);
std::unique_ptr<XmlElement> parseXml(CharInputStream& in, XmlParseError* error,
                                     XmlSyntax syntax = XmlSyntax::Strict);

// The parser's guard against a loop that stops consuming input: each grammar
// decision is a step, each token read starts the count again, and the 52nd
// step without a token raises XmlParserException_InternalParserError.
class XmlProgressGuard {
public:
    static constexpr int MaxSteps = 51;
    void step() {
        if (++steps_ > MaxSteps)
            throw XmlParserException_InternalParserError();
    }
    void tokenRead() { steps_ = 0; }

private:
    int steps_ = 0;
};

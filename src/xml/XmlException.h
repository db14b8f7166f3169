// The two exception families of the XML model. Neither carries a message:
// the catcher treats the whole document (or the element it was reading) as
// unusable.
//
//   BadXmlException                 a reader's lookup that must succeed failed
//     BadXmlElementException        ... a required child is missing
//     BadXmlAttributeException      ... a required attribute is missing
//   XmlParserException              parseXml gave up (never escapes parseXml)
//     XmlParserException_InvalidFormat        the input breaks the grammar
//     XmlParserException_InternalParserError  the parser stopped making progress
#pragma once

struct BadXmlException {
    virtual ~BadXmlException() = default;
};
struct BadXmlElementException : BadXmlException {};
struct BadXmlAttributeException : BadXmlException {};

struct XmlParserException {
    virtual ~XmlParserException() = default;
};
struct XmlParserException_InvalidFormat : XmlParserException {};
struct XmlParserException_InternalParserError : XmlParserException {};

// Helpers shared by the option files: reading and writing a whole XML file,
// and the lists kept as one element per entry (<Extension name="cpp"/>).
#pragma once

#include "core/StringX.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class XmlElement;

// The file's root element, or null when the file is missing or not a
// document; `*why` (when given) then says why: "cannot read it: No such file
// or directory", "line 3, column 9: </b> expected".
std::unique_ptr<XmlElement> loadXmlFile(const StringX& path, std::string* why = nullptr);

// The tree as the writer prints it.
StringX xmlText(const XmlElement& root);

// Whether `head`, the first bytes of a file, is an XML document whose root
// element is named `rootName`: after a byte order mark, blanks, the XML
// declaration, processing instructions, comments and a document type, the
// root's start tag. False when `head` ends before it.
bool xmlRootIs(std::string_view head, std::string_view rootName);

// Writes the tree over `path` atomically (core/AtomicFile.h). An existing
// file is replaced only when it is empty or a document with the same root
// element: an options file is never written over another kind of file.
// `kind` names the file in messages ("global options file"). False when the
// file could not be written, in which case the old one is unchanged and
// `error`, when given, says why.
bool saveXmlFile(const XmlElement& root, std::string_view kind, const StringX& path,
                 std::string* error = nullptr);
// The same for the text of a document whose root element is `rootName`.
bool saveXmlText(std::string_view text, std::string_view rootName, std::string_view kind,
                 const StringX& path, std::string* error = nullptr);

// The `attribute` values of `parent`'s children named `child`, in document
// order; children without the attribute are passed over.
std::vector<StringX> readEntries(const XmlElement& parent, std::string_view child,
                                 std::string_view attribute);

// Appends one child named `child` with `attribute` = entry per entry.
void addEntries(XmlElement& parent, std::string_view child, std::string_view attribute,
                const std::vector<StringX>& entries);

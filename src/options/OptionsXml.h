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

// Writes the tree through a temporary file and a rename; false when the file
// could not be written, in which case the old one is unchanged.
bool saveXmlFile(const XmlElement& root, const StringX& path);

// The `attribute` values of `parent`'s children named `child`, in document
// order; children without the attribute are passed over.
std::vector<StringX> readEntries(const XmlElement& parent, std::string_view child,
                                 std::string_view attribute);

// Appends one child named `child` with `attribute` = entry per entry.
void addEntries(XmlElement& parent, std::string_view child, std::string_view attribute,
                const std::vector<StringX>& entries);

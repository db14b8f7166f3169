/*
 * Shared plumbing for the option files. loadXmlFile opens a file and parses it into a tree,
 * xmlText prints a tree back to text, and saveXmlFile writes that text through
 * writeFileAtomically. readEntries and addEntries map a list of strings to and from one child
 * element per entry.
 */
#include "options/OptionsXml.h"

#include "core/CharInputStream.h"
#include "core/CharOutputStream.h"
#include "core/FileError.h"
#include "platform/registry/AtomicFile.h"
#include "xml/XmlElement.h"
#include "xml/XmlParser.h"

std::unique_ptr<XmlElement> loadXmlFile(const StringX& path, std::string* why) {
    FileCharInputStream in(path);
    if (!in.isOpen()) {
        if (why)
            *why = "cannot read it: " + fileErrorText(in.error());
        return nullptr;
    }
    XmlParseError error;
    std::unique_ptr<XmlElement> root = parseXml(in, &error);
    // *why is set from the parse error only when parsing failed; on success it keeps whatever the
    // caller put there.
    if (!root && why)
        *why = error.text();
    return root;
}

StringX xmlText(const XmlElement& root) {
    StringX text;
    StringXCharOutputStream out(text);
    out.Open();
    root.write(out);
    out.Close();
    return text;
}

bool saveXmlFile(const XmlElement& root, const StringX& path) {
    return writeFileAtomically(path, xmlText(root).view(), 0666);
}

std::vector<StringX> readEntries(const XmlElement& parent, std::string_view child,
                                 std::string_view attribute) {
    std::vector<StringX> entries;
    auto it = parent.newMatchChildrenIterator(child);
    for (it->first(); !it->isDone(); it->next())
        if (const XmlAttribute* value = it->current()->findAttribute(attribute))
            entries.push_back(value->getValue());
    return entries;
}

void addEntries(XmlElement& parent, std::string_view child, std::string_view attribute,
                const std::vector<StringX>& entries) {
    // New children go after any already present, in list order, so readEntries on a fresh parent
    // returns the same list.
    for (const StringX& entry : entries)
        parent.emplaceChild(child).emplaceAttribute(attribute, entry.view());
}

#include "options/OptionsXml.h"

#include "core/CharInputStream.h"
#include "core/CharOutputStream.h"
#include "platform/registry/AtomicFile.h"
#include "xml/XmlElement.h"
#include "xml/XmlParser.h"

std::unique_ptr<XmlElement> loadXmlFile(const StringX& path) {
    FileCharInputStream in(path);
    if (!in.isOpen())
        return nullptr;
    return parseXml(in);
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
    for (const StringX& entry : entries)
        parent.emplaceChild(child).emplaceAttribute(attribute, entry.view());
}

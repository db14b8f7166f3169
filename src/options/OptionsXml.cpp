#include "options/OptionsXml.h"

#include "core/AtomicFile.h"
#include "core/CharInputStream.h"
#include "core/CharOutputStream.h"
#include "core/FileError.h"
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

bool xmlRootIs(std::string_view head, std::string_view rootName) {
    if (head.starts_with("\xEF\xBB\xBF"))
        head.remove_prefix(3);
    auto skipPast = [&head](std::string_view end) {
        const size_t at = head.find(end);
        head.remove_prefix(at == std::string_view::npos ? head.size() : at + end.size());
    };
    while (true) {
        const size_t start = head.find_first_not_of(" \t\r\n");
        head.remove_prefix(start == std::string_view::npos ? head.size() : start);
        if (head.starts_with("<?"))
            skipPast("?>");
        else if (head.starts_with("<!--"))
            skipPast("-->");
        else if (head.starts_with("<!"))
            skipPast(">");
        else
            break;
    }
    if (!head.starts_with('<') || head.substr(1, rootName.size()) != rootName)
        return false;
    const size_t after = 1 + rootName.size();
    return after < head.size() &&
           std::string_view(" \t\r\n/>").find(head[after]) != std::string_view::npos;
}

bool saveXmlText(std::string_view text, std::string_view rootName, std::string_view kind,
                 const StringX& path, std::string* error) {
    AtomicWriteOptions options{.kind = kind, .isKind = [rootName](std::string_view head) {
                                   return xmlRootIs(head, rootName);
                               }};
    return writeFileAtomically(path, text, options, error);
}

bool saveXmlFile(const XmlElement& root, std::string_view kind, const StringX& path,
                 std::string* error) {
    return saveXmlText(xmlText(root).view(), root.getName().view(), kind, path, error);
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

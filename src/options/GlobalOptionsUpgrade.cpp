/*
 * Brings a parsed global options document of an older version up to the current layout by editing
 * the tree in place. upgradeGlobalOptions picks the starting point from the "ver" attribute. Each
 * older version runs its own steps plus those of every later version, so "0.01" gains the C#
 * section, the browser attributes and the new extensions. The "ver" attribute itself is left
 * unchanged.
 */
#include "options/GlobalOptionsUpgrade.h"

#include "xml/XmlElement.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    auto fold = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return fold(x) == fold(y); });
}

void addMissingExtensions(XmlElement& list, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        bool present = false;
        auto it = list.newMatchChildrenIterator("Extension");
        // The scan stops at the first child whose name matches regardless of case, so an existing
        // "CC" keeps "cc" from being added; children without a name attribute are passed over.
        for (it->first(); !it->isDone() && !present; it->next())
            if (const XmlAttribute* attribute = it->current()->findAttribute("name"))
                present = sameIgnoringCase(attribute->getValue().view(), name);
        if (!present)
            list.emplaceChild("Extension").emplaceAttribute("name", name);
    }
}

void addCSharpSection(XmlElement& root) {
    root.emplaceChild("SourceCS")
        .emplaceChild("Extensions")
        .emplaceChild("Extension")
        .emplaceAttribute("name", "cs");
}

void addBrowserAttributes(XmlElement& root) {
    XmlElement& browser = root.getChild("Browser");
    browser.emplaceAttribute("enableGlobalSymbolSubStringSearch", "false");
    browser.emplaceAttribute("methodDisplayStyle", "3");
}

void addNewExtensions(XmlElement& root) {
    XmlElement& cpp = root.getChild("SourceCPP");
    addMissingExtensions(cpp.getChild("ExtensionsImp"), {"cc"});
    addMissingExtensions(cpp.getChild("ExtensionsHeader"), {"hh", "tlh", "tli"});
}

} // namespace

bool upgradeGlobalOptions(XmlElement& root) {
    const XmlAttribute* attribute = root.findAttribute("ver");
    // A document with no version is refused rather than read as the newest.
    if (!attribute)
        return false;
    StringX version = attribute->getValue();
    if (version == "0.01") {
        addCSharpSection(root);
        addBrowserAttributes(root);
        addNewExtensions(root);
    } else if (version == "0.02") {
        addBrowserAttributes(root);
        addNewExtensions(root);
    } else if (version == "0.03") {
        addNewExtensions(root);
    } else if (version != "0.04" && version != "0.05" && version != "1.00" && version != "1.01") {
        return false;
    }
    return true;
}

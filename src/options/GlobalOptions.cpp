/*
 * Keeps the user's global settings and moves them to and from the XML options file. Load parses
 * the file and lets upgradeGlobalOptions bring an older document up to the current layout.
 * ReadFrom then fills a copy, and that copy replaces the object only when every step succeeded;
 * any failure applies SetDefaults instead. ToXmlText builds the same tree back, always stamped
 * "1.01", so a saved file needs no upgrade when it is next loaded.
 */
#include "options/GlobalOptions.h"

#include "core/EventLog.h"
#include "options/GlobalOptionsUpgrade.h"
#include "options/OptionsXml.h"
#include "platform/registry/AtomicFile.h"
#include "xml/XmlElement.h"
#include "xml/XmlException.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>

namespace {

// Each name's position is its enumeration value, so the order here must match MemberSortMode; the
// two tables below must match MethodDisplayStyle and ParameterLayout in the same way.
constexpr std::array<std::string_view, 3> kSortModes = {"Access", "Alpha", "DeclOrder"};
constexpr std::array<std::string_view, 4> kDisplayStyles = {
    "No Parameters", "Parameter Placeholders", "Parameter Types", "Parameter Types & Identifiers"};
constexpr std::array<std::string_view, 3> kLayouts = {"OneRow", "OneCol", "ColWrap"};

// The position of `name` in `names`, or `unknown` when it is not there.
template <size_t N>
int indexOf(const std::array<std::string_view, N>& names, std::string_view name, int unknown) {
    auto it = std::find(names.begin(), names.end(), name);
    // When found, the result is the distance from the start, so "Alpha" gives 1; the fallback
    // still maps a misspelled or numeric value to a valid enumerator.
    return it == names.end() ? unknown : static_cast<int>(it - names.begin());
}

bool readBool(const XmlElement& element, std::string_view name) {
    // Only the exact text "true" counts as true; "True", "1" or an empty value all read as false.
    return element.getAttribute(name).getValue() == "true";
}

// Leading blanks, a sign and decimal digits, as atoi reads them; no digits
// read as 0, and values beyond int are clamped.
int readInt(const XmlElement& element, std::string_view name) {
    StringX text = element.getAttribute(name).getValue();
    // "  -12px" gives -12, "abc" gives 0, and "99999999999" ends as INT_MAX after the clamp.
    long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long>(value, INT_MIN, INT_MAX));
}

char fold(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool contains(const std::vector<StringX>& list, std::string_view extension) {
    return std::any_of(list.begin(), list.end(), [&](const StringX& entry) {
        // Checking the size first keeps std::equal from reading past the end of a shorter entry.
        // The fold covers only ASCII A–Z, so "HPP" matches "hpp" but neither "hpp " nor "h".
        return entry.size() == extension.size() &&
               std::equal(extension.begin(), extension.end(), entry.view().begin(),
                          [](char a, char b) { return fold(a) == fold(b); });
    });
}

// Every line break (CR LF, LF or a lone CR) as CR LF.
StringX withCrLf(std::string_view text) {
    StringX result;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            result += "\r\n";
            // Skipping the LF of a CR LF pair yields one break instead of two: "a\nb\r\nc\rd"
            // becomes "a\r\nb\r\nc\r\nd", while "\n\r" stays two breaks.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            result += text[i];
        }
    }
    return result;
}

} // namespace

GlobalOptions::GlobalOptions() = default;

void GlobalOptions::SetDefaults() {
    methodDisplayStyle_ = MethodDisplayStyle::ParameterTypesAndIdentifiers;
    implementation_ = {"c", "cpp", "cxx", "cc"};
    header_ = {"h", "hpp", "hxx", "inl", "hh", "tlh", "tli"};
    csharp_ = {"cs"};
    associated_ = {"idl", "odl"};
    libraries_ = {"AtlLibrary.qorlib", "BaseWin32Library.qorlib", "CrtLibrary.qorlib",
                  "MfcLibrary.qorlib"};
    codeGen_ = CodeGenOptions();
}

bool GlobalOptions::Load(const StringX& path, std::string* why) {
    std::unique_ptr<XmlElement> root = loadXmlFile(path, why);
    // loadXmlFile has already put the read or parse error into *why, so only the defaults and the
    // log entry remain to be done here.
    if (!root) {
        SetDefaults();
        QOR_LOG(LogLevel::Warning, "Error loading GlobalOptions file: " + path);
        return false;
    }
    // Read into a copy so that a file rejected halfway leaves no values of
    // its own behind.
    GlobalOptions read(*this);
    try {
        // The upgrade edits the parsed tree in place before ReadFrom sees it. A BadXmlException
        // thrown by the upgrade reaches the same catch as one thrown by ReadFrom.
        if (!upgradeGlobalOptions(*root)) {
            SetDefaults();
            if (why)
                *why = "of an unknown version";
            return false;
        }
        read.ReadFrom(*root);
    } catch (const BadXmlException&) {
        SetDefaults();
        if (why)
            *why = "incomplete";
        return false;
    }
    *this = std::move(read);
    return true;
}

void GlobalOptions::ReadFrom(const XmlElement& root) {
    const XmlElement& browser = root.getChild("Browser");
    // An unknown name falls back to Access here and to the display style with identifiers below.
    memberSortMode_ = static_cast<MemberSortMode>(
        indexOf(kSortModes, browser.getAttribute("memberSortMode").getValue(), 0));
    showClassesInFolders_ = readBool(browser, "showClassesInFolders");
    // A file upgraded from "0.01" or "0.02" carries methodDisplayStyle="3". That is not a name in
    // the table, so indexOf returns the fallback 3, which is ParameterTypesAndIdentifiers.
    methodDisplayStyle_ = static_cast<MethodDisplayStyle>(
        indexOf(kDisplayStyles, browser.getAttribute("methodDisplayStyle").getValue(), 3));
    autoHidePanel_ = readBool(browser, "autoHideQor");

    const XmlElement& cpp = root.getChild("SourceCPP");
    // Each list replaces the current one entirely, so an empty parent element gives an empty list
    // rather than keeping the defaults.
    implementation_ = readEntries(cpp.getChild("ExtensionsImp"), "Extension", "name");
    header_ = readEntries(cpp.getChild("ExtensionsHeader"), "Extension", "name");
    csharp_ = readEntries(root.getChild("SourceCS").getChild("Extensions"), "Extension", "name");
    associated_ = readEntries(root.getChild("AssociatedFiles"), "Extension", "name");
    libraries_ = readEntries(root.getChild("DefaultWorkspace").getChild("Libs"),
                             "GlobalExternalLib", "filename");

    const XmlElement& bodies = root.getChild("CodeGen").getChild("FuncBodies");
    const XmlElement& separators = bodies.getChild("Separators");
    const XmlElement& params = bodies.getChild("Params");
    codeGen_.preSeparator = separators.getAttribute("preSeparatorString").getValue();
    codeGen_.postSeparator = separators.getAttribute("postSeparatorString").getValue();
    codeGen_.parameterLayout =
        static_cast<ParameterLayout>(indexOf(kLayouts, params.getAttribute("style").getValue(), 0));
    codeGen_.leadingSpace = readBool(params, "leadingSpace");
    // The value is taken as read, with no range check, so a zero or negative wrap column comes
    // through unchanged.
    codeGen_.wrapColumn = readInt(params, "wrapColumnNumber");
    codeGen_.generateToDo = readBool(bodies.getChild("Code"), "generateToDo");
}

StringX GlobalOptions::ToXmlText() const {
    XmlElement root("QorGlobalOptions");
    // Always the newest version, matching the layout written below, so upgradeGlobalOptions passes
    // this file through untouched.
    root.emplaceAttribute("ver", "1.01");
    root.emplaceChild("Application");

    XmlElement& browser = root.emplaceChild("Browser");
    browser.emplaceAttribute("memberSortMode", MemberSortModeName(memberSortMode_));
    browser.emplaceAttribute("showClassesInFolders", showClassesInFolders_);
    browser.emplaceAttribute("methodDisplayStyle", MethodDisplayStyleName(methodDisplayStyle_));
    browser.emplaceAttribute("autoHideQor", autoHidePanel_);

    XmlElement& cpp = root.emplaceChild("SourceCPP");
    addEntries(cpp.emplaceChild("ExtensionsImp"), "Extension", "name", implementation_);
    addEntries(cpp.emplaceChild("ExtensionsHeader"), "Extension", "name", header_);
    addEntries(root.emplaceChild("SourceCS").emplaceChild("Extensions"), "Extension", "name",
               csharp_);
    addEntries(root.emplaceChild("AssociatedFiles"), "Extension", "name", associated_);
    addEntries(root.emplaceChild("DefaultWorkspace").emplaceChild("Libs"), "GlobalExternalLib",
               "filename", libraries_);

    XmlElement& bodies = root.emplaceChild("CodeGen").emplaceChild("FuncBodies");
    XmlElement& separators = bodies.emplaceChild("Separators");
    // The separators go out as stored; SetCodeGen has already turned their line breaks into CR LF.
    separators.emplaceAttribute("preSeparatorString", codeGen_.preSeparator.view());
    separators.emplaceAttribute("postSeparatorString", codeGen_.postSeparator.view());
    XmlElement& params = bodies.emplaceChild("Params");
    params.emplaceAttribute("style", ParameterLayoutName(codeGen_.parameterLayout));
    params.emplaceAttribute("leadingSpace", codeGen_.leadingSpace);
    params.emplaceAttribute("wrapColumnNumber", codeGen_.wrapColumn);
    bodies.emplaceChild("Code").emplaceAttribute("generateToDo", codeGen_.generateToDo);
    return xmlText(root);
}

bool GlobalOptions::Save(const StringX& path) const {
    StringX text = ToXmlText();
    return writeFileAtomically(path, text.view(), 0666);
}

bool GlobalOptions::IsImplementationExtension(std::string_view extension) const {
    return contains(implementation_, extension);
}

bool GlobalOptions::IsHeaderExtension(std::string_view extension) const {
    return contains(header_, extension);
}

bool GlobalOptions::IsCSharpExtension(std::string_view extension) const {
    return contains(csharp_, extension);
}

bool GlobalOptions::IsAssociatedExtension(std::string_view extension) const {
    return contains(associated_, extension);
}

void GlobalOptions::SetCodeGen(const CodeGenOptions& codeGen) {
    // Copies every field first, then overwrites the two separators with their CR LF forms, so
    // "-\n-" is stored as "-\r\n-".
    codeGen_ = codeGen;
    codeGen_.preSeparator = withCrLf(codeGen.preSeparator.view());
    codeGen_.postSeparator = withCrLf(codeGen.postSeparator.view());
}

std::string_view GlobalOptions::MemberSortModeName(MemberSortMode mode) {
    auto i = static_cast<size_t>(mode);
    // An out-of-range value, such as one cast from a bad integer, writes the first name instead of
    // indexing past the table. The display style falls back to its last name and the layout to its
    // first.
    return i < kSortModes.size() ? kSortModes[i] : kSortModes[0];
}

std::string_view GlobalOptions::MethodDisplayStyleName(MethodDisplayStyle style) {
    auto i = static_cast<size_t>(style);
    return i < kDisplayStyles.size() ? kDisplayStyles[i] : kDisplayStyles[3];
}

std::string_view GlobalOptions::ParameterLayoutName(ParameterLayout layout) {
    auto i = static_cast<size_t>(layout);
    return i < kLayouts.size() ? kLayouts[i] : kLayouts[0];
}

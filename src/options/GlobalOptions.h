// The user's settings that belong to no single solution, kept in the XML
// file "QorGlobalOptions.cfg" in the user's folder.
//
//   GlobalOptions options;                  // constructor defaults, lists empty
//   options.Load(props.GetGlobalOptionsPath());   // false: defaults are in place
//   if (options.IsHeaderExtension("HPP")) ...
//   options.Save(path);
//
// Load understands every file version from "0.01" to "1.01"; older files are
// brought up to date in memory before they are read. A file that cannot be
// used leaves the defaults (SetDefaults) in place and changes nothing else.
#pragma once

#include "core/StringX.h"

#include <string>
#include <string_view>
#include <vector>

class XmlElement;

enum class MemberSortMode { Access = 0, Alpha = 1, DeclOrder = 2 };

enum class MethodDisplayStyle {
    NoParameters = 0,
    ParameterPlaceholders = 1,
    ParameterTypes = 2,
    ParameterTypesAndIdentifiers = 3,
};

enum class ParameterLayout { OneRow = 0, OneCol = 1, ColWrap = 2 };

// Settings of the method-body generator.
struct CodeGenOptions {
    StringX preSeparator;           // text before each generated body
    StringX postSeparator = "\r\n"; // text after it
    ParameterLayout parameterLayout = ParameterLayout::OneRow;
    bool leadingSpace = true;
    int wrapColumn = 78;
    bool generateToDo = true;

    friend bool operator==(const CodeGenOptions&, const CodeGenOptions&) = default;
};

class GlobalOptions {
public:
    GlobalOptions();

    // Display style 3, the five lists and the code-generation settings back
    // to their defaults; sort mode, classes-in-folders and auto-hide stay.
    void SetDefaults();
    // False when the file is missing, malformed, of an unknown version or
    // lacks something it must have; the defaults are then in place, and
    // `*why` (when given) says which, as "cannot read it: Permission denied",
    // "line 3, column 9: '>' expected", "of an unknown version" or
    // "incomplete".
    bool Load(const StringX& path, std::string* why = nullptr);
    // Writes the file through a temporary file and a rename; false when it
    // could not be written (the old file is then unchanged).
    bool Save(const StringX& path) const;
    // The file's contents as Save writes them.
    StringX ToXmlText() const;

    const std::vector<StringX>& GetImplementationExtensions() const { return implementation_; }
    const std::vector<StringX>& GetHeaderExtensions() const { return header_; }
    const std::vector<StringX>& GetCSharpExtensions() const { return csharp_; }
    // The files the C++ front end reads: the implementation, then the header extensions.
    std::vector<StringX> GetCppExtensions() const {
        std::vector<StringX> all = implementation_;
        all.insert(all.end(), header_.begin(), header_.end());
        return all;
    }
    const std::vector<StringX>& GetAssociatedExtensions() const { return associated_; }
    const std::vector<StringX>& GetGlobalLibraries() const { return libraries_; }
    void SetImplementationExtensions(std::vector<StringX> list) {
        implementation_ = std::move(list);
    }
    void SetHeaderExtensions(std::vector<StringX> list) { header_ = std::move(list); }
    void SetCSharpExtensions(std::vector<StringX> list) { csharp_ = std::move(list); }
    void SetAssociatedExtensions(std::vector<StringX> list) { associated_ = std::move(list); }
    void SetGlobalLibraries(std::vector<StringX> list) { libraries_ = std::move(list); }

    // Extension lookups ignore ASCII case; `extension` comes without its dot.
    bool IsImplementationExtension(std::string_view extension) const;
    bool IsHeaderExtension(std::string_view extension) const;
    bool IsCSharpExtension(std::string_view extension) const;
    bool IsAssociatedExtension(std::string_view extension) const;

    MemberSortMode GetMemberSortMode() const { return memberSortMode_; }
    void SetMemberSortMode(MemberSortMode mode) { memberSortMode_ = mode; }
    bool GetShowClassesInFolders() const { return showClassesInFolders_; }
    void SetShowClassesInFolders(bool show) { showClassesInFolders_ = show; }
    MethodDisplayStyle GetMethodDisplayStyle() const { return methodDisplayStyle_; }
    void SetMethodDisplayStyle(MethodDisplayStyle style) { methodDisplayStyle_ = style; }
    bool GetAutoHidePanel() const { return autoHidePanel_; }
    void SetAutoHidePanel(bool hide) { autoHidePanel_ = hide; }

    const CodeGenOptions& GetCodeGen() const { return codeGen_; }
    // Line breaks in the separator texts are stored as CR LF, the form the
    // file gives back, so that what is set is what a later Load returns.
    void SetCodeGen(const CodeGenOptions& codeGen);

    // The names used in the file for the enumerations.
    static std::string_view MemberSortModeName(MemberSortMode mode);
    static std::string_view MethodDisplayStyleName(MethodDisplayStyle style);
    static std::string_view ParameterLayoutName(ParameterLayout layout);

private:
    std::vector<StringX> implementation_;
    std::vector<StringX> header_;
    std::vector<StringX> csharp_;
    std::vector<StringX> associated_;
    std::vector<StringX> libraries_;
    MemberSortMode memberSortMode_ = MemberSortMode::Alpha;
    bool showClassesInFolders_ = true;
    MethodDisplayStyle methodDisplayStyle_ = MethodDisplayStyle::ParameterTypesAndIdentifiers;
    bool autoHidePanel_ = false;
    CodeGenOptions codeGen_;

    // Reads every field from an up-to-date document; BadXmlException when
    // something required is missing.
    void ReadFrom(const XmlElement& root);
};

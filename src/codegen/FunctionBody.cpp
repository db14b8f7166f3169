#include "codegen/FunctionBody.h"

#include "options/GlobalOptions.h"
#include "symbols/LocalSymbolDatabase.h"
#include "symbols/model/EncodedText.h"
#include "symbols/model/LocalSymbol_ClassBase.h"
#include "symbols/model/LocalSymbol_FuncBase.h"

#include <cctype>
#include <string_view>
#include <vector>

namespace {

using EncodedText::kParamSeparator;
using EncodedText::kScopeSeparator;

// Kinds that name a type, so that a return type can refer to them. Other
// members do not count: a constructor shares its class's name, and
// `Table& operator=(...)` must not become `Table::Table&`.
bool namesType(int kind) {
    return LocalSymbolKind::isClassLike(kind) || kind == LocalSymbolKind::Typedef ||
           kind == LocalSymbolKind::Enum;
}

bool hasTypeMember(const LocalSymbol_ClassBase& owner, std::string_view name) {
    LocalSymbol storage;
    // A child may be only a record offset. Such children are read into one reused storage, and any
    // that cannot be read are skipped.
    for (const LocalSymbolChild& child : owner.children) {
        const LocalSymbol* member = child.symbol;
        if (!member) {
            if (!owner.database || !owner.database->readBase(child.recordOffset, storage))
                continue;
            member = &storage;
        }
        if (member->name() == name && namesType(member->kind))
            return true;
    }
    return false;
}

// Where the owner's name and "::" go in front of a type of the owner's own
// that the return type names without qualification; npos when nowhere.
size_t nestedTypeAt(std::string_view returnType, const LocalSymbol_ClassBase* owner) {
    // A return type that already contains a scope separator is left alone, so nothing is qualified
    // twice.
    if (!owner || returnType.find(kScopeSeparator) != std::string_view::npos)
        return std::string_view::npos;
    const std::string_view type = EncodedText::firstTypeReference(returnType);
    if (type.data() == nullptr || !hasTypeMember(*owner, type))
        return std::string_view::npos;
    // firstTypeReference yields the name itself; the reference begins one character earlier.
    return size_t(type.data() - returnType.data()) - 1; // at the reference's start
}

void appendReturnType(StringX& header, std::string_view returnType,
                      const LocalSymbol_ClassBase* owner) {
    StringX text;
    const size_t nested = nestedTypeAt(returnType, owner);
    if (nested == std::string_view::npos) {
        EncodedText::appendWrapForm(text, returnType, false);
    } else {
        EncodedText::appendWrapForm(text, returnType.substr(0, nested), false);
        text += owner->name();
        text += "::";
        EncodedText::appendWrapForm(text, returnType.substr(nested), false);
    }
    // An empty wrap form adds nothing, not even the blank that separates the type from the name.
    if (text.empty())
        return;
    // Dots in the wrapped text are written as "::", so Outer.Inner becomes Outer::Inner.
    for (char c : text.view()) {
        if (c == '.')
            header += "::";
        else
            header += c;
    }
    header += ' ';
}

// A conversion function ("operator bool", "operator const char *") has no
// return type of its own; the parser records the target type there.
bool isConversion(std::string_view name) {
    constexpr std::string_view kOperator = "operator ";
    // A bare "operator " is no conversion, and the rest must start like an identifier, so symbolic
    // operators keep their return type.
    if (!name.starts_with(kOperator) || name.size() == kOperator.size())
        return false;
    const std::string_view rest = name.substr(kOperator.size());
    const unsigned char first = static_cast<unsigned char>(rest.front());
    if (!std::isalpha(first) && first != '_')
        return false;
    // new, delete and co_await (also with []) keep their return types; "operator newline" is still
    // a conversion, because the word must end there.
    for (std::string_view word : {"new", "delete", "co_await"})
        if (rest.starts_with(word) &&
            (rest.size() == word.size() || rest[word.size()] == ' ' || rest[word.size()] == '['))
            return false;
    return true;
}

// Characters on the last line of `text`.
size_t currentLineLength(const StringX& text) {
    const size_t lastBreak = text.view().rfind('\n');
    // Without a newline the whole text is the last line: "ab\ncd" gives 2.
    return lastBreak == std::string_view::npos ? text.size() : text.size() - lastBreak - 1;
}

// The parameters, each with its trailing comma, without the blank that
// follows a comma in the source form; default values left out.
std::vector<std::string_view> splitParameters(const StringX& hinted) {
    std::vector<std::string_view> parts;
    std::string_view rest = hinted.view();
    for (;;) {
        // Each part stops before the separator, and one blank after the separator is dropped. Text
        // with no separator, even empty text, yields one part, so front() below always exists.
        const size_t cut = rest.find(kParamSeparator);
        parts.push_back(rest.substr(0, cut));
        if (cut == std::string_view::npos)
            break;
        rest = rest.substr(cut + 1);
        if (!rest.empty() && rest.front() == ' ')
            rest.remove_prefix(1);
    }
    return parts;
}

void appendParameters(StringX& header, std::string_view params, const CodeGenOptions& options) {
    if (params.empty())
        return;
    if (options.leadingSpace)
        header += ' ';
    if (options.parameterLayout == ParameterLayout::OneRow) {
        EncodedText::appendWrapForm(header, params, false);
    } else {
        StringX hinted;
        EncodedText::appendWrapForm(hinted, params, true);
        const std::vector<std::string_view> parts = splitParameters(hinted);
        // Continuation rows are indented to the column where the first parameter starts.
        const size_t indent = currentLineLength(header);
        header += parts.front();
        for (size_t i = 1; i < parts.size(); ++i) {
            // Computed in long long, so an empty row and an empty part give -1 rather than
            // wrapping. With a 70-character row and a 12-character part, the width is 81, and at
            // wrapColumn 80 the part moves to a new row.
            const long long width = static_cast<long long>(currentLineLength(header)) +
                                    static_cast<long long>(parts[i].size()) - 1;
            if (options.parameterLayout == ParameterLayout::OneCol || width > options.wrapColumn) {
                header += '\n';
                header.append(std::string(indent, ' '));
            } else {
                header += ' ';
            }
            header += parts[i];
        }
    }
    if (options.leadingSpace)
        header += ' ';
}

} // namespace

void GenerateFunctionBody(const LocalSymbol_FuncBase& declaration,
                          const LocalSymbol_ClassBase* owner, const CodeGenOptions& options,
                          StringX& out) {
    StringX header;
    // The owner's non-empty display suffix goes on its own line first, after "template ".
    if (owner && !owner->displaySuffix.empty()) {
        header += "template ";
        header += owner->displaySuffix;
        header += '\n';
    }
    if (!isConversion(declaration.name()))
        appendReturnType(header, declaration.returnType.view(), owner);
    if (!declaration.scope().empty()) {
        EncodedText::appendScopeDisplay(header, declaration.scope(), "::");
        // The owner's extraText goes in angle brackets after the scope, giving for example
        // Table<T>:: before the name.
        if (owner && !owner->extraText.empty()) {
            header += '<';
            header += owner->extraText;
            header += '>';
        }
        header += "::";
    }
    header += declaration.name();
    header += '(';
    appendParameters(header, declaration.params(), options);
    header += ')';
    if (declaration.isConst)
        header += " const";

    out += options.preSeparator;
    out += header;
    out += "\n{\n";
    if (options.generateToDo)
        out += "\t// TODO\n";
    out += "}\n";
    out += options.postSeparator;
}

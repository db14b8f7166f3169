/*
 * Builds a plain-text statistics report with three columns: the workspace view, the library view,
 * and the whole database. File and line figures are summed from each column's file list. Symbol
 * counts by kind come from each index set's allSymbols page, with each entry's kind read back from
 * its file's record. Every figure is formatted into a string by appendNumber or appendPercent, and
 * appendRow places the three strings at fixed columns.
 */
#include "symbols/index/StatisticsReport.h"

#include "symbols/index/ProjectFileDatabase.h"

#include <cstdio>

namespace {

// Two figures after those of the kinds.
constexpr size_t kClassLike = LocalSymbolKind::Count;
// These two slots sit past the per-kind counts. SymbolFigures has Count + 2 entries to hold them.
constexpr size_t kTotal = LocalSymbolKind::Count + 1;

std::string number(unsigned n) {
    std::string s;
    StatisticsReport::appendNumber(s, n);
    return s;
}

} // namespace

// An empty solution name becomes "Current".
StatisticsReport::StatisticsReport(const ProjectFileDatabase& database,
                                   std::string_view solutionName)
    : database_(database), solutionName_(solutionName.empty() ? "Current" : solutionName) {}

// Below a million every result is 10 characters: 42 gives 7 blanks and "42" after the leading
// blank, and 12345 gives "    12,345". Millions are not padded, so 1234567 gives " 1,234,567" and
// larger numbers grow wider.
void StatisticsReport::appendNumber(std::string& out, unsigned n) {
    char buffer[48];
    if (n < 1000)
        std::snprintf(buffer, sizeof buffer, " %9u", n);
    else if (n < 1000000)
        std::snprintf(buffer, sizeof buffer, " %5u,%03u", n / 1000, n % 1000);
    else
        std::snprintf(buffer, sizeof buffer, " %u,%03u,%03u", n / 1000000, (n / 1000) % 1000,
                      n % 1000);
    out += buffer;
}

void StatisticsReport::appendPercent(std::string& out, float p) {
    // NaN fails the comparison, so it becomes 0 along with negatives.
    if (!(p >= 0)) // also NaN
        p = 0;
    if (p > 100)
        p = 100;
    char buffer[24];
    // The value is truncated, not rounded: 99.9 prints as 99. The result is 11 characters.
    std::snprintf(buffer, sizeof buffer, " %9i%%", static_cast<int>(p));
    out += buffer;
}

// Padding happens only when the line is short. A label over 36 characters pushes the values right
// rather than being cut. For example, "    Total Files" is 15 characters and gets 25 dots. A
// 10-character value then ends at 50 and is padded to 52. The next ends at 62 and gets one blank
// before the total at 63.
void StatisticsReport::appendRow(std::string& out, std::string_view label,
                                 const std::string& solution, const std::string& library,
                                 const std::string& total) {
    std::string line = "    ";
    line += label;
    if (line.size() < 40)
        line.append(40 - line.size(), '.');
    line += solution;
    if (line.size() < 52)
        line.append(52 - line.size(), ' ');
    line += library;
    if (line.size() < 63)
        line.append(63 - line.size(), ' ');
    line += total;
    out += line;
    out += "\r\n";
}

StatisticsReport::FileFigures
StatisticsReport::fileFigures(const std::vector<ProjectFile*>& files) {
    FileFigures f;
    f.files = static_cast<int>(files.size());
    for (const ProjectFile* file : files) {
        f.linesTotal += static_cast<unsigned>(file->totalLines);
        f.linesCode += static_cast<unsigned>(file->codeLines);
    }
    // With no lines the percentage is 0 instead of a division by zero.
    f.percentCode = f.linesTotal ? float(f.linesCode) / float(f.linesTotal) * 100.0f : 0.0f;
    return f;
}

// The total is the page's own count. The per-kind counts come from reading each entry's record,
// and entries whose file has no symbol table are skipped, so the kinds can add up to less than the
// total.
StatisticsReport::SymbolFigures StatisticsReport::symbolFigures(const SymbolIndexSet& set) const {
    SymbolFigures counts{};
    const GlobalIndexPage& page = set.allSymbols.page();
    counts[kTotal] = page.count();
    for (const GlobalIndexEntry& e : page.names().entries()) {
        const LocalSymbolDatabase* db = database_.symbolTableOf(e.fileId);
        if (!db)
            continue;
        int kind = RecordKey::read(db->symbolTable(), e.recordOffset).kind;
        if (LocalSymbolKind::isValid(kind))
            ++counts[size_t(kind)];
    }
    // Class-like covers every kind from Class to Union in the kind numbering, both included.
    for (int kind = LocalSymbolKind::Class; kind <= LocalSymbolKind::Union; ++kind)
        counts[kClassLike] += counts[size_t(kind)];
    return counts;
}

void StatisticsReport::build(StringX& text) const {
    std::string out;
    std::string title = "Full Report for " + solutionName_.str() + " Solution";
    out += title + "\r\n" + std::string(title.size(), '=') + "\r\n\r\n";
    out += std::string(41, ' ') + "Solution      Library     Total\r\n";
    out += "  Files:\r\n";
    const FileFigures fs = fileFigures(database_.workspaceView().files());
    const FileFigures fl = fileFigures(database_.libraryView().files());
    // The total column is read from the whole database, not added up from the other two columns.
    const FileFigures ft = fileFigures(database_.projectFiles());
    appendRow(out, "Total Files", number(unsigned(fs.files)), number(unsigned(fl.files)),
              number(unsigned(ft.files)));
    appendRow(out, "Lines of Source (incl. comments)", number(fs.linesTotal), number(fl.linesTotal),
              number(ft.linesTotal));
    appendRow(out, "Lines of Source (excl. comments)", number(fs.linesCode), number(fl.linesCode),
              number(ft.linesCode));
    std::string ps, pl, pt;
    appendPercent(ps, fs.percentCode);
    appendPercent(pl, fl.percentCode);
    appendPercent(pt, ft.percentCode);
    appendRow(out, "Percentage Code", ps, pl, pt);
    out += "\r\n  Symbols:\r\n";
    const SymbolFigures ss = symbolFigures(database_.workspaceView().indexes());
    const SymbolFigures sl = symbolFigures(database_.libraryView().indexes());
    const SymbolFigures st = symbolFigures(database_.indexes());
    auto row = [&](std::string_view label, size_t i) {
        appendRow(out, label, number(ss[i]), number(sl[i]), number(st[i]));
    };
    row("Total Symbols", kTotal);
    row("Total Class-like Types", kClassLike);
    out += "\r\n";
    // The table's order is the order of the rows printed. Each kind also serves as its slot in the
    // counts.
    static const std::pair<const char*, int> kRows[] = {
        {"Namespaces", LocalSymbolKind::Namespace},
        {"Classes", LocalSymbolKind::Class},
        {"Interfaces", LocalSymbolKind::Interface},
        {"Structs", LocalSymbolKind::Struct},
        {"Unions", LocalSymbolKind::Union},
        {"Typedefs", LocalSymbolKind::Typedef},
        {"Delegates", LocalSymbolKind::Delegate},
        {"Enums", LocalSymbolKind::Enum},
        {"Enum Identifiers", LocalSymbolKind::EnumConst},
        {"Macros", LocalSymbolKind::Macro},
        {"Function/Method Bodies", LocalSymbolKind::FuncBody},
        {"Function/Method Specifications", LocalSymbolKind::FuncSpec},
        {"Properties", LocalSymbolKind::Property},
        {"Events", LocalSymbolKind::Event},
        {"Indexers", LocalSymbolKind::Indexer},
        {"Operator Overloads/Casts", LocalSymbolKind::OverloadedOperator},
        {"Variables/Members", LocalSymbolKind::Var},
        {"Const Declarations", LocalSymbolKind::Const},
    };
    for (const auto& [label, kind] : kRows)
        row(label, size_t(kind));
    out += "\r\n";
    text.assign(out);
}

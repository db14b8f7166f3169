// StatisticsReport: the plain-text report of files, lines and symbols of
// the solution, the libraries and both together.
//
//   StatisticsReport report(db, "App");
//   StringX text;
//   report.build(text);   // "Full Report for App Solution\r\n===...\r\n..."
//
// Lines end in "\r\n"; the three value columns start at 40, 52 and 63.
#pragma once

#include "core/StringX.h"
#include "symbols/model/LocalSymbol.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

class ProjectFile;
class ProjectFileDatabase;
class SymbolIndexSet;

class StatisticsReport {
public:
    StatisticsReport(const ProjectFileDatabase& database, std::string_view solutionName);

    void build(StringX& text) const;

    struct FileFigures {
        int files = 0;
        unsigned linesTotal = 0;
        unsigned linesCode = 0;
        float percentCode = 0;
    };
    // By kind, then the class-like total, then all symbols.
    using SymbolFigures = std::array<unsigned, LocalSymbolKind::Count + 2>;

    static FileFigures fileFigures(const std::vector<ProjectFile*>& files);
    SymbolFigures symbolFigures(const SymbolIndexSet& set) const;

    // " %9i", " %5i,%03i" or " %i,%03i,%03i" by size.
    static void appendNumber(std::string& out, unsigned n);
    static void appendPercent(std::string& out, float p);
    // Four blanks and the label, dots to column 40, then the three values at
    // columns 40, 52 and 63.
    static void appendRow(std::string& out, std::string_view label, const std::string& solution,
                          const std::string& library, const std::string& total);

private:
    const ProjectFileDatabase& database_;
    StringX solutionName_;
};

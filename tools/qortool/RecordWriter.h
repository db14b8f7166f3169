// RecordWriter: qortool's line output, one record a line, fields separated
// by tabs and escaped (core/FieldEscape.h); numbers are written as decimals.
//
//   RecordWriter out;
//   out.write("next", path);          // next<TAB>/src/a.cpp
//   out.write("status", 3LL, 7LL);    // status<TAB>3<TAB>7
#pragma once

#include "core/FieldEscape.h"

#include <cstdio>
#include <string>
#include <string_view>

class RecordWriter {
public:
    template <class... Fields> void write(std::string_view first, const Fields&... rest) {
        std::string line;
        appendEscaped(line, first);
        ((line += '\t', append(line, rest)), ...);
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }

private:
    static void append(std::string& line, std::string_view text) { appendEscaped(line, text); }
    static void append(std::string& line, long long number) { line += std::to_string(number); }
};

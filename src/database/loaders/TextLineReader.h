// Reading a text file line by line, as the IDEs' workspace, project and
// solution files are read.
//
//   FileCharInputStream in(path);
//   TextLineReader lines(in);
//   for (std::string_view line; lines.next(line);)
//       ... line has no CR or LF ...
//
// Lines end with CR LF, LF or CR, and the last one may end with nothing: a
// line comes without its end in every case. A UTF-8 byte-order mark before
// the first line is dropped. A line longer than kMaxLineLength is cut there
// (the rest of it is skipped), so that no file, binary or huge, makes the
// reader hold more than one such line.
#pragma once

#include <string>
#include <string_view>

class CharInputStream;

class TextLineReader {
public:
    static constexpr size_t kMaxLineLength = 65536;

    // Starts `in` from its beginning; borrows it for the reader's life.
    explicit TextLineReader(CharInputStream& in);

    // The next line; false at the end of the input. The text stays valid
    // until the next call.
    bool next(std::string_view& line);

private:
    // Reads more input behind the unread part; false when nothing came.
    bool fill();
    // Unread input is at hand (reading more when needed); false at the end.
    bool available();
    // Steps past the rest of an overlong line and its end.
    void skipRestOfLine();

    CharInputStream& in_;
    std::string buffer_;
    size_t start_ = 0;          // the first unread byte of buffer_
    bool ended_ = false;        // the input gave everything
    bool skipLineFeed_ = false; // the last line ended with CR: a LF next belongs to it
    bool skipRest_ = false;     // the last line was cut: its rest is still unread
};

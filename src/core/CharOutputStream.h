// CharOutputStream: the line-buffered, indenting text sink of the XML writer
// and the option files.
//
// Text collects in a line buffer; EndLine adds "\n" and hands the whole line to
// the target. The first Write of a line is preceded by the current indent.
//
//   StringX xml;
//   StringXCharOutputStream out(xml);
//   out.Open();
//   out.Write("<a>"); out.EndLine();
//   out.Indent();
//   out.Write("<b/>"); out.EndLine();    // "   <b/>\n"
//   out.Outdent();
//   out.Write("</a>"); out.EndLine();
//   out.Close();                         // xml == "<a>\n   <b/>\n</a>\n"
#pragma once

#include "core/StringX.h"

#include <cstdio>
#include <string_view>

class CharOutputStream {
public:
    virtual ~CharOutputStream() = default;

    bool Open() { return OpenTarget(); }
    // Hands over an unfinished line, then closes the target. False when
    // either step fails.
    bool Close();

    void Write(std::string_view text) {
        if (line_.empty())
            line_.str().append(static_cast<size_t>(indent_), ' ');
        line_ += text;
    }
    // Ends the line with a single "\n" and hands it to the target; false when
    // the target failed to take it.
    bool EndLine();
    void Indent() { indent_ += static_cast<int>(indentStep_); }
    // Never below 0: an indent smaller than the step becomes 0.
    void Outdent() {
        int step = static_cast<int>(indentStep_);
        indent_ = indent_ < step ? 0 : indent_ - step;
    }
    int CurrentIndent() const { return indent_; }

protected:
    virtual bool OpenTarget() = 0;
    virtual bool WriteRaw(const char* bytes, size_t count) = 0;
    virtual bool CloseTarget() = 0;

private:
    unsigned indentStep_ = 3;
    int indent_ = 0; // spaces
    StringX line_;
};

class StringXCharOutputStream : public CharOutputStream {
public:
    // Writes into `target`, which must outlive the stream; Open empties it.
    explicit StringXCharOutputStream(StringX& target) : target_(target) {}

protected:
    bool OpenTarget() override;
    bool WriteRaw(const char* bytes, size_t count) override;
    bool CloseTarget() override { return true; }

private:
    StringX& target_;
};

class FileCharOutputStream : public CharOutputStream {
public:
    explicit FileCharOutputStream(const StringX& path) : path_(path) {}
    ~FileCharOutputStream() override;
    FileCharOutputStream(const FileCharOutputStream&) = delete;
    FileCharOutputStream& operator=(const FileCharOutputStream&) = delete;

    bool isOpen() const { return file_ != nullptr; }

protected:
    // Creates the file, truncating an existing one.
    bool OpenTarget() override;
    bool WriteRaw(const char* bytes, size_t count) override;
    bool CloseTarget() override;

private:
    StringX path_;
    FILE* file_ = nullptr;
};

/*
 * Reads lines from a CharInputStream through one growing buffer. fill appends 64 KiB blocks behind
 * the unread part and drops the consumed prefix, and next scans for CR or LF from start_. The
 * flags skipLineFeed_ and skipRest_ carry a CR LF pair or a cut line over to the following call.
 */
#include "database/loaders/TextLineReader.h"

#include "core/CharInputStream.h"

namespace {

constexpr size_t kBlock = 65536;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

} // namespace

TextLineReader::TextLineReader(CharInputStream& in) : in_(in) {
    in_.Start();
    while (buffer_.size() < kByteOrderMark.size() && fill()) {
    }
    if (std::string_view(buffer_).starts_with(kByteOrderMark))
        start_ = kByteOrderMark.size();
}

bool TextLineReader::fill() {
    if (ended_)
        return false;
    if (start_ != 0) {
        // Compacting moves the unread bytes to the front, which is why a line handed out earlier
        // is valid only until the next call.
        buffer_.erase(0, start_);
        start_ = 0;
    }
    const size_t had = buffer_.size();
    buffer_.resize(had + kBlock);
    const size_t got = in_.Read(buffer_.data() + had, kBlock);
    buffer_.resize(had + got);
    ended_ = got < kBlock;
    return got != 0;
}

bool TextLineReader::available() {
    return start_ < buffer_.size() || fill();
}

void TextLineReader::skipRestOfLine() {
    while (available()) {
        const size_t end = buffer_.find_first_of("\r\n", start_);
        if (end != std::string::npos) {
            skipLineFeed_ = buffer_[end] == '\r';
            start_ = end + 1;
            return;
        }
        start_ = buffer_.size();
    }
}

bool TextLineReader::next(std::string_view& line) {
    if (skipRest_) {
        skipRest_ = false;
        skipRestOfLine();
    }
    if (skipLineFeed_ && available()) {
        skipLineFeed_ = false;
        if (buffer_[start_] == '\n')
            ++start_;
    }
    // Rescanning starts after the bytes already searched, so a long line that needs several fills
    // is scanned once.
    size_t scanned = 0; // bytes after start_ known to hold no line end
    for (;;) {
        const size_t end = buffer_.find_first_of("\r\n", start_ + scanned);
        if (end != std::string::npos && end - start_ <= kMaxLineLength) {
            line = std::string_view(buffer_).substr(start_, end - start_);
            skipLineFeed_ = buffer_[end] == '\r';
            start_ = end + 1;
            return true;
        }
        // Cut case: a line end beyond the limit, or more than kMaxLineLength bytes with none. A
        // 70000-byte line gives its first 65536 bytes now; the next call skips the other 4464 and
        // the line end.
        if (end != std::string::npos || buffer_.size() - start_ > kMaxLineLength) {
            line = std::string_view(buffer_).substr(start_, kMaxLineLength);
            start_ += kMaxLineLength;
            skipRest_ = true;
            return true;
        }
        scanned = buffer_.size() - start_;
        if (!fill()) {
            // At the end, leftover bytes form a last line without an ending; nothing left means no
            // line.
            if (start_ >= buffer_.size())
                return false;
            line = std::string_view(buffer_).substr(start_);
            start_ = buffer_.size();
            return true;
        }
    }
}

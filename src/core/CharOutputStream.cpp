/*
 * Implements the line hand-off of CharOutputStream and its two targets: a StringX that collects
 * the text, and a file written through stdio.
 */
#include "core/CharOutputStream.h"

bool CharOutputStream::Close() {
    bool written = true;
    // An unfinished line is handed over as it stands, without a line break, and the target is
    // closed even when that write failed.
    if (!line_.empty()) {
        written = WriteRaw(line_.data(), line_.length());
        line_.clear();
    }
    bool closed = CloseTarget();
    return written && closed;
}

bool CharOutputStream::EndLine() {
    line_ += '\n';
    bool written = WriteRaw(line_.data(), line_.length());
    // The buffer empties even when the write failed, so a line the target refused is dropped, not
    // retried.
    line_.clear();
    return written;
}

bool StringXCharOutputStream::OpenTarget() {
    target_.clear();
    return true;
}

bool StringXCharOutputStream::WriteRaw(const char* bytes, size_t count) {
    target_.append(bytes, count);
    return true;
}

FileCharOutputStream::~FileCharOutputStream() {
    if (file_)
        std::fclose(file_);
}

bool FileCharOutputStream::OpenTarget() {
    // A second Open closes the file left open before, so only one handle is ever held.
    if (file_)
        std::fclose(file_);
    file_ = std::fopen(path_.c_str(), "wb");
    return file_ != nullptr;
}

bool FileCharOutputStream::WriteRaw(const char* bytes, size_t count) {
    if (!file_)
        return false;
    return std::fwrite(bytes, 1, count, file_) == count;
}

bool FileCharOutputStream::CloseTarget() {
    if (!file_)
        return true;
    // Buffered bytes reach the disk only now; a failure here is a lost write.
    bool flushed = std::fclose(file_) == 0;
    file_ = nullptr;
    return flushed;
}

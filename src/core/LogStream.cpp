/*
 * Implements the log outputs. The base class's writes do nothing and return the stream for
 * chaining, and that is all NullLogStream does. The other streams send each text to standard
 * error, to an open file, or to each owned stream in turn.
 */
#include "core/LogStream.h"

#include "core/EventLog.h"
#include "core/PathResolve.h"

LogStream& LogStream::Write(std::string_view) {
    return *this;
}
LogStream& LogStream::Write(const TextBuffer&) {
    return *this;
}
void LogStream::Flush() {}

LogStream& DebugLogStream::Write(std::string_view text) {
    // One call per line so that lines from several processes do not interleave.
    std::fwrite(text.data(), 1, text.size(), stderr);
    return *this;
}
LogStream& DebugLogStream::Write(const TextBuffer& buffer) {
    return Write(buffer.view());
}

TextFileLogStream::TextFileLogStream(const StringX& path, bool append) {
    // An existing file spelled with different case is opened under its spelling on disk. When
    // nothing is found, the given path is opened, so a new file is created.
    StringX resolved = ResolveExistingPath(path);
    const StringX& target = resolved.empty() ? path : resolved;
    file_ = std::fopen(target.c_str(), append ? "a" : "w");
    if (!file_)
        QOR_LOG(LogLevel::Warning, "Failed to create a TextFile Log Stream of name " + path);
}

TextFileLogStream::~TextFileLogStream() {
    if (file_)
        std::fclose(file_);
}

LogStream& TextFileLogStream::Write(std::string_view text) {
    if (file_)
        std::fwrite(text.data(), 1, text.size(), file_);
    return *this;
}
LogStream& TextFileLogStream::Write(const TextBuffer& buffer) {
    return Write(buffer.view());
}
void TextFileLogStream::Flush() {
    if (file_)
        std::fflush(file_);
}

MultiLogStream::~MultiLogStream() {
    // In the order added, like every other operation of the fan-out.
    for (auto& stream : streams_)
        stream.reset();
}

void MultiLogStream::AddStream(std::unique_ptr<LogStream> stream) {
    // Null streams are dropped here, so the fan-out loops below need no null check.
    if (stream)
        streams_.push_back(std::move(stream));
}
LogStream& MultiLogStream::Write(std::string_view text) {
    for (auto& stream : streams_)
        stream->Write(text);
    return *this;
}
LogStream& MultiLogStream::Write(const TextBuffer& buffer) {
    for (auto& stream : streams_)
        stream->Write(buffer);
    return *this;
}
void MultiLogStream::Flush() {
    for (auto& stream : streams_)
        stream->Flush();
}

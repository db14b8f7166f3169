/*
 * Seeks and reads over a borrowed byte span, and any position or count outside it raises
 * StreamOverrunException.
 */
#include "symbols/MemoryBinStream.h"

#include "core/StreamException.h"

#include <cstring>

void MemoryBinStream::seek(int32_t position) {
    // Seeking to exactly the end is allowed; one byte past it throws.
    if (position < 0 || size_t(position) > bytes_.size())
        throw StreamOverrunException();
    at_ = size_t(position);
}

void MemoryBinStream::write(const void*, int32_t) {
    throw StreamOverrunException();
}

void MemoryBinStream::read(void* bytes, int32_t count) {
    // The count is checked against the bytes left after at_: a read of 10 with 6 left throws and
    // leaves at_ unchanged.
    if (count < 0 || size_t(count) > bytes_.size() - at_)
        throw StreamOverrunException();
    if (count > 0)
        std::memcpy(bytes, bytes_.data() + at_, size_t(count));
    at_ += size_t(count);
}

// LiteTreeTypeAhead: the characters typed into the tree to find a row.
//
// A pause of more than 1500 ms starts a new search. Times are the event
// loop's tick counts (milliseconds that wrap after 2^32).
//
//   bool fresh = typeAhead.type("s", GetTickCount());
//   int row = rows.findByName(typeAhead.buffer(), fresh ? selected + 1 : selected);
#pragma once

#include "core/StringX.h"

#include <cstdint>
#include <string_view>

class LiteTreeTypeAhead {
public:
    static constexpr uint32_t kResetMs = 1500;

    // Appends `text` typed at `nowMs`, first clearing the buffer after a
    // pause; returns whether the buffer was empty before.
    bool type(std::string_view text, uint32_t nowMs);
    const StringX& buffer() const { return buffer_; }
    void clear() { buffer_.clear(); }

private:
    StringX buffer_;
    uint32_t last_ = 0;
};

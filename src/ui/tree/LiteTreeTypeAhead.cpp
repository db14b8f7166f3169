/*
 * Accumulates typed text, clearing it after a pause longer than kResetMs; the unsigned subtraction
 * copes with wrapped ticks.
 */
#include "ui/tree/LiteTreeTypeAhead.h"

bool LiteTreeTypeAhead::type(std::string_view text, uint32_t nowMs) {
    if (!buffer_.empty() && static_cast<uint32_t>(nowMs - last_) > kResetMs)
        buffer_.clear();
    const bool wasEmpty = buffer_.empty();
    buffer_ += text;
    last_ = nowMs;
    return wasEmpty;
}

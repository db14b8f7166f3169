/*
 * Keeps a bounded, newest-first list of copied texts, each with a one-line display form, and
 * measures every length in UTF-8 code points. record rejects a text over maxLength_ characters,
 * drops the oldest entries to make room, and stores the form from shortTextOf beside the full
 * text.
 */
#include "control/clipboard/ClipHistory.h"

// A lead byte outside C2 to F4, a sequence cut off by the end, or a following byte not of the form
// 10xxxxxx each give 1; "é" as C3 A9 gives 2. `at` must be below the size.
size_t utf8SequenceLength(std::string_view text, size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const size_t length = lead >= 0xF0 && lead <= 0xF4   ? 4
                          : lead >= 0xE0 && lead <= 0xEF ? 3
                          : lead >= 0xC2 && lead <= 0xDF ? 2
                                                         : 1;
    if (at + length > text.size())
        return 1;
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return 1;
    return length;
}

namespace {

// More than `limit` characters; stops counting as soon as it knows.
bool longerThan(std::string_view text, int limit) {
    int count = 0;
    for (size_t at = 0; at < text.size(); at += utf8SequenceLength(text, at))
        if (++count > limit)
            return true;
    return false;
}

} // namespace

StringX ClipHistory::shortTextOf(std::string_view text) {
    StringX shortText;
    int characters = 0;
    for (size_t at = 0; at < text.size() && characters < kShortLength;) {
        const size_t length = utf8SequenceLength(text, at);
        // Only bytes up to 0x20 count as blanks; every byte of a multi-byte character is 0x80 or
        // more, so none is taken for a space.
        if (static_cast<unsigned char>(text[at]) <= ' ') {
            // Every control character counts as a space; a run of spaces is
            // one, and none comes before the first visible character.
            if (!shortText.empty() && shortText.back() != ' ') {
                shortText += ' ';
                ++characters;
            }
        } else {
            shortText.append(text.substr(at, length));
            ++characters;
        }
        at += length;
    }
    // For example, 130 visible characters keep the first 120, followed by " ...".
    if (characters == kShortLength)
        shortText += " ...";
    return shortText;
}

bool ClipHistory::record(std::string_view text) {
    if (longerThan(text, maxLength_))
        return false;
    // Pops the oldest entries from the back until one more fits, and the new entry then goes to
    // the front.
    while (!entries_.empty() && static_cast<int>(entries_.size()) >= maxEntries_)
        entries_.pop_back();
    entries_.push_front({shortTextOf(text), StringX(text)});
    return true;
}

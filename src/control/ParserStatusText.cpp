/*
 * Remembers when parsing began and whether the text is shown, and reports only the transitions.
 */
#include "control/ParserStatusText.h"

ParserStatusText::Change ParserStatusText::update(bool parsing, uint32_t nowMs) {
    if (parsing) {
        if (!parsing_) {
            parsing_ = true;
            since_ = nowMs;
        }
        // Unsigned subtraction keeps the elapsed time right across a tick wraparound.
        if (!shown_ && nowMs - since_ > kDelayMs) {
            shown_ = true;
            return Show;
        }
        return Keep;
    }
    parsing_ = false;
    if (!shown_)
        return Keep;
    shown_ = false;
    return Clear;
}

// ParserStatusText: when the status bar says that the parser is busy.
//
// The master database reports its progress after every slice. A short burst
// of parsing shows nothing; once the parser has been busy for more than two
// seconds the status bar says "Qorvane parsing...", and when it is done the
// text goes away again:
//
//   switch (status.update(parsing > 0, loop.GetTickCount())) {
//   case ParserStatusText::Show: ide->SetStatusText(ParserStatusText::kText); break;
//   case ParserStatusText::Clear: ide->SetStatusText(""); break;
//   case ParserStatusText::Keep: break;
//   }
#pragma once

#include <cstdint>
#include <string_view>

class ParserStatusText {
public:
    static constexpr std::string_view kText = "Qorvane parsing...";
    static constexpr uint32_t kDelayMs = 2000;

    enum Change { Keep, Show, Clear };

    Change update(bool parsing, uint32_t nowMs);
    bool shown() const { return shown_; }

private:
    bool parsing_ = false;
    uint32_t since_ = 0;
    bool shown_ = false;
};

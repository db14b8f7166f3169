// The lines of a Visual C++ 6 workspace (.dsw) that name its projects:
//
//   Project: "expat"=.\lib\expat.dsp - Package Owner=<4>
//   Project: "libFLAC++_static"=".\src\libFLAC++\libFLAC++_static.dsp" - Package Owner=<4>
#pragma once

#include <optional>
#include <string_view>

// The project path a line names, as written; nothing for any other line. The
// path follows the first "="; in double quotes it may hold blanks, else it
// ends at the next blank or the line's end. A line without "=", with nothing
// after it, or without the closing quote names nothing.
std::optional<std::string_view> dswProjectPath(std::string_view line);

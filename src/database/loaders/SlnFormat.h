// The lines of a Visual Studio solution (.sln) that name its projects:
//
//   Project("{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}") = "zlibvc", "zlibvc.vcproj", "{8FD8...}"
#pragma once

#include <optional>
#include <string_view>

// The project path a line names, as written: the text in double quotes after
// the first comma, blank and double quote. Nothing for any other line, or
// when that text has no closing quote.
std::optional<std::string_view> slnProjectPath(std::string_view line);

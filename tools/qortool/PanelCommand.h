// `qortool panel` drives the panel, which is drawn with Qt. Qt takes a
// process 10 ms and 17 MB to load, more than a whole query on a warm cache,
// so the panel runs in a program of its own, qortool-panel, beside qortool:
// qortool hands the command over to it (PanelHandOver.cpp) and loads no Qt.
// Both programs list the command with these texts.
#pragma once

#include <string_view>

inline constexpr std::string_view panelCommandUsage = "SCRIPT";
inline constexpr std::string_view panelCommandSummary =
    "drive the panel headless with a script of commands (- reads stdin)";
// The program that runs the panel, in qortool's own folder.
inline constexpr std::string_view panelProgramName = "qortool-panel";

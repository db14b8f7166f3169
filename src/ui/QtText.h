// Texts between the system's byte strings and Qt's.
//
// Names and labels are bytes as the sources had them. They are shown as
// UTF-8 when they are valid UTF-8, which is what sources on this platform
// mostly are, and else byte for byte as Latin-1, so that a file in a legacy
// code page shows its accented names instead of replacement marks.
#pragma once

#include "core/StringX.h"

#include <QString>

#include <string_view>

QString toQString(std::string_view bytes);
StringX fromQString(const QString& text); // as UTF-8

// The groups and files of a Visual C++ 6 project (.dsp):
//
//   # Begin Target
//   # Begin Group "Source Files"
//   # PROP Default_Filter "cpp;c"
//   # Begin Source File
//
//   SOURCE=..\src\a.cpp
//   # End Source File
//   # End Group
//   # End Target
//
// A "SOURCE=" line names a file only as the first line that is not blank
// after "# Begin Source File": custom and special build blocks inside a
// file's entry hold lines such as SOURCE="$(InputPath)", which name none.
#pragma once

#include "core/FileInfo.h"
#include "database/loaders/ListedFolder.h"

#include <string_view>

class TextLineReader;

// Groups nest at most this deep; the files of deeper groups go to the group
// at this depth, so that no file can make the reader recurse without bound.
inline constexpr size_t kMaxDspGroupDepth = 1000;

// Reads lines up to and including the one that begins with "# Begin Target";
// false when the input has none.
bool findDspTarget(TextLineReader& lines);

// Reads the rest of the target: files and nested groups into `out`, up to an
// "# End Group" line of the top level or the input's end. Paths are resolved
// against `dsp`, the project file.
void readDspGroups(TextLineReader& lines, const FileInfo& dsp, ListedFolder& out,
                   ListingLimit& limit);

// The group a "# Begin Group" line names: the text in the double quotes.
std::string_view dspGroupName(std::string_view line);
// The path a "SOURCE=" line names: the rest of the line without surrounding
// blanks, leading double quotes and a run of closing ones.
std::string_view dspSourcePath(std::string_view line);

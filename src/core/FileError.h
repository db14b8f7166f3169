// Error numbers of file operations, and their texts for messages.
//
// An error is the system's error number (errno) of the call that failed, or
// kNotRegularFile for a path that names a device, FIFO or socket: the file
// readers open only regular files, so that no special file can stall them or
// feed them without end.
//
//   fileErrorText(ENOENT)          // "No such file or directory"
//   fileErrorText(kNotRegularFile) // "not a regular file"
#pragma once

#include <string>

inline constexpr int kNotRegularFile = -1;

std::string fileErrorText(int error);

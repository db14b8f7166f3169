// Paths as a user types them on a command line, made into the clean
// absolute paths the rest of the system works with: taken relative to the
// working folder, "." and ".." resolved by name (a ".." at the root stays
// there, as in a shell), repeated and trailing "/" dropped. Symbolic links
// are kept as typed.
//
//   // in /usr/share/juce
//   commandLinePath("modules")           // "/usr/share/juce/modules"
//   commandLinePath("./modules/../x.h")  // "/usr/share/juce/x.h"
//   commandLinePath("/tmp//a/")          // "/tmp/a"
//
// Every program of the system passes the paths a user gives it through here
// before it opens, walks or prints them.
#pragma once

#include "core/StringX.h"

#include <string_view>

// The clean absolute form of `typed`; empty for an empty text, or when the
// working folder cannot be read and `typed` is relative.
StringX commandLinePath(std::string_view typed);

// The clean form of an absolute `path` ("/" for the root); a relative one
// comes back as given.
StringX cleanAbsolutePath(std::string_view path);

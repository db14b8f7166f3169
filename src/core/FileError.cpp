/*
 * Gives kNotRegularFile its own text, other numbers the system's.
 */
#include "core/FileError.h"

#include <system_error>

std::string fileErrorText(int error) {
    if (error == kNotRegularFile)
        return "not a regular file";
    return std::generic_category().message(error);
}

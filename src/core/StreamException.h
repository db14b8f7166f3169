// The exception family of the binary streams, the token streams and the
// character input streams. They carry no data: the catcher only needs to know
// that the unit it was reading (one file, one cache record) is unusable.
//
//   StreamOverrunException     a read went past the end of the data
//   StreamBadFormatException   the bytes do not have the expected shape
#pragma once

struct StreamException {
    virtual ~StreamException() = default;
};
struct StreamOverrunException : StreamException {};
struct StreamBadFormatException : StreamException {};

// Temporary stand-in until the core library lands on main.
#pragma once
struct StreamException {
    virtual ~StreamException() = default;
};
struct StreamOverrunException : StreamException {};
struct StreamBadFormatException : StreamException {};

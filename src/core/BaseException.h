// The exceptions of the list container. Unlike the parser and stream families
// these carry a message, built in a TextBuffer:
//
//   BaseException
//     InvalidOperationException     the object is in the wrong state for the call
//     ArgumentException             an argument does not fit
//       ArgumentOutOfRangeException an index is outside the valid range
//
// They are thrown and caught by value (catch by reference to a base class).
#pragma once

#include "core/TextBuffer.h"

#include <string_view>

class BaseException {
public:
    explicit BaseException(std::string_view message) : message_(message) {}
    explicit BaseException(TextBuffer message) : message_(std::move(message)) {}
    virtual ~BaseException() = default;

    std::string_view GetMessage() const { return message_.view(); }

private:
    TextBuffer message_;
};

class InvalidOperationException : public BaseException {
public:
    using BaseException::BaseException;
};

class ArgumentException : public BaseException {
public:
    using BaseException::BaseException;
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    using ArgumentException::ArgumentException;
};

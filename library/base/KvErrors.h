// Exceptions of the library routines for text that is no number and indexes out of range.
#pragma once

#include <stdexcept>
#include <string>

// A text that does not convert (not a number, not base64, not a zlib stream).
class EConvertError : public std::runtime_error {
public:
    explicit EConvertError(const std::string& message) : std::runtime_error(message) {}
};

// An index or length outside its range.
class ERangeError : public std::out_of_range {
public:
    explicit ERangeError(const std::string& message) : std::out_of_range(message) {}
};

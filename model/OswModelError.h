// The one error type of the frame model: a value or number that does not fit where it is stored.
// Commands catch it and show its message; the model is left as it was before the failing store.
#pragma once

#include <stdexcept>
#include <string>

class EModelRangeError : public std::runtime_error {
public:
    explicit EModelRangeError(const std::string& msg) : std::runtime_error(msg) {}
};

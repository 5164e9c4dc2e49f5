#pragma once

#include <stdexcept>
#include <string>

// A history store that cannot be reached, refuses a statement or holds something this
// program cannot read. The message is English, UTF-8, and never holds a password.
class StoreError : public std::runtime_error {
public:
    explicit StoreError(const std::string& message) : std::runtime_error(message) {}
};

#pragma once
// The few error kinds the game raises on programming faults. Bad outside input (a profile,
// a map, a template) never surfaces as one of these: it is logged and replaced by a fallback.
#include <stdexcept>
#include <string>

namespace engine {

// A value outside the range an operation accepts; carries the parameter's name and the value.
class ArgumentOutOfRangeError : public std::out_of_range {
public:
    ArgumentOutOfRangeError(std::string paramName, std::string value)
        : std::out_of_range("Specified argument was out of the range of valid values. (Parameter '" + paramName +
                            "') Actual value was " + value + "."),
          paramName_(std::move(paramName)),
          value_(std::move(value)) {}
    ArgumentOutOfRangeError(std::string paramName, long long value)
        : ArgumentOutOfRangeError(std::move(paramName), std::to_string(value)) {}
    const std::string& ParamName() const { return paramName_; }
    const std::string& ActualValue() const { return value_; }

private:
    std::string paramName_;
    std::string value_;
};

// Something that had to be there was not (a service, an object).
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A stored object is not of the type asked for.
class InvalidCastError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A look-up by key found nothing.
class KeyNotFoundError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Authored content that cannot be used; the message names the file and the place inside it.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine

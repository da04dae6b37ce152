// The outcome of a bitmap operation: a value, or the message and caption that the caller
// shows the user in a message box.
#pragma once

#include <optional>
#include <string>
#include <utility>

namespace zanto::offline {

struct BitmapError {
    std::string text;
    std::string caption;
};

template <typename T>
class BitmapResult {
public:
    BitmapResult(T value) : value_(std::move(value)) {}
    BitmapResult(BitmapError error) : error_(std::move(error)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }

    T& value() { return *value_; }
    const T& value() const { return *value_; }
    const BitmapError& error() const { return error_; }

private:
    std::optional<T> value_;
    BitmapError error_;
};

} // namespace zanto::offline

// Result<T>: a value or an error message, for decoders of outside input.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace pel {

// Carries either a value or an error message back to the caller, without exceptions for expected
// failures. Result holds one of the two in a variant, while Status holds only an optional message
// whose absence means success. Callers test ok() before reading either side.
struct Error {
  std::string message;
};

template <class T>
class [[nodiscard]] Result {
 public:
  // Implicit, like the Error constructor, so a function can return a plain value or an Error
  // directly.
  Result(T value) : v_(std::move(value)) {}
  Result(Error error) : v_(std::move(error)) {}
  static Result Fail(std::string message) { return Result(Error{std::move(message)}); }
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  // Throws std::bad_variant_access when the result holds an error.
  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T* operator->() { return &std::get<0>(v_); }
  const T* operator->() const { return &std::get<0>(v_); }
  T& operator*() { return value(); }
  // Valid only after a failure; on success std::get throws.
  const std::string& error() const { return std::get<1>(v_).message; }

 private:
  std::variant<T, Error> v_;
};

/// Success or an error message, with no value.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Error e) : error_(std::move(e.message)) {}
  static Status Ok() { return Status(); }
  static Status Fail(std::string message) { return Status(Error{std::move(message)}); }
  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  // Requires a failed status, since dereferencing an empty optional is undefined.
  const std::string& error() const { return *error_; }

 private:
  std::optional<std::string> error_;
};

}  // namespace pel

#pragma once
#include <string>

namespace vcl {

// The framework's exception class: everything the component layer raises derives from it,
// and the application's exception display shows its message.
class Exception {
 public:
  explicit Exception(std::wstring message) : FMessage(std::move(message)) {}
  virtual ~Exception() = default;

  const std::wstring& Message() const { return FMessage; }

 private:
  std::wstring FMessage;
};

// A file stream could not open its file.
class EFOpenError : public Exception {
 public:
  explicit EFOpenError(const std::wstring& fileName);
};

// A graphics object could not be created or used.
class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace vcl

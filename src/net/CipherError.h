// The errors of the game's cipher (AESUtils) and of everything that opens a stored or received
// value with it. None of them is caught on the way: they reach the caller of the read.
#pragma once

#include <stdexcept>
#include <string>

// A text that does not open: malformed Base64, a ciphertext that is not whole blocks, bad padding
// (a wrong key or a damaged value), a key or IV of a size AES does not take.
class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A caller passed an empty plaintext, key or IV; the message says which ("key can not be null").
class CipherArgumentError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// An empty cipher text; ParamName() is the argument's name ("cipherText").
class CipherArgumentNullError : public CipherArgumentError {
 public:
  explicit CipherArgumentNullError(std::string paramName)
      : CipherArgumentError(paramName + " can not be null"), paramName_(std::move(paramName)) {}
  const std::string& ParamName() const { return paramName_; }

 private:
  std::string paramName_;
};

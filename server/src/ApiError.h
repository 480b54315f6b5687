// ApiError: a refusal of a request, as the client reads it: an HTTP status and the error object
// {"code": …, "message": …} of the reply body. Thrown by the endpoint logic, turned into the
// reply by the HTTP layer; anything else that escapes a handler becomes a 500.
#pragma once

#include <stdexcept>
#include <string>

class ApiError : public std::runtime_error {
 public:
  ApiError(int status, std::string code, const std::string& message)
      : std::runtime_error(message), status_(status), code_(std::move(code)) {}

  int Status() const { return status_; }
  const std::string& Code() const { return code_; }

  static ApiError BadRequest(const std::string& message) { return {400, "bad_request", message}; }
  static ApiError Unauthorized(const std::string& message) { return {401, "unauthorized", message}; }
  static ApiError NotFound(const std::string& message) { return {404, "not_found", message}; }

 private:
  int status_;
  std::string code_;
};

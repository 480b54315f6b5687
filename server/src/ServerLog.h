// ServerLog: the server's log lines on a file descriptor (standard error by default), each
// written with one write call so that lines of concurrent requests never interleave. A request
// line carries the method, path, status and milliseconds, never a token, a query or a body.
#pragma once

#include <string>
#include <string_view>

class ServerLog {
 public:
  explicit ServerLog(int fd = 2, bool requests = true) : fd_(fd), requests_(requests) {}

  // "2025-01-02T03:04:05.678Z GET /qb_auth/timestamp 200 0.412 ms". A negative duration is
  // unknown (a request refused before routing).
  void Request(std::string_view method, std::string_view path, int status, double milliseconds) const;
  void Info(std::string_view message) const;

 private:
  void Write(std::string line) const;

  int fd_;
  bool requests_;
};

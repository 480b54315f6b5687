// ServerLog: the server's log lines on a file descriptor (standard error by default), each
// written with one write call so that lines of concurrent requests never interleave. A request
// line carries the time, the request id, the client address, the method, the path, the status
// and the milliseconds, never a token, a query or a body; what the client wrote is quoted with
// ServerText::Quoted, so no byte of it can break a line. Text or JSON (one object a line).
#pragma once

#include <string>
#include <string_view>

class ServerLog {
 public:
  enum class Format { kText, kJson };

  struct RequestRecord {
    std::string_view requestId;
    std::string_view client;
    std::string_view method;  // empty: the request line could not be read
    std::string_view path;    // without the query
    int status = 0;
    double milliseconds = 0;
  };

  explicit ServerLog(int fd = 2, bool requests = true, Format format = Format::kText)
      : fd_(fd), requests_(requests), format_(format) {}

  // Text: "2025-01-02T03:04:05.678Z 5f0c1a2b00000007 127.0.0.1 GET /qb_auth/timestamp 200 0.412 ms".
  void Request(const RequestRecord& record) const;
  void Info(std::string_view message) const;

 private:
  void Write(std::string line) const;

  int fd_;
  bool requests_;
  Format format_;
};

// RequestOperation: where one endpoint lives: its route (a path below the server domain, or a
// whole URL for an endpoint off the game server) and its HTTP method. One subclass per endpoint.
#pragma once

#include <string>

// The HTTP method of an operation; the numbers are the game's.
enum class Method { Post = 0, Get = 1 };

class RequestOperation {
 public:
  virtual ~RequestOperation() = default;

  virtual std::string Route() const = 0;
  virtual ::Method Method() const = 0;
};

// RequestAPI: the three parts of one request, each made by its type's default constructor: the
// endpoint, the body to send, and the reply template.
#pragma once

template <class Operation, class Input, class Output>
struct RequestAPI {
  Operation operation{};
  Input input{};
  Output output{};
};

// RequestOutput: a reply as it arrived: `output` is the body text, untouched. Subclasses add
// typed views that parse it when read.
#pragma once

#include <string>
#include <utility>

class RequestOutput {
 public:
  virtual ~RequestOutput() = default;

  const std::string& output() const { return output_; }
  void Setoutput(std::string output) { output_ = std::move(output); }

 private:
  std::string output_;
};

// Script: the commands of a headless script file, every line checked before the first one
// runs, so that a typo near the end does not surface after a long run. ScriptError is how a
// script stops: a line that is not a command, or a command that failed when it ran.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "ScriptCommand.h"

// "shop.script:12: error: no window "ShopView" is open (open: MainView)\n    12 | click ShopView/_CloseBtn"
class ScriptError : public std::runtime_error {
 public:
  ScriptError(std::string file, int lineNumber, std::string line, std::string problem);

  const std::string& file() const { return file_; }
  int lineNumber() const { return lineNumber_; }  // 0: not about one line (an unreadable file)
  const std::string& line() const { return line_; }
  const std::string& problem() const { return problem_; }

 private:
  std::string file_;
  int lineNumber_;
  std::string line_;
  std::string problem_;
};

class Script {
 public:
  // Throws ScriptError at the first line that is not a command; `name` is the file shown in messages.
  static Script Parse(std::string_view text, std::string name);
  // Throws ScriptError when the file cannot be read or a line is not a command.
  static Script Load(const std::filesystem::path& file);

  const std::string& Name() const { return name_; }
  const std::vector<ScriptCommand>& Commands() const { return commands_; }

 private:
  std::string name_;
  std::vector<ScriptCommand> commands_;
};

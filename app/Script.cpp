/*
 * Turns script text into a list of commands, or throws a ScriptError at the first bad line. Load
 * reads the file and passes its text to Parse, which cuts it at newlines and has
 * ScriptCommand::Parse judge each piece.
 */
#include "Script.h"

#include <fstream>
#include <sstream>

namespace {

std::string Describe(const std::string& file, int lineNumber, const std::string& line, const std::string& problem) {
  std::string where = lineNumber > 0 ? file + ":" + std::to_string(lineNumber) : file;
  std::string text = where + ": error: " + problem;
  if (lineNumber > 0) text += "\n    " + std::to_string(lineNumber) + " | " + line;
  return text;
}

}  // namespace

ScriptError::ScriptError(std::string file, int lineNumber, std::string line, std::string problem)
    : std::runtime_error(Describe(file, lineNumber, line, problem)),
      file_(std::move(file)),
      lineNumber_(lineNumber),
      line_(std::move(line)),
      problem_(std::move(problem)) {}

Script Script::Parse(std::string_view text, std::string name) {
  Script script;
  script.name_ = std::move(name);
  int lineNumber = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a newline the rest was the last line, and emptying the text ends the loop.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ScriptLine parsed = ScriptCommand::Parse(line, ++lineNumber);
    if (!parsed.IsValid()) {
      // Files with Windows line ends leave a carriage return, which would garble the quoted line.
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      throw ScriptError(script.name_, lineNumber, std::string(line), parsed.problem);
    }
    // Blank and comment lines add no command but still count as lines.
    if (parsed.command) script.commands_.push_back(std::move(*parsed.command));
  }
  return script;
}

Script Script::Load(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  // Line number 0 makes Describe leave out the number and the quoted line.
  if (!in) throw ScriptError(file.string(), 0, "", "cannot read the script");
  text << in.rdbuf();
  return Parse(text.str(), file.string());
}

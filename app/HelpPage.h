// HelpPage: the --help text of a program, written for a person: a usage line, a summary, then
// the options in sections, each with its argument's name, its meaning and its default, wrapped
// to 80 columns. It also words the one-line complaint about bad input. Options are described
// as they are declared, so the page cannot list an option the parser does not know.
#pragma once

#include <string>
#include <vector>

namespace CLI {
class Option;
}

class HelpPage {
 public:
  HelpPage(std::string program, std::string summary) : program_(std::move(program)), summary_(std::move(summary)) {}

  // Options described after this belong to a section of this heading.
  void BeginSection(std::string heading);
  // Describes a declared option; its names and argument name come from the option itself.
  // fallback: what holds without it, shown on a line of its own ("" when there is nothing to say).
  void Describe(const CLI::Option* option, std::string meaning, std::string fallback = "");

  std::string Render() const;
  // "idle-trainer: <problem> (run with --help for the options)".
  std::string Complaint(const std::string& problem) const;

 private:
  struct Entry {
    std::string heading;  // non-empty: starts a section
    std::string names;    // "--data-dir DIR"
    std::string meaning;
    std::string fallback;
  };
  static void AppendWrapped(std::string& out, const std::string& text, size_t indent, size_t firstColumn);

  std::string program_;
  std::string summary_;
  std::vector<Entry> entries_;
};

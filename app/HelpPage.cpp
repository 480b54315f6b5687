/*
 * Builds the help text from one flat list of entries kept in the order of the calls. BeginSection
 * adds an entry with only a heading, Describe adds one with an option's texts, and Render walks
 * the list, telling the two apart by whether the heading is empty. Names and argument names are
 * copied when Describe is called, so an option must have its type name by then.
 */
#include "HelpPage.h"

#include <CLI/CLI.hpp>
#include <sstream>

namespace {
constexpr size_t kWidth = 80;
constexpr size_t kMeaningColumn = 24;
}  // namespace

void HelpPage::BeginSection(std::string heading) { entries_.push_back({std::move(heading), "", "", ""}); }

void HelpPage::Describe(const CLI::Option* option, std::string meaning, std::string fallback) {
  std::string names;
  for (const std::string& shortName : option->get_snames()) names += "-" + shortName + ", ";
  for (const std::string& longName : option->get_lnames()) names += "--" + longName + ", ";
  // Drops the last ", ": "-h, --help, " becomes "-h, --help". The option must have at least one
  // short or long name, or the subtraction would wrap around.
  names.resize(names.size() - 2);
  // A flag takes no argument; CLI11 names those with an empty type name.
  if (option->get_type_size() != 0 && !option->get_type_name().empty()) names += " " + option->get_type_name();
  entries_.push_back({"", std::move(names), std::move(meaning), std::move(fallback)});
}

// Words of text from the current column on, each line starting at indent, none past kWidth.
void HelpPage::AppendWrapped(std::string& out, const std::string& text, size_t indent, size_t firstColumn) {
  std::istringstream words(text);
  std::string word;
  size_t column = firstColumn;
  bool lineStart = true;
  while (words >> word) {
    // The 1 is the space before the word: at column 75 a word of 4 letters still fits, one of 5
    // wraps. A word that starts a line is not tested, so an overlong one does not leave an empty
    // line before it.
    if (!lineStart && column + 1 + word.size() > kWidth) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
      lineStart = true;
    }
    if (!lineStart) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    lineStart = false;
  }
  out += '\n';
}

std::string HelpPage::Render() const {
  std::string out = "Usage: " + program_ + " [OPTION]...\n";
  AppendWrapped(out, summary_, 0, 0);
  for (const Entry& entry : entries_) {
    if (!entry.heading.empty()) {
      out += "\n" + entry.heading + ":\n";
      continue;
    }
    // At least two spaces part the names from the meaning: "  --server HOST:PORT" has 20
    // characters and gets 4 more, while a line of 23 or more sends the meaning down.
    std::string line = "  " + entry.names;
    // A long option line puts its meaning on the next line.
    line += line.size() + 2 <= kMeaningColumn ? std::string(kMeaningColumn - line.size(), ' ')
                                              : "\n" + std::string(kMeaningColumn, ' ');
    out += line;
    AppendWrapped(out, entry.meaning, kMeaningColumn, kMeaningColumn);
    if (!entry.fallback.empty()) {
      out += std::string(kMeaningColumn, ' ');
      // Further lines of a default go two columns deeper than its first.
      AppendWrapped(out, "default: " + entry.fallback, kMeaningColumn + 2, kMeaningColumn);
    }
  }
  return out;
}

std::string HelpPage::Complaint(const std::string& problem) const {
  return program_ + ": " + problem + " (run with --help for the options)\n";
}

#include "config/CSVLoadError.h"

namespace {

std::string Describe(std::string_view table, int line, std::string_view column, std::string_view problem) {
  std::string text = "table " + std::string(table.empty() ? "(unnamed)" : table);
  if (line > 0) text += ", line " + std::to_string(line);
  if (!column.empty()) text += ", column " + std::string(column);
  return text + ": " + std::string(problem);
}

}  // namespace

// The base is initialised before the members, so Describe takes the parameters.
CSVLoadError::CSVLoadError(std::string_view table, int line, std::string_view column, std::string_view problem)
    : std::runtime_error(Describe(table, line, column, problem)), table_(table), line_(line), column_(column) {}

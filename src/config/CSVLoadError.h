// CSVLoadError: a table that cannot be loaded: its text is missing, malformed, or holds a cell
// that its column's type does not accept. Raised to the caller of the load; the message names
// the table, the line of the file and the column.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

class CSVLoadError : public std::runtime_error {
 public:
  // `line` 0 stands for the whole table and an empty `column` for the whole line.
  CSVLoadError(std::string_view table, int line, std::string_view column, std::string_view problem);

  const std::string& Table() const { return table_; }
  int Line() const { return line_; }
  const std::string& Column() const { return column_; }

 private:
  std::string table_;
  int line_;
  std::string column_;
};

// CSVRecord: one data row of a table: its cells by header name, in column order. A header that
// appears twice keeps the cell of its first column. The row remembers its line in the file so
// that a bad cell can be reported where an editor shows it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CSVRecord {
 public:
  // Adds the pair unless the header is already present.
  void AddField(std::string t_header, std::string t_field);
  // The cell under the header; empty (no text at all) when the row has no such header.
  std::optional<std::string_view> GetField(std::string_view t_header) const;
  // " [header  cell ]" for every pair: a diagnostic text.
  std::string ToString() const;

  int Line() const { return m_line; }
  void SetLine(int line) { m_line = line; }

 private:
  // Header to cell. A short list searched in order: tables have a handful of columns, and the
  // order is the column order that ToString shows.
  std::vector<std::pair<std::string, std::string>> m_record;
  int m_line = 0;
};

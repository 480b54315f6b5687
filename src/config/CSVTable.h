// CSVTable: one parsed table text: the header names in column order (duplicates kept) and the
// data rows in file order. Its name (the resource path) labels the errors of its readers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/CSVRecord.h"

class CSVTable {
 public:
  const std::vector<std::string>& Headers() const { return m_headers; }
  const std::vector<CSVRecord>& Records() const { return m_records; }

  void AddHeaders(std::string t_header) { m_headers.push_back(std::move(t_header)); }
  void AddRecord(CSVRecord t_record) { m_records.push_back(std::move(t_record)); }
  // An index outside the rows is the caller's error: std::out_of_range.
  const CSVRecord& GetRecord(int t_record_number) const;

  const std::string& Name() const { return m_name; }
  void SetName(std::string_view name) { m_name = name; }

 private:
  std::string m_name;
  std::vector<std::string> m_headers;
  std::vector<CSVRecord> m_records;
};

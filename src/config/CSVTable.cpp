/*
 * Gives bounds-checked access to rows: valid indexes run from 0 to size minus 1, so an empty table
 * throws for every index.
 */
#include "config/CSVTable.h"

#include <stdexcept>

const CSVRecord& CSVTable::GetRecord(int t_record_number) const {
  if (t_record_number < 0 || static_cast<size_t>(t_record_number) >= m_records.size())
    throw std::out_of_range("table " + m_name + " has no record " + std::to_string(t_record_number) + " (it has " +
                            std::to_string(m_records.size()) + ")");
  return m_records[static_cast<size_t>(t_record_number)];
}

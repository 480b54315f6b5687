// CSVLoader: reads the game's table text into a CSVTable. The format: UTF-8; lines end in LF,
// CR or CR LF; line 1 holds the header names, line 2 is never read (by convention the column
// types), each later line is one row. Cells are the plain text between commas: no quoting,
// no trimming. A row needs a cell for every header; cells beyond them are ignored.
//
// Line ends are read the way the game always has: every LF counts as a CR, CRs at both ends of
// the text go, and each pair of CRs in a row becomes one. So a blank line disappears from an LF
// file but stays (and fails as a short row) in a CR LF file. Failures are CSVLoadError.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "config/CSVRecord.h"
#include "config/CSVTable.h"

namespace engine {
class TextAsset;
}

namespace CSVLoader {

// The text resource at the path ("CSV/base_config"), through the current engine's resources.
CSVTable LoadCSV(std::string_view t_csv_path);
// A text already loaded; `tableName` labels the table and its errors.
CSVTable LoadCSV(const engine::TextAsset& text, std::string_view tableName);
// The pairs (t_headers[i], t_fields[i]) for every header, in order; needs a field per header.
CSVRecord CreateRecord(const std::vector<std::string>& t_headers, const std::vector<std::string>& t_fields);

}  // namespace CSVLoader

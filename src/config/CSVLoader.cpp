#include "config/CSVLoader.h"

#include <cassert>

#include "config/CSVLoadError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"

namespace CSVLoader {
namespace {

struct TextLine {
  std::string_view text;
  int fileLine;  // where an editor shows it, counting CR LF as one line end
};

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Skips a run of line-end characters; returns how many CRs the run stands for once every LF
// is a CR, and counts the file's lines it ends.
size_t SkipLineEnds(std::string_view text, size_t& at, int& fileLine) {
  size_t carriageReturns = 0;
  while (at < text.size() && IsLineEnd(text[at])) {
    size_t width = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
    carriageReturns += width;
    at += width;
    ++fileLine;
  }
  return carriageReturns;
}

// The lines of the table, by the line-end rules of the header comment: a run of k CRs between
// two pieces of text leaves ceil(k / 2) line ends, so ceil(k / 2) - 1 empty lines.
std::vector<TextLine> SplitLines(std::string_view text) {
  std::vector<TextLine> lines;
  size_t at = 0;
  int fileLine = 1;
  SkipLineEnds(text, at, fileLine);
  while (true) {
    const size_t start = at;
    while (at < text.size() && !IsLineEnd(text[at])) ++at;
    lines.push_back({text.substr(start, at - start), fileLine});
    const int lineBefore = fileLine;
    const size_t run = SkipLineEnds(text, at, fileLine);
    if (at == text.size()) break;  // the end's line ends are dropped with the empty lines they hold
    const size_t emptyLines = (run + 1) / 2 - 1;
    for (size_t i = 0; i < emptyLines; ++i) lines.push_back({std::string_view(), lineBefore + 1 + static_cast<int>(i)});
  }
  return lines;
}

std::vector<std::string> SplitCells(std::string_view line) {
  std::vector<std::string> cells;
  size_t start = 0;
  while (true) {
    const size_t comma = line.find(',', start);
    cells.emplace_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return cells;
    start = comma + 1;
  }
}

std::string Count(size_t n, std::string_view what) {
  return std::to_string(n) + " " + std::string(what) + (n == 1 ? "" : "s");
}

}  // namespace

CSVTable LoadCSV(std::string_view t_csv_path) {
  std::shared_ptr<const engine::TextAsset> text = engine::Resources::LoadFromCurrent<engine::TextAsset>(t_csv_path);
  if (!text) {
    engine::Resources& resources = engine::Engine::Current().GetResources();
    bool exists = !resources.Resolve(t_csv_path, engine::TextAsset::Extensions()).empty();
    throw CSVLoadError(t_csv_path, 0, "",
                       exists ? "the file could not be read"
                              : "no such table under " + resources.Root().string() + " (a .csv or .txt file)");
  }
  return LoadCSV(*text, t_csv_path);
}

CSVTable LoadCSV(const engine::TextAsset& text, std::string_view tableName) {
  const std::vector<TextLine> lines = SplitLines(text.text());
  if (lines.size() < 2)
    throw CSVLoadError(tableName, 0, "",
                       "has only " + Count(lines.size(), "line") + "; a table needs its header line and a second line");
  CSVTable table;
  table.SetName(tableName);
  std::vector<std::string> headers = SplitCells(lines[0].text);
  for (const std::string& header : headers) table.AddHeaders(header);
  for (size_t i = 2; i < lines.size(); ++i) {
    std::vector<std::string> cells = SplitCells(lines[i].text);
    if (cells.size() < headers.size())
      throw CSVLoadError(tableName, lines[i].fileLine, headers[cells.size()],
                         "the row has " + Count(cells.size(), "cell") + " but the table has " +
                             Count(headers.size(), "column") + (lines[i].text.empty() ? " (an empty line)" : ""));
    CSVRecord record = CreateRecord(headers, cells);
    record.SetLine(lines[i].fileLine);
    table.AddRecord(std::move(record));
  }
  return table;
}

CSVRecord CreateRecord(const std::vector<std::string>& t_headers, const std::vector<std::string>& t_fields) {
  assert(t_fields.size() >= t_headers.size() && "CreateRecord needs a field for every header");
  CSVRecord record;
  for (size_t i = 0; i < t_headers.size(); ++i) record.AddField(t_headers[i], t_fields[i]);
  return record;
}

}  // namespace CSVLoader

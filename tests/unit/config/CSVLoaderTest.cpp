// The table text format: line ends as the game reads them, the ignored second line, rows and
// their cells, duplicate headers, and the errors of a text that is not a table.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "config/CSVLoadError.h"
#include "config/CSVLoader.h"
#include "platform/engine/Resources.h"

namespace {

CSVTable Parse(const std::string& text) { return CSVLoader::LoadCSV(engine::TextAsset(text), "test"); }

// Every row as its cells under the headers, in order: the table as the readers see it.
std::vector<std::vector<std::string>> Rows(const CSVTable& table) {
  std::vector<std::vector<std::string>> rows;
  for (const CSVRecord& record : table.Records()) {
    std::vector<std::string> cells;
    for (const std::string& header : table.Headers()) cells.emplace_back(record.GetField(header).value_or("<none>"));
    rows.push_back(cells);
  }
  return rows;
}

using Cells = std::vector<std::vector<std::string>>;

TEST(CSVLoaderTest, LineEndsReadTheWayTheGameAlwaysReadThem) {
  struct Case {
    const char* name;
    std::string text;
    Cells rows;
  } cases[] = {
      {"LF", "a,b\nint,int\n1,2\n3,4\n", {{"1", "2"}, {"3", "4"}}},
      {"CR LF", "a,b\r\nint,int\r\n1,2\r\n3,4\r\n", {{"1", "2"}, {"3", "4"}}},
      {"CR", "a,b\rint,int\r1,2\r3,4\r", {{"1", "2"}, {"3", "4"}}},
      {"no final line end", "a,b\nint,int\n1,2", {{"1", "2"}}},
      {"line ends before and after the table", "\r\n\n\ra,b\nint,int\n1,2\n\n\r\n", {{"1", "2"}}},
      // Two LFs are a pair of CRs that becomes one line end: the blank line goes.
      {"blank line in LF", "a\nint\n1\n\n2\n", {{"1"}, {"2"}}},
      // Two CR LFs are four CRs, which become two: the blank line stays as an empty row.
      {"blank line in CR LF, one column", "a\r\nint\r\n1\r\n\r\n2\r\n", {{"1"}, {""}, {"2"}}},
      {"two blank lines in LF", "a\nint\n1\n\n\n2\n", {{"1"}, {""}, {"2"}}},
      {"second line never read", "a,b\nthis line, has, no, meaning, at all\n1,2\n", {{"1", "2"}}},
      // A blank second line of an LF file disappears, so the first row becomes the unread line.
      {"blank second line in LF", "a,b\n\n1,2\n", {}},
      {"blank second line in CR LF", "a,b\r\n\r\n1,2\r\n", {{"1", "2"}}},
      {"headers and no rows", "a,b\nint,int", {}},
      {"cells beyond the headers", "a,b\nint,int\n1,2,3,4\n", {{"1", "2"}}},
      {"no trimming and no quotes", "a,b\nint,int\n \"x\" , y\n", {{" \"x\" ", " y"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Rows(Parse(c.text)), c.rows);
  }
}

TEST(CSVLoaderTest, HeadersAreTakenAsWrittenAndTheFirstOfADuplicateWins) {
  CSVTable table = Parse("id, id,name,id\nint,int,string,int\n1,2,x,3\n");
  EXPECT_EQ(table.Headers(), (std::vector<std::string>{"id", " id", "name", "id"}));
  const CSVRecord& record = table.GetRecord(0);
  EXPECT_EQ(record.GetField("id"), "1");
  EXPECT_EQ(record.GetField(" id"), "2");
  EXPECT_EQ(record.GetField("Name"), std::nullopt);
  EXPECT_EQ(record.ToString(), " [id  1 ] [ id  2 ] [name  x ]");
  EXPECT_THROW(table.GetRecord(1), std::out_of_range);
  EXPECT_THROW(table.GetRecord(-1), std::out_of_range);
}

TEST(CSVLoaderTest, RowsRememberTheLineAnEditorShows) {
  // Blank lines that disappear still count as lines of the file.
  CSVTable table = Parse("a\nint\n1\n\n2\r\n3\n");
  ASSERT_EQ(table.Records().size(), 3u);
  EXPECT_EQ(table.GetRecord(0).Line(), 3);
  EXPECT_EQ(table.GetRecord(1).Line(), 5);
  EXPECT_EQ(table.GetRecord(2).Line(), 6);
}

TEST(CSVLoaderTest, TextThatIsNotATableIsAnErrorNamingTheTableLineAndColumn) {
  struct Case {
    const char* name;
    std::string text;
    int line;
    std::string column;
  } cases[] = {
      {"empty text", "", 0, ""},
      {"only line ends", "\r\n\r\n", 0, ""},
      {"one line", "a,b\n", 0, ""},
      {"short row", "a,b,c\nint,int,int\n1,2,3\n4,5\n", 4, "c"},
      {"empty line left by CR LF", "a,b\r\nint,int\r\n1,2\r\n\r\n3,4\r\n", 4, "b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      Parse(c.text);
      ADD_FAILURE() << "no error";
    } catch (const CSVLoadError& e) {
      EXPECT_EQ(e.Table(), "test");
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_EQ(e.Column(), c.column);
      EXPECT_NE(std::string(e.what()).find("table test"), std::string::npos) << e.what();
    }
  }
}

TEST(CSVLoaderTest, CreateRecordPairsEachHeaderWithItsField) {
  CSVRecord record = CSVLoader::CreateRecord({"a", "b", "a"}, {"1", "2", "3", "4"});
  EXPECT_EQ(record.ToString(), " [a  1 ] [b  2 ]");
}

}  // namespace

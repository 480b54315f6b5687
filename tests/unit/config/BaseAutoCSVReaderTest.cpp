// Table readers: cells converted by the type of the field they fill, headers matched to fields
// by exact name, and every kind of bad table (the fixtures under tests/fixtures/csv) reported
// as a CSVLoadError that names the table, the line and the column.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/BaseAutoCSVReader.h"
#include "config/CSVLoadError.h"
#include "config/CSVLoader.h"
#include "core/BigNumber.h"
#include "platform/engine/Resources.h"
#include "support/EngineFixture.h"
#include "support/EveryTypeModel.h"
#include "ui/ConvertUtil.h"

namespace {

using testsupport::EveryTypeModel;

using Reader = BaseAutoCSVReader<EveryTypeModel>;

// Parses the text under the table name "test" and turns its rows into models, with no engine and
// no file. The loader skips the second line, so the first data row is the third line of the text.
std::vector<EveryTypeModel> ReadRows(const std::string& text) {
  return Reader::ReadRows(EveryTypeModel::TypeName, CSVLoader::LoadCSV(engine::TextAsset(text), "test"));
}

TEST(BaseAutoCSVReaderTest, WholeNumbersRoundHalfToEvenAndOnlyLongReadsEmptyAsZero) {
  struct Case {
    const char* text;
    int32_t asInt;
    int64_t asLong;
  } cases[] = {
      {"2.5", 2, 2}, {"-2.5", -2, -2}, {"3.5", 4, 4}, {" 5 ", 5, 5}, {"+7", 7, 7}, {"-0.4", 0, 0},
  };
  // Each text goes through both whole-number readers. A half goes to the even neighbour: 2.5 gives
  // 2, 3.5 gives 4 and -2.5 gives -2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Reader::TypeTransaction<int32_t>(c.text), c.asInt);
    EXPECT_EQ(Reader::TypeTransaction<int64_t>(c.text), c.asLong);
  }
  // An empty cell is 0 for long but an error for int, so an int column can't leave a value out.
  EXPECT_EQ(Reader::GetLongNum(""), 0);
  EXPECT_THROW(Reader::GetIntNum(""), ConvertUtil::FormatError);
  EXPECT_THROW(Reader::GetIntNum("1e3"), ConvertUtil::FormatError);
  EXPECT_THROW(Reader::GetIntNum("ten"), ConvertUtil::FormatError);
  // 3000000000 is a well-formed number above 2147483647, the largest int32_t, so it is an overflow
  // and not a format error. The same text fits int64_t.
  EXPECT_THROW(Reader::GetIntNum("3000000000"), ConvertUtil::OverflowError);
  EXPECT_EQ(Reader::GetLongNum("3000000000"), 3000000000);
}

TEST(BaseAutoCSVReaderTest, DecimalsBoolsAndTextReadAsWritten) {
  // Exact comparison is meant: a reader that went through float on its way to double would give a
  // slightly different 0.1 and fail here.
  EXPECT_EQ(Reader::TypeTransaction<double>("0.1"), 0.1);
  EXPECT_EQ(Reader::TypeTransaction<double>(" -1.25 "), -1.25);
  EXPECT_EQ(Reader::TypeTransaction<float>("0.1"), 0.1f);
  EXPECT_THROW(Reader::GetDoubleNum(""), ConvertUtil::FormatError);
  EXPECT_THROW(Reader::GetFloatNum(""), ConvertUtil::FormatError);
  // Exponents are refused for plain decimals, though the mantissa of a big number takes them
  // ("2e3#0" below).
  EXPECT_THROW(Reader::GetDoubleNum("1e5"), ConvertUtil::FormatError);

  for (const char* yes : {"True", "true", "TRUE", " tRuE\t"}) EXPECT_TRUE(Reader::GetBoolValue(yes)) << yes;
  for (const char* no : {"False", "false", " FALSE "}) EXPECT_FALSE(Reader::GetBoolValue(no)) << no;
  // Only the two words count, in any letter case and with blanks around them; digits and longer
  // words are errors.
  for (const char* bad : {"1", "0", "", "yes", "True1"})
    EXPECT_THROW(Reader::GetBoolValue(bad), ConvertUtil::FormatError) << bad;

  // Text is neither trimmed nor split. The comma gets this far because the converter is called
  // directly; in a table it would end the cell.
  EXPECT_EQ(Reader::TypeTransaction<std::string>(" a#b , "), " a#b , ");
}

TEST(BaseAutoCSVReaderTest, ListsSplitAtHashAndAnEmptyElementIsAValueOnlyForLong) {
  EXPECT_EQ(Reader::GetIntListNum("7"), (std::vector<int32_t>{7}));
  EXPECT_EQ(Reader::GetIntListNum("1#5#9"), (std::vector<int32_t>{1, 5, 9}));
  // An empty cell is a list without elements, not a list holding one empty element, which the int
  // reader would refuse.
  EXPECT_EQ(Reader::GetIntListNum(""), (std::vector<int32_t>{}));
  // "7#" splits into "7" and "", and each part follows the rule for a single value, so long turns
  // the empty one into 0.
  EXPECT_EQ(Reader::GetLongListNum("7#"), (std::vector<int64_t>{7, 0}));
  EXPECT_EQ(Reader::GetDoubleListNum("0.5#2"), (std::vector<double>{0.5, 2}));
  EXPECT_EQ(Reader::GetFloatListNum("0.5"), (std::vector<float>{0.5f}));
  EXPECT_EQ(Reader::GetBoolListNum("true#False"), (std::vector<bool>{true, false}));
  // The same trailing mark fails for the other element types, because their single-value readers
  // refuse an empty text.
  const std::vector<std::function<void()>> emptyElement = {
      [] { Reader::GetIntListNum("7#"); }, [] { Reader::GetDoubleListNum("7#"); },
      [] { Reader::GetFloatListNum("7#"); }, [] { Reader::GetBoolListNum("true#"); }};
  for (const auto& read : emptyElement) EXPECT_THROW(read(), ConvertUtil::FormatError);
}

TEST(BaseAutoCSVReaderTest, BigNumberCellsAreMantissaHashUnits) {
  struct Case {
    const char* text;
    double number;
    int32_t units;
  } cases[] = {
      {"1.5#2", 1.5, 2}, {"", 0, 0}, {"1500#1", 1.5, 2}, {"2e3#0", 2, 1}, {" 7 # -1 ", 7, -1}, {"+0.5#+3", 0.5, 3},
  };
  // The mantissa is brought down by thousands and the units go up to match: 1500#1 becomes 1.5
  // with units 2, and 2e3#0 becomes 2 with units 1. An empty cell is zero, and blanks and plus
  // signs are accepted in both parts.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    BigNumber big = Reader::TypeTransaction<BigNumber>(c.text);
    EXPECT_DOUBLE_EQ(big.number, c.number);
    EXPECT_EQ(big.units, c.units);
  }
  // Exactly one mark with a finite number before it and a whole number after it is required, so a
  // bare "15" isn't read as 15 with units 0.
  for (const char* bad : {"15", "#2", "1.5#", "1.5#x", "1.5#2.5", "1.5#2#3", "inf#1", "nan#0", "x#1"})
    EXPECT_THROW(Reader::GetBigNumber(bad), ConvertUtil::FormatError) << bad;
  // Either part can overflow: 1e400 is beyond double, and 3000000000 is beyond the int32_t that
  // holds the units.
  for (const char* huge : {"1e400#0", "1#3000000000"})
    EXPECT_THROW(Reader::GetBigNumber(huge), ConvertUtil::OverflowError) << huge;
}

TEST(BaseAutoCSVReaderTest, HeadersFillTheFieldsOfTheSameExactName) {
  // Of these six columns only the first id and flag reach the model. The others are passed over
  // without an error, so a misspelt header shows up only as a field left at its default.
  std::vector<EveryTypeModel> rows = ReadRows(
      "id, count,Rate,unknown,id,flag\n"
      "int,long,double,string,int,bool\n"
      "1,2,3,4,5,true\n");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].id, 1) << "a repeated header reads the first of its cells";
  EXPECT_EQ(rows[0].count, 0) << "\" count\" is not \"count\"";
  EXPECT_EQ(rows[0].rate, 0) << "\"Rate\" is not \"rate\"";
  EXPECT_TRUE(rows[0].flag);
  EXPECT_EQ(rows[0].name, "unset") << "a field without a header keeps its default";
}

// Makes the fixtures folder the assets root, so "csv/every_type" names a table inside it, without
// an extension.
engine::EngineSettings FixtureAssets() {
  engine::EngineSettings settings;
  settings.app.assetsPath = IT_TEST_FIXTURES_DIR;
  return settings;
}

class CSVFixtureTest : public ::testing::Test {
 protected:
  testsupport::EngineHarness harness{FixtureAssets()};
};

TEST_F(CSVFixtureTest, ATableOfEveryTypeReadsRowByRow) {
  std::vector<EveryTypeModel> rows = Reader::RealLoadConfig(EveryTypeModel::TypeName, "csv/every_type");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, 1);
  EXPECT_EQ(rows[0].count, 7);
  EXPECT_EQ(rows[0].rate, 0.25);
  EXPECT_EQ(rows[0].scale, 1.5f);
  EXPECT_TRUE(rows[0].flag);
  EXPECT_EQ(rows[0].steps, (std::vector<int32_t>{1, 5, 9}));
  EXPECT_EQ(rows[0].big.number, 1.5);
  EXPECT_EQ(rows[0].big.units, 2);
  EXPECT_EQ(rows[0].name, "first");

  EXPECT_EQ(rows[1].count, 0);
  EXPECT_FALSE(rows[1].flag);
  EXPECT_EQ(rows[1].steps, (std::vector<int32_t>{7}));
  EXPECT_EQ(rows[1].big.number, 0);
  EXPECT_EQ(rows[1].name, "second row");
}

// The name/value shape: one object, each row naming a field.
struct NativeModel {
  static constexpr std::string_view TypeName = "Tests.NativeModel";
  int32_t id = 0;
  double rate = 0;

  // Pairs each name with its member. The reader finds the field for a row through this list, so a
  // field left out of it can't be set from a table.
  template <class Visit>
  static void VisitFields(Visit&& visit) {
    visit("id", &NativeModel::id);
    visit("rate", &NativeModel::rate);
  }
};

TEST_F(CSVFixtureTest, EveryKindOfBadTableNamesItsTableLineAndColumn) {
  struct Case {
    const char* table;
    int line;
    std::string column;
    std::string problem;
  } cases[] = {
      {"csv/no_such_table", 0, "", "no such table"},
      {"csv/one_line", 0, "", "only 1 line"},
      {"csv/short_row", 4, "name", "2 cells"},
      {"csv/crlf_blank_line", 4, "name", "an empty line"},
      {"csv/int_empty", 4, "id", "\"\" is not a number"},
      {"csv/int_not_number", 5, "id", "\"ten\" is not a number"},
      {"csv/int_out_of_range", 3, "id", "outside the range"},
      {"csv/double_empty", 3, "rate", "\"\" is not a number"},
      {"csv/float_exponent", 3, "scale", "\"1e3\" is not a number"},
      {"csv/bool_not_word", 3, "flag", "\"1\" is not True or False"},
      {"csv/int_list_empty_element", 3, "steps", "\"\" is not a number"},
      {"csv/big_number_without_mark", 3, "big", "\"15\" is not a big number"},
      {"csv/native_without_value_column", 1, "CONFIG_VALUE", "no such column"},
      {"csv/native_bad_value", 4, "CONFIG_VALUE of rate", "\"fast\" is not a number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    try {
      // The prefix picks the reader: these tables fill one object, the rest give one object per
      // row.
      if (std::string_view(c.table).starts_with("csv/native_")) {
        BaseAutoCSVReader<NativeModel>::RealLoadNative(NativeModel::TypeName, c.table, "CONFIG_NAME", "CONFIG_VALUE");
      } else {
        Reader::RealLoadConfig(EveryTypeModel::TypeName, c.table);
      }
      // Reached only when the load returns normally. It records a failure without leaving the
      // loop, so the remaining tables are still checked.
      ADD_FAILURE() << "no error";
    } catch (const CSVLoadError& e) {
      EXPECT_EQ(e.Table(), c.table);
      EXPECT_EQ(e.Line(), c.line);
      EXPECT_EQ(e.Column(), c.column);
      EXPECT_THAT(e.what(), testing::HasSubstr(c.problem));
    }
  }
}

TEST(BaseAutoCSVReaderTest, ANameValueTableSetsNamedFieldsAndTheLaterRowWins) {
  CSVTable table = CSVLoader::LoadCSV(engine::TextAsset("CONFIG_NAME,CONFIG_VALUE,NOTE\n"
                                                        "name,value,note\n"
                                                        "rate,0.5,first\n"
                                                        "nothing,x,no such field\n"
                                                        "rate,0.75,later\n"),
                                      "native");
  // Rows apply in order, so 0.75 replaces 0.5. The row "nothing" matches no field and its "x" is
  // never converted, which is why it raises no error.
  NativeModel native =
      BaseAutoCSVReader<NativeModel>::ReadNative(NativeModel::TypeName, table, "CONFIG_NAME", "CONFIG_VALUE");
  EXPECT_EQ(native.rate, 0.75);
  EXPECT_EQ(native.id, 0) << "an entry without a row keeps its zero";
}

}  // namespace

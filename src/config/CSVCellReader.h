// CSVCellReader: the conversions of one table cell to the type of the model field it fills,
// shared by every table reader (they derive from it through BaseAutoCSVReader).
//
//   int, long, double, float  decimal text, optional sign and blanks around, no exponent;
//                             whole types round half to even ("2.5" is 2). Empty text is an
//                             error, except for long, where it is 0.
//   bool                      "True" or "False" in any case, blanks around allowed.
//   list of those             elements separated by '#', each read as its type; "" is [].
//   BigNumber                 mantissa '#' units ("1.5#2"; the mantissa may have an exponent);
//                             "" is zero.
//   string                    the text as it is.
// A cell that does not read throws ConvertUtil::FormatError, or ConvertUtil::OverflowError when
// its value does not fit; the reader adds the table, line and column.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/BigNumber.h"

class CSVCellReader {
 public:
  static int32_t GetIntNum(std::string_view value);
  static int64_t GetLongNum(std::string_view value);
  static double GetDoubleNum(std::string_view value);
  static float GetFloatNum(std::string_view value);
  static bool GetBoolValue(std::string_view value);
  static std::vector<int32_t> GetIntListNum(std::string_view value);
  static std::vector<int64_t> GetLongListNum(std::string_view value);
  static std::vector<double> GetDoubleListNum(std::string_view value);
  static std::vector<float> GetFloatListNum(std::string_view value);
  static std::vector<bool> GetBoolListNum(std::string_view value);
  static BigNumber GetBigNumber(std::string_view value);

  // The cell read as a field of type Field, by the table above.
  template <class Field>
  static Field TypeTransaction(std::string_view value);
};

template <class Field>
Field CSVCellReader::TypeTransaction(std::string_view value) {
  if constexpr (std::is_same_v<Field, int32_t>) {
    return GetIntNum(value);
  } else if constexpr (std::is_same_v<Field, int64_t>) {
    return GetLongNum(value);
  } else if constexpr (std::is_same_v<Field, double>) {
    return GetDoubleNum(value);
  } else if constexpr (std::is_same_v<Field, float>) {
    return GetFloatNum(value);
  } else if constexpr (std::is_same_v<Field, bool>) {
    return GetBoolValue(value);
  } else if constexpr (std::is_same_v<Field, std::vector<int32_t>>) {
    return GetIntListNum(value);
  } else if constexpr (std::is_same_v<Field, std::vector<int64_t>>) {
    return GetLongListNum(value);
  } else if constexpr (std::is_same_v<Field, std::vector<double>>) {
    return GetDoubleListNum(value);
  } else if constexpr (std::is_same_v<Field, std::vector<float>>) {
    return GetFloatListNum(value);
  } else if constexpr (std::is_same_v<Field, std::vector<bool>>) {
    return GetBoolListNum(value);
  } else if constexpr (std::is_same_v<Field, BigNumber>) {
    return GetBigNumber(value);
  } else {
    static_assert(std::is_same_v<Field, std::string>, "a table field is a number, a bool, a list, a BigNumber or text");
    return std::string(value);
  }
}

// BaseAutoCSVReader<T>: the base of the table readers. Fills model objects from a table by
// matching header names to the model's field names, exactly and case-sensitively; headers
// without a field are ignored and fields without a header keep their defaults. Stateless.
//
// A model T is a plain struct that names its fields once, with member pointers:
//
//   struct TipsConfigCSVAutoModel {
//     static constexpr std::string_view TypeName = "CSV.AutoConfigCsv.TipsConfigCSVAutoModel";
//     std::string tips_id;
//     template <class Visit> static void VisitFields(Visit&& visit) {
//       visit("tips_id", &TipsConfigCSVAutoModel::tips_id);
//     }
//   };
//
// Every failure is a CSVLoadError naming the table, the line and the column; nothing is
// skipped, and a failed load returns nothing.
#pragma once

#include <cassert>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "config/CSVAutoModelDic.h"
#include "config/CSVCellReader.h"
#include "config/CSVLoadError.h"
#include "config/CSVLoader.h"
#include "config/CSVTable.h"
#include "ui/ConvertUtil.h"

template <class T>
class BaseAutoCSVReader : public CSVCellReader {
 public:
  // Row table: one T per data row, in file order. `typeName` is T's full name (the model is
  // bound statically; the name only has to agree with it).
  static std::vector<T> RealLoadConfig(std::string_view typeName, std::string_view path) {
    return ReadRows(typeName, CSVLoader::LoadCSV(path));
  }
  // Name/value table: each row names a field of the one T (column nativeKey) and gives its
  // value (column nativeVal); a later row for the same field wins, an unknown name is ignored.
  static T RealLoadNative(std::string_view typeName, std::string_view path, std::string_view nativeKey,
                          std::string_view nativeVal) {
    return ReadNative(typeName, CSVLoader::LoadCSV(path), nativeKey, nativeVal);
  }

  // The same readings of a table already parsed.
  static std::vector<T> ReadRows(std::string_view typeName, const CSVTable& table);
  static T ReadNative(std::string_view typeName, const CSVTable& table, std::string_view nativeKey,
                      std::string_view nativeVal);

 protected:
  // The rows by the key field, for the readers' dictionaries.
  template <class K>
  static CSVAutoModelDic<K, T> IndexBy(const std::vector<T>& rows, K T::*key) {
    CSVAutoModelDic<K, T> dic;
    for (const T& row : rows) dic.Set(row.*key, row);
    return dic;
  }

 private:
  using Setter = std::function<void(T&, std::string_view)>;

  // The setter of the field named `name`, or an empty one when T has none.
  static Setter FieldSetter(std::string_view name) {
    Setter setter;
    T::VisitFields([&](std::string_view field, auto member) {
      using Field = std::remove_cvref_t<decltype(std::declval<T&>().*member)>;
      if (!setter && field == name)
        setter = [member](T& object, std::string_view cell) { object.*member = TypeTransaction<Field>(cell); };
    });
    return setter;
  }

  // Sets one field; a cell that does not read becomes the table's error at its line and column.
  static void SetField(const Setter& setter, T& object, std::string_view cell, const CSVTable& table, int line,
                       std::string_view column) {
    try {
      setter(object, cell);
    } catch (const ConvertUtil::FormatError& e) {
      throw CSVLoadError(table.Name(), line, column, e.what());
    } catch (const ConvertUtil::OverflowError& e) {
      throw CSVLoadError(table.Name(), line, column, e.what());
    }
  }

  static void RequireColumn(const CSVTable& table, std::string_view column) {
    for (const std::string& header : table.Headers())
      if (header == column) return;
    throw CSVLoadError(table.Name(), 1, column, "the table has no such column");
  }
};

template <class T>
std::vector<T> BaseAutoCSVReader<T>::ReadRows(std::string_view typeName, const CSVTable& table) {
  assert(typeName == T::TypeName && "the type name must name the reader's own model");
  (void)typeName;
  const std::vector<std::string>& headers = table.Headers();
  std::vector<Setter> setters;
  setters.reserve(headers.size());
  for (const std::string& header : headers) setters.push_back(FieldSetter(header));

  std::vector<T> rows;
  rows.reserve(table.Records().size());
  for (const CSVRecord& record : table.Records()) {
    T row{};
    for (size_t i = 0; i < headers.size(); ++i)
      if (setters[i])
        SetField(setters[i], row, record.GetField(headers[i]).value_or(""), table, record.Line(), headers[i]);
    rows.push_back(std::move(row));
  }
  return rows;
}

template <class T>
T BaseAutoCSVReader<T>::ReadNative(std::string_view typeName, const CSVTable& table, std::string_view nativeKey,
                                   std::string_view nativeVal) {
  assert(typeName == T::TypeName && "the type name must name the reader's own model");
  (void)typeName;
  RequireColumn(table, nativeKey);
  RequireColumn(table, nativeVal);
  T native{};
  for (const CSVRecord& record : table.Records()) {
    const std::string_view name = *record.GetField(nativeKey);
    if (Setter setter = FieldSetter(name))
      SetField(setter, native, *record.GetField(nativeVal), table, record.Line(),
               std::string(nativeVal) + " of " + std::string(name));
  }
  return native;
}

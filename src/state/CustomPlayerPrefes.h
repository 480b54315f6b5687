// CustomPlayerPrefes: the preference store on top of the engine's PlayerPrefs. A value lives
// under the MD5 of its logical name, encrypted with the build's key (CommonConfig sKEY/sIV), as
// the text of its type: bools "1"/"0", integers and numbers in decimal, strings as they are,
// everything else as JSON through StoreJson<T>. Writes reach the disk at most once per
// AUTO_SAVE_TO_DISK_INTERVAL seconds of game time unless forced; until then they live only in the
// engine's prefs in memory. Main thread, no locks; it reads the current engine on every call.
//
// Failures by design, none caught here: a stored value that does not open is CipherError, one
// that opens to bytes that are not UTF-8 is StoredValueError; a stored text that is not the
// expected integer or number is ConvertUtil::FormatError or OverflowError. A missing or emptied
// value, or JSON that does not read as T, gives the default.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "state/StoreJson.h"
#include "ui/ConvertUtil.h"

// A stored value that opens but is not what its key holds (bytes that are not UTF-8, JSON that
// does not read as the key's type). The message never quotes the value.
class StoredValueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace StoredValue {

// How a value's type is written: the simple kinds as text, Complex as JSON.
enum class Kind { Bool, Int32, Int64, Float, Double, Text, Complex };

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
constexpr Kind KindOf() {
  using V = std::remove_cvref_t<T>;
  if constexpr (IsOptional<V>::value)
    return KindOf<typename V::value_type>();
  else if constexpr (std::is_same_v<V, bool>)
    return Kind::Bool;
  else if constexpr (std::is_integral_v<V> && std::is_signed_v<V> && sizeof(V) == 4 && !std::is_same_v<V, wchar_t>)
    return Kind::Int32;
  else if constexpr (std::is_integral_v<V> && std::is_signed_v<V> && sizeof(V) == 8)
    return Kind::Int64;
  else if constexpr (std::is_same_v<V, float>)
    return Kind::Float;
  else if constexpr (std::is_same_v<V, double>)
    return Kind::Double;
  else if constexpr (std::is_convertible_v<const V&, std::string_view>)
    return Kind::Text;
  else
    return Kind::Complex;
}

// What a read returns for a default of type T: texts come back as std::string in whatever form
// the default was given (a literal, a view), everything else as T.
template <class T>
struct ReadTypeOf {
  using V = std::remove_cvref_t<T>;
  using type = std::conditional_t<KindOf<V>() == Kind::Text, std::string, V>;
};
template <class T>
struct ReadTypeOf<std::optional<T>> {
  using type = std::optional<typename ReadTypeOf<T>::type>;
};
template <class T>
using ReadType = typename ReadTypeOf<std::remove_cvref_t<T>>::type;

// The platform's shortest text that reads back to the same number ("0.1", "1e+20", "inf").
std::string NumberText(float value);
std::string NumberText(double value);
// The whole text as a number in that notation; ConvertUtil::FormatError otherwise.
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);

}  // namespace StoredValue

class CustomPlayerPrefes {
 public:
  // --- the build's settings
  static constexpr float AUTO_SAVE_TO_DISK_INTERVAL = 20.0f;
  // The AES key text and the Base64 IV of every stored value, from the build's CommonConfig;
  // CommonConfigLoader::MissingConfigError when the build has none.
  static const std::string& sKEY();
  static const std::string& sIV();

  // Reads the key and IV once: throws CommonConfigLoader::MissingConfigError without them.
  CustomPlayerPrefes();

  // --- entries by logical key
  std::string MD5TheKey(std::string_view key) const;
  // Stores the encrypted value (never empty here: empty texts go to SaveEmpty), then an
  // unforced SaveToDisk.
  void Save(std::string_view key, std::string_view value);
  // Stores the empty string, unencrypted, then an unforced SaveToDisk.
  void SaveEmpty(std::string_view key);
  // The decrypted value, or strDefaultValue when the entry is missing, empty or equal to it;
  // StoredValueError when it decrypts to bytes that are not UTF-8.
  std::string GetValue(std::string_view key, std::string_view strDefaultValue) const;
  // Flushes the prefs when forced, or when more than AUTO_SAVE_TO_DISK_INTERVAL seconds of game
  // time have passed since the last flush; a flush restarts the window (even one the disk failed,
  // which the engine logs: the next try is a window later rather than at every tap). The first
  // failed flush that the player can be told about opens SaveFailedView, once for the store.
  void SaveToDisk(bool forceSave);

  // --- typed values
  // A null (nullptr, an empty optional) or a value whose text is empty is stored as SaveEmpty.
  template <class T>
  void ReadyToSave(std::string_view key, const T& value);
  // The stored value as the default's type; the default itself when nothing usable is stored.
  // An empty optional default reads nothing (though a stored value that does not open still
  // throws) and gives an empty optional.
  template <class T>
  StoredValue::ReadType<T> ReadyToGetValue(std::string_view key, const T& defaultValue);
  // False for 32-bit and 64-bit integers, float, double and strings; true for the rest, bool
  // included (bools are tested before it on both paths and never go to JSON).
  template <class T>
  static bool IsComplexObject(const T& value);

  // Game time (seconds) of the last flush; 0 at creation.
  float lastSaveTime = 0;

 private:
  template <class T>
  static std::string TextOf(const T& value);
  template <class T>
  static StoredValue::ReadType<T> FromText(std::string text);

  std::string key_;
  std::vector<uint8_t> iv_;
  bool toldSaveFailure_ = false;
};

// --- templates

template <class T>
bool CustomPlayerPrefes::IsComplexObject(const T&) {
  using StoredValue::Kind;
  constexpr Kind kind = StoredValue::KindOf<T>();
  return kind == Kind::Bool || kind == Kind::Complex;
}

template <class T>
std::string CustomPlayerPrefes::TextOf(const T& value) {
  using StoredValue::Kind;
  using V = std::remove_cvref_t<T>;
  constexpr Kind kind = StoredValue::KindOf<V>();
  if constexpr (kind == Kind::Bool)
    return value ? "1" : "0";
  else if constexpr (kind == Kind::Int32 || kind == Kind::Int64)
    return std::to_string(value);
  else if constexpr (kind == Kind::Float || kind == Kind::Double)
    return StoredValue::NumberText(value);
  else if constexpr (kind == Kind::Text) {
    if constexpr (std::is_pointer_v<V>)
      if (value == nullptr) return {};
    return std::string(std::string_view(value));
  } else {
    return StoreJson<V>::Write(value);
  }
}

template <class T>
StoredValue::ReadType<T> CustomPlayerPrefes::FromText(std::string text) {
  using StoredValue::Kind;
  using V = std::remove_cvref_t<T>;
  constexpr Kind kind = StoredValue::KindOf<V>();
  if constexpr (kind == Kind::Bool)
    return ConvertUtil::Str2Int(text) == 1;
  else if constexpr (kind == Kind::Int32)
    return static_cast<V>(ConvertUtil::Str2Int(text));
  else if constexpr (kind == Kind::Int64)
    return static_cast<V>(ConvertUtil::Str2Long(text));
  else if constexpr (kind == Kind::Float)
    return StoredValue::ParseFloat(text);
  else if constexpr (kind == Kind::Double)
    return StoredValue::ParseDouble(text);
  else
    return text;
}

template <class T>
void CustomPlayerPrefes::ReadyToSave(std::string_view key, const T& value) {
  using V = std::remove_cvref_t<T>;
  if constexpr (std::is_null_pointer_v<V>) {
    SaveEmpty(key);
  } else if constexpr (StoredValue::IsOptional<V>::value) {
    if (value)
      ReadyToSave(key, *value);
    else
      SaveEmpty(key);
  } else {
    std::string text = TextOf(value);
    if (text.empty())
      SaveEmpty(key);
    else
      Save(key, text);
  }
}

template <class T>
StoredValue::ReadType<T> CustomPlayerPrefes::ReadyToGetValue(std::string_view key, const T& defaultValue) {
  using StoredValue::Kind;
  using V = std::remove_cvref_t<T>;
  if constexpr (StoredValue::IsOptional<V>::value) {
    if (defaultValue) return StoredValue::ReadType<T>(ReadyToGetValue(key, *defaultValue));
    (void)GetValue(key, "");
    return StoredValue::ReadType<T>();
  } else if constexpr (StoredValue::KindOf<V>() == Kind::Complex) {
    // A missing or emptied entry reads as "", which is never JSON: the default, as for bad JSON
    // (and for bytes that are not even text).
    std::string text;
    try {
      text = GetValue(key, "");
    } catch (const StoredValueError&) {
      return defaultValue;
    }
    if (!text.empty())
      if (std::optional<V> parsed = StoreJson<V>::Read(text)) return std::move(*parsed);
    return defaultValue;
  } else {
    // A missing simple value gives back its default's own text, which parses back to it.
    return FromText<V>(GetValue(key, TextOf(defaultValue)));
  }
}

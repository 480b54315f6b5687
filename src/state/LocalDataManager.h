// LocalDataManager: the typed entry points of the preference store by player-data key. A key is
// a member of the game's key enumeration; the member's name ("Coin") is the logical key text the
// store digests, so renaming a member orphans its stored value. The enumeration's owner declares
// `std::string_view DatakeyName(Key)` beside it, found by argument-dependent lookup.
// Owns its CustomPlayerPrefes and keeps no cache of its own. Main thread.
#pragma once

#include <concepts>
#include <string_view>
#include <type_traits>

#include "state/CustomPlayerPrefes.h"

template <class Key>
concept DatakeyEnum = std::is_enum_v<Key> && requires(Key key) {
  { DatakeyName(key) } -> std::convertible_to<std::string_view>;
};

class LocalDataManager {
 public:
  // Creates the store: CommonConfigLoader::MissingConfigError when the build has no cipher key.
  LocalDataManager() = default;

  // --- by key: T first, so that SaveDataCommon<BigNumber>(Datakey::Coin, ...) names the value type
  // Writes the value; a forced write flushes the prefs to disk at once and restarts the window.
  template <class T, DatakeyEnum Key>
  void SaveDataCommon(Key key, const T& value, bool forceSace) {
    SaveValue(DatakeyName(key), value, true);
    if (forceSace) ForceSave();
  }
  template <class T, DatakeyEnum Key>
  StoredValue::ReadType<T> GetDataCommon(Key key, const T& defaultValue) {
    return GetValue(DatakeyName(key), defaultValue, true);
  }

  // --- by key text; the flag has never changed anything and every caller passes true
  template <class T>
  void SaveValue(std::string_view key, const T& value, bool /*isCommonData*/) {
    playPrefes.ReadyToSave(key, value);
  }
  template <class T>
  StoredValue::ReadType<T> GetValue(std::string_view key, const T& defaultValue, bool /*isCommonData*/) {
    return playPrefes.ReadyToGetValue(key, defaultValue);
  }

  // Flushes the prefs to disk now.
  void ForceSave();

  CustomPlayerPrefes playPrefes;
};

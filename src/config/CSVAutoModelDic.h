// CSVAutoModelDic: the rows of a table by their key column, enumerated in file order. Setting a
// key that is already there replaces that row in its first position, so a table with a
// repeated key keeps the later row where the earlier one stood.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

template <class K, class T>
class CSVAutoModelDic {
 public:
  using Entry = std::pair<K, T>;

  void Set(const K& key, T row) {
    auto [slot, added] = index_.try_emplace(key, entries_.size());
    if (added) {
      entries_.emplace_back(key, std::move(row));
    } else {
      entries_[slot->second].second = std::move(row);
    }
  }

  // The row of the key, or null.
  T* TryGet(const K& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
  }
  const T* TryGet(const K& key) const { return const_cast<CSVAutoModelDic*>(this)->TryGet(key); }

  // A missing key is the caller's error: std::out_of_range.
  T& at(const K& key) {
    if (T* row = TryGet(key)) return *row;
    throw std::out_of_range("the table has no row with the key " + KeyText(key));
  }
  const T& at(const K& key) const { return const_cast<CSVAutoModelDic*>(this)->at(key); }

  bool contains(const K& key) const { return index_.contains(key); }
  size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  static std::string KeyText(const K& key) {
    if constexpr (std::is_arithmetic_v<K>) {
      return std::to_string(key);
    } else {
      return "\"" + std::string(key) + "\"";
    }
  }

  std::vector<Entry> entries_;
  std::unordered_map<K, size_t> index_;
};

// DomainScoreTable: one endpoint's scores of the configured server domains ("host" or
// "host:port"). A success raises the domain's score, a failure without any reply lowers it, and
// the best score wins; among equal scores the domain inserted first wins, so with no history the
// server domain comes before its backups. Scores live in memory for the run. Main thread.
//
// Every table registers itself so that ResetAll can forget all of them at once (tests).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DomainScoreTable {
 public:
  DomainScoreTable();
  ~DomainScoreTable();
  DomainScoreTable(const DomainScoreTable&) = delete;
  DomainScoreTable& operator=(const DomainScoreTable&) = delete;

  bool empty() const { return entries_.empty(); }
  size_t size() const { return entries_.size(); }
  // Appends the domain with `score`, or sets the score of one already present (keeping its place).
  void Set(std::string_view domain, int32_t score);
  // Adds `delta` to the domain's score; a domain not in the table is left out.
  void Add(std::string_view domain, int32_t delta);
  std::optional<int32_t> ScoreOf(std::string_view domain) const;
  // The highest-scoring domain, the earliest inserted among equals; nullopt for an empty table.
  std::optional<std::string> Best() const;
  void clear() { entries_.clear(); }

  // Empties every table of the process.
  static void ResetAll();

 private:
  std::vector<std::pair<std::string, int32_t>> entries_;
};

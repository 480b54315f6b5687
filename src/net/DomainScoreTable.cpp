#include "net/DomainScoreTable.h"

#include <algorithm>
#include <mutex>

namespace {

// Tables are static members of request types, constructed during static initialisation in any
// order; the registry is built on first use so that it exists before the first of them.
struct Registry {
  std::mutex mutex;
  std::vector<DomainScoreTable*> tables;
};

Registry& TheRegistry() {
  static Registry* registry = new Registry();  // never destroyed: tables may outlive main's statics
  return *registry;
}

}  // namespace

DomainScoreTable::DomainScoreTable() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  registry.tables.push_back(this);
}

DomainScoreTable::~DomainScoreTable() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  std::erase(registry.tables, this);
}

void DomainScoreTable::Set(std::string_view domain, int32_t score) {
  for (auto& [name, value] : entries_)
    if (name == domain) {
      value = score;
      return;
    }
  entries_.emplace_back(std::string(domain), score);
}

void DomainScoreTable::Add(std::string_view domain, int32_t delta) {
  for (auto& [name, value] : entries_)
    if (name == domain) value += delta;
}

std::optional<int32_t> DomainScoreTable::ScoreOf(std::string_view domain) const {
  for (const auto& [name, value] : entries_)
    if (name == domain) return value;
  return std::nullopt;
}

std::optional<std::string> DomainScoreTable::Best() const {
  if (entries_.empty()) return std::nullopt;
  // The first of the maximal scores: a stable order by score, highest first.
  auto best = entries_.begin();
  for (auto it = entries_.begin(); it != entries_.end(); ++it)
    if (it->second > best->second) best = it;
  return best->first;
}

void DomainScoreTable::ResetAll() {
  Registry& registry = TheRegistry();
  std::lock_guard lock(registry.mutex);
  for (DomainScoreTable* table : registry.tables) table->clear();
}

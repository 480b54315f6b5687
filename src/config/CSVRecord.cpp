/*
 * Holds the cells as a plain list searched from the front, so a lookup costs one pass.
 */
#include "config/CSVRecord.h"

void CSVRecord::AddField(std::string t_header, std::string t_field) {
  if (GetField(t_header)) return;
  m_record.emplace_back(std::move(t_header), std::move(t_field));
}

// The returned view points into this record and must not outlive it.
std::optional<std::string_view> CSVRecord::GetField(std::string_view t_header) const {
  for (const auto& [header, field] : m_record)
    if (header == t_header) return field;
  return std::nullopt;
}

std::string CSVRecord::ToString() const {
  std::string text;
  for (const auto& [header, field] : m_record) text.append(" [").append(header).append("  ").append(field).append(" ]");
  return text;
}

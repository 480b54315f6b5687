/*
 * Turns a key into a short text through a constant table with one row per key and one column per
 * language. Text picks the column and the row, and Format fills a value into what Text returns.
 * The language is asked for at each call, so nothing here needs resetting when it changes.
 */
#include "platform/sdk/AdCopy.h"

#include <array>

#include "platform/gui/Localization.h"

namespace sdk::AdCopy {
namespace {

struct Entry {
  std::string_view key;
  std::array<std::string_view, 4> texts;  // English, German, French, Japanese
};

constexpr std::array<std::string_view, 4> kLanguages{"English", "German", "French", "Japanese"};

// The texts in each row stand in the order of kLanguages, because Text uses an index into that
// array as the column.
constexpr Entry kEntries[] = {
    {"ad", {"Ad", "Anzeige", "Pub", "広告"}},
    {"sponsored", {"Sponsored", "Gesponsert", "Sponsorisé", "スポンサー"}},
    {"sponsored_video", {"Sponsored video", "Gesponsertes Video", "Vidéo sponsorisée", "スポンサー動画"}},
    {"reward_in", {"Reward in {0} s", "Belohnung in {0} s", "Récompense dans {0} s", "報酬まであと{0}秒"}},
    {"reward_granted", {"Reward granted", "Belohnung erhalten", "Récompense obtenue", "報酬を獲得しました"}},
    {"learn_more", {"Learn more", "Mehr erfahren", "En savoir plus", "詳しく見る"}},
    {"banner_title", {"Bounce Park", "Bounce Park", "Bounce Park", "バウンスパーク"}},
    {"banner_text", {"Play free today!", "Heute gratis spielen!", "Jouez gratuitement !", "今すぐ無料でプレイ!"}},
};

}  // namespace

std::string Text(std::string_view key) {
  std::string language = gui::Localization::language();
  // Column 0 is English and stays chosen when no name matches.
  size_t column = 0;
  for (size_t i = 0; i < kLanguages.size(); ++i)
    if (kLanguages[i] == language) column = i;
  for (const Entry& entry : kEntries)
    if (entry.key == key) return std::string(entry.texts[column]);
  return std::string(key);
}

std::string Format(std::string_view key, std::string_view argument) {
  std::string text = Text(key);
  // Replaces the first "{0}" only, 3 characters long: "Reward in {0} s" with "5" gives "Reward in
  // 5 s". A text without it is returned unchanged.
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, argument);
  return text;
}

}  // namespace sdk::AdCopy

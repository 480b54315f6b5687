/*
 * Checks a play-through log against pacing limits and prints the results. The constructor runs the
 * checks once and stores a band for each; AllBandsHold and PrintBands read only those stored
 * bands, while PrintTable goes back to the log. The report keeps a reference to the log and no
 * copy, so the log must outlive it. Most checks begin with the answer for an empty log and
 * overwrite it when there is something to measure: no waits or too few milestones pass, a missing
 * level-up or unlock fails.
 */
#include "PacingReport.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "SessionPattern.h"

namespace {

// The band names built below spell out some of these windows in words (30 min, first day, first
// hour), so a changed window needs its name changed too.
constexpr int64_t kFirstLevelUpLimit = 15;
constexpr int64_t kEarlyPlaySeconds = 30 * 60;
constexpr int64_t kEarlyWaitLimit = 60;
constexpr int64_t kDaySeconds = 24 * 3600;
constexpr int64_t kDayWaitLimit = 5 * 60;
constexpr double kMilestoneGapGrowthLimit = 2.0;
constexpr int64_t kUnlockLimit = 10 * 60;
// FunctionsUnlocked also writes this number out in its band name and in its " of 4" text; the
// three must change together.
constexpr size_t kFunctionCount = 4;
constexpr int64_t kOfferPlaySeconds = 60 * 60;
constexpr size_t kOfferLimit = 20;

const char* OfferName(RewardType type) {
  switch (type) {
    case RewardType::AUTOCLICK: return "auto-tap";
    case RewardType::FILLSTRENGTH: return "full strength";
    case RewardType::FREECOIN: return "free coins";
    case RewardType::FREEDIAMOND: return "free diamonds";
    case RewardType::STRENGTHLEVLUP: return "free training";
    case RewardType::TIME: return "time travel";
    default: return "other";
  }
}

std::string Ratio(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2fx", value);
  return text;
}

// Always ends with one blank, so neighbouring columns never touch. Text as long as the width or
// longer is kept whole and pushes the rest of the row right. "12" right-aligned to width 6 gives
// four blanks, the digits and the closing blank.
std::string Padded(std::string text, size_t width, bool right = false) {
  if (text.size() >= width) return text + " ";
  std::string pad(width - text.size(), ' ');
  return right ? pad + text + " " : text + pad + " ";
}

}  // namespace

// log_ is bound before the body runs, which the checks rely on. The order of the calls is the
// order of the rows in PrintBands.
PacingReport::PacingReport(const PacingLog& log) : log_(log) {
  bands_.push_back(FirstLevelUp());
  // A wait belongs to the window it starts in and counts with its full length: one that starts at
  // 1790 seconds of play is measured whole, though the window ends at 1800. The lambdas must stay
  // without captures to convert to the plain function pointer that LongestWait takes.
  bands_.push_back(LongestWait(
      "longest wait, first 30 min of play", [](const IdleStretch& s) { return s.startPlaySeconds < kEarlyPlaySeconds; },
      kEarlyWaitLimit));
  // This window runs on wall time, so time away uses it up as well. A wait can fall in both
  // windows and then has to meet the stricter limit too.
  bands_.push_back(LongestWait(
      "longest wait, first day", [](const IdleStretch& s) { return s.startWallSeconds < kDaySeconds; }, kDayWaitLimit));
  bands_.push_back(MilestoneGaps());
  bands_.push_back(FunctionsUnlocked());
  bands_.push_back(OfferPressure());
}

bool PacingReport::AllBandsHold() const {
  return std::all_of(bands_.begin(), bands_.end(), [](const PacingBand& band) { return band.holds; });
}

PacingBand PacingReport::FirstLevelUp() const {
  // Without a level-up in the log, "none" and false stand, so the band fails. Exactly 15 seconds
  // still passes.
  PacingBand band{"first level-up", "<= " + FormatDuration(kFirstLevelUpLimit), "none", false};
  band.drawn = {PacingLimitKind::PlayDeadline, static_cast<double>(kFirstLevelUpLimit)};
  if (log_.firstLevelUpPlaySeconds) {
    band.found = FormatDuration(*log_.firstLevelUpPlaySeconds);
    band.holds = *log_.firstLevelUpPlaySeconds <= kFirstLevelUpLimit;
  }
  return band;
}

PacingBand PacingReport::LongestWait(std::string name, bool (*within)(const IdleStretch&), int64_t limitSeconds) const {
  PacingBand band{std::move(name), "<= " + FormatDuration(limitSeconds), "no wait", true};
  // The selector is stored along with the limit, so that the plot can pick out the same waits that
  // were judged here.
  band.drawn = {PacingLimitKind::WaitCeiling, static_cast<double>(limitSeconds), within};
  const IdleStretch* longest = nullptr;
  // The strict comparison keeps the earliest of equally long waits, and that is the one whose
  // start is reported.
  for (const IdleStretch& stretch : log_.idle)
    if (within(stretch) && (longest == nullptr || stretch.seconds > longest->seconds)) longest = &stretch;
  if (longest != nullptr) {
    band.found = FormatDuration(longest->seconds) + " from " + FormatDuration(longest->startPlaySeconds) + " of play";
    band.holds = longest->seconds <= limitSeconds;
  }
  return band;
}

PacingBand PacingReport::MilestoneGaps() const {
  std::vector<const PacingEvent*> milestones = log_.Of(PacingEventKind::Milestone);
  PacingBand band{"muscle milestone gap / the gap before", "<= " + Ratio(kMilestoneGapGrowthLimit),
                  std::to_string(milestones.size()) + " milestones", true};
  band.drawn = {PacingLimitKind::GapGrowth, kMilestoneGapGrowthLimit};
  double worst = 0;
  // A ratio needs two gaps and so three milestones; the time before the first milestone is not a
  // gap. Milestones at 100, 160 and 310 seconds give gaps of 60 and 150, a ratio of 2.50, which
  // fails.
  for (size_t i = 2; i < milestones.size(); ++i) {
    int64_t before = milestones[i - 1]->playSeconds - milestones[i - 2]->playSeconds;
    int64_t gap = milestones[i]->playSeconds - milestones[i - 1]->playSeconds;
    // Two milestones in the same second would make the divisor zero; counting that gap as one
    // second turns a following gap of 30 seconds into 30x.
    double ratio = static_cast<double>(gap) / static_cast<double>(std::max<int64_t>(before, 1));
    // Judging the band only at a new worst ratio is enough, since the largest one decides it.
    if (ratio > worst) {
      worst = ratio;
      band.found = Ratio(ratio) + " at milestone " + std::to_string(milestones[i]->id) + " (" + FormatDuration(gap) +
                   " after " + FormatDuration(before) + ")";
      band.holds = ratio <= kMilestoneGapGrowthLimit;
    }
  }
  return band;
}

PacingBand PacingReport::FunctionsUnlocked() const {
  std::vector<const PacingEvent*> unlocks = log_.Of(PacingEventKind::Unlock);
  PacingBand band{"all four trainer functions unlocked", "<= " + FormatDuration(kUnlockLimit),
                  std::to_string(unlocks.size()) + " of 4", false};
  band.drawn = {PacingLimitKind::PlayDeadline, static_cast<double>(kUnlockLimit)};
  // The last entry stands for the moment the set was complete, which relies on Of returning the
  // events in order of play.
  if (unlocks.size() == kFunctionCount) {
    band.found = FormatDuration(unlocks.back()->playSeconds) + " of play";
    band.holds = unlocks.back()->playSeconds <= kUnlockLimit;
  }
  return band;
}

PacingBand PacingReport::OfferPressure() const {
  // The map sorts by type, so the breakdown has the same order from run to run. Types that
  // OfferName does not know keep separate entries, so "other" can appear more than once.
  std::map<RewardType, int> byType;
  size_t count = 0;
  for (const VideoOffer& offer : log_.offers)
    if (offer.playSeconds < kOfferPlaySeconds) ++count, ++byType[offer.type];
  std::string found = std::to_string(count);
  std::string parts;
  for (const auto& [type, n] : byType)
    parts += (parts.empty() ? "" : ", ") + std::string(OfferName(type)) + " " + std::to_string(n);
  if (!parts.empty()) found += " (" + parts + ")";
  // The drawn limit is left at its default kind, None, so this band is for the verdict only.
  return {"video offers, first hour of play", "<= " + std::to_string(kOfferLimit), found, count <= kOfferLimit};
}

void PacingReport::PrintTable(std::ostream& out) const {
  // The widths here must match those of the rows below, column by column.
  out << Padded("event", 44) << Padded("play", 9, true) << Padded("wall", 9, true) << Padded("level", 6, true)
      << Padded("muscle", 8, true) << Padded("coins", 10, true) << Padded("coins/s", 10, true) << "\n";
  for (const PacingEvent& event : log_.events) {
    BigNumber coins = event.coins, income = event.income;
    char muscle[32];
    std::snprintf(muscle, sizeof muscle, "%.2f", event.muscle);
    out << Padded(event.label, 44) << Padded(FormatDuration(event.playSeconds), 9, true)
        << Padded(FormatDuration(event.wallSeconds), 9, true) << Padded(std::to_string(event.level), 6, true)
        << Padded(muscle, 8, true) << Padded(coins.ToString(), 10, true) << Padded(income.ToString(), 10, true) << "\n";
  }
  out << "\n"
      << log_.levelUps << " level-ups and " << log_.purchases << " purchases in " << FormatDuration(log_.playSeconds)
      << " of play over " << FormatDuration(log_.wallSeconds) << "; trainer level " << log_.finalLevel << "\n";
  // Covers the whole run, not just the windows of the bands. With no waits max_element returns
  // end(), which must be tested before it is dereferenced.
  auto longest = std::max_element(log_.idle.begin(), log_.idle.end(),
                                  [](const IdleStretch& a, const IdleStretch& b) { return a.seconds < b.seconds; });
  if (longest != log_.idle.end())
    out << "longest wait of the run: " << FormatDuration(longest->seconds) << " from "
        << FormatDuration(longest->startPlaySeconds) << " of play (" << FormatDuration(longest->startWallSeconds)
        << " after the first start)\n";
}

void PacingReport::PrintBands(std::ostream& out) const {
  // Both verdict words are padded to six characters to keep the names aligned.
  for (const PacingBand& band : bands_)
    out << (band.holds ? "ok    " : "FAIL  ") << Padded(band.name, 40) << Padded(band.limit, 9) << band.found << "\n";
}

/*
 * Draws the pacing of one or more simulated play-throughs as a single chart, written as SVG and
 * then as a PNG made from it. Coins, waits and milestone gaps sit in three stacked panels over one
 * square-root time axis, so a moment of play stands at the same x in each. The constructor fixes
 * that axis from the longest run; the drawing methods then only read the runs and add shapes to
 * the chart they are given, so their order in Draw decides what lies on top. The limits drawn come
 * from the last run's report, while their colour tells whether any run breaks them. At least one
 * run is needed, as the first and last are read without a check.
 */
#include "PacingPlot.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "ChartRaster.h"
#include "SessionPattern.h"

namespace {

// --- the page, in pixels
constexpr int kWidth = 1600;
// The height with up to two verdict lines and no broken bands; Draw adds what a longer title
// needs, so the rows below are fixed numbers that ignore the title.
constexpr int kHeight = 1200;
constexpr double kLeft = 120;
constexpr double kRight = 1480;
constexpr double kStripTop = 150;  // the labels of the marks stand in this strip
constexpr double kStripBottom = 292;
constexpr double kMarksRow = 300;  // the symbols of the first run; a second run's below
// Starts below both rows of symbols: the first run's at 300 and the second's 11 pixels lower, at
// 311.
constexpr double kCoinsTop = 320;
constexpr double kCoinsBottom = 660;
constexpr double kWaitsTop = 700;
constexpr double kWaitsBottom = 890;
constexpr double kGapsTop = 920;
constexpr double kGapsBottom = 1040;
constexpr double kLegendTop = 1110;
constexpr double kLabelSpacing = 13;  // a label's height turned on its side, and some air

// --- colours
constexpr const char* kInk = "#222222";
constexpr const char* kMuted = "#666666";
constexpr const char* kGrid = "#e3e3e3";
constexpr const char* kCoins = "#1f5fbf";
constexpr const char* kIncome = "#2a9d3a";
constexpr const char* kLevel = "#e07b00";
constexpr const char* kWait = "#7f93b8";
constexpr const char* kSecondWait = "#6b4fa0";
constexpr const char* kLimit = "#555555";
constexpr const char* kBroken = "#d62728";
constexpr const char* kHolds = "#1a7f37";

// Play times the time axis may label, in seconds.
constexpr int64_t kTimeTicks[] = {0,    15,   60,   2 * 60, 5 * 60, 10 * 60, 15 * 60, 20 * 60, 30 * 60, 45 * 60,
                                  3600, 5400, 7200, 10800,  14400,  21600,   28800,   43200,   86400};
// Waits the wait axis may label, in seconds.
constexpr int64_t kWaitTicks[] = {1, 5, 15, 60, 300, 900, 3600, 4 * 3600, 86400};

// Every run after the first gets the same pattern, so curves tell apart two runs at most.
const char* Dash(size_t run) { return run == 0 ? "" : "7 4"; }

double Plain(BigNumber number) { return number.CurrentDoubleNumber(); }

// An amount as the game writes it, without the two decimals of a round number: "1K", "2.50M".
std::string Notation(double value) {
  // Erases just the three characters of the decimals, so a unit letter behind them stays: "1.00K"
  // becomes "1K".
  std::string text = BigNumber().SetNumber(value).ToString();
  if (size_t zeros = text.find(".00"); zeros != std::string::npos) text.erase(zeros, 3);
  return text;
}

// Where a value sits between two pixel rows, on a log or a linear scale; clamped to the rows.
struct Scale {
  // On a log scale low must be above zero, and on either scale high must differ from low, or the
  // share has no value. Pixel rows count downwards, so bottom is the larger number of the two
  // rows.
  double low;
  double high;
  double bottom;
  double top;
  bool log;
  // Raising the value to low first keeps the logarithm finite for zero coins. With low 1, high
  // 1,000,000 and rows 660 to 320, a value of 1000 has share 3/6 and lands on row 490.
  double Y(double value) const {
    double share = log ? (std::log10(std::max(value, low)) - std::log10(low)) / (std::log10(high) - std::log10(low))
                       : (value - low) / (high - low);
    return bottom - std::clamp(share, 0.0, 1.0) * (bottom - top);
  }
};

struct MarkStyle {
  const char* kind;
  ChartMarker shape;
  const char* color;
};

// The one source of a mark's shape and colour for both the marks and the legend, so the two agree.
// The kind goes into the SVG as an attribute of the mark's group. Each enumerator returns from the
// switch; the last line serves only a value outside the enum.
MarkStyle StyleOf(PacingEventKind kind) {
  switch (kind) {
    case PacingEventKind::Level: return {"level", ChartMarker::Circle, kLevel};
    case PacingEventKind::Unlock: return {"unlock", ChartMarker::Square, "#8e44ad"};
    case PacingEventKind::Stage: return {"stage", ChartMarker::Triangle, "#138d90"};
    case PacingEventKind::Milestone: return {"milestone", ChartMarker::Diamond, "#8c564b"};
    case PacingEventKind::Return: return {"return", ChartMarker::DownTriangle, "#b8860b"};
  }
  return {"?", ChartMarker::Circle, kInk};
}

// The table's label, cut to what fits a mark: "milestone 12", "back: +10.41M coins".
std::string ShortLabel(const PacingEvent& event) {
  // A label without " (" is kept whole, as find then gives npos and substr takes everything.
  if (event.kind == PacingEventKind::Milestone) return event.label.substr(0, event.label.find(" ("));
  if (event.kind == PacingEventKind::Return) {
    // Searches from the end, so an earlier colon in the label does not cut it short. The space
    // after the colon is kept, which is why "back:" is joined without one.
    size_t colon = event.label.rfind(": ");
    return colon == std::string::npos ? event.label : "back:" + event.label.substr(colon + 1);
  }
  return event.label;
}

// Labels moved apart along the strip, keeping their order, inside [first, last].
std::vector<double> SpreadLabels(std::vector<double> at, double first, double last) {
  // Left to right: each label is pushed at least 13 pixels past the one before. Labels wanted at
  // 200, 203 and 400 become 200, 213 and 400.
  for (size_t i = 0; i < at.size(); ++i) at[i] = std::max(at[i], i == 0 ? first : at[i - 1] + kLabelSpacing);
  // Right to left: pulls back what the first pass pushed past the end, and its neighbours with it.
  // With last at 405, labels at 390, 403 and 416 become 379, 392 and 405. It must run second,
  // since it works on the spacing the first pass made.
  for (size_t i = at.size(); i-- > 0;) at[i] = std::min(at[i], i + 1 == at.size() ? last : at[i + 1] - kLabelSpacing);
  return at;
}

// Each ratio is a gap divided by the gap before it, so the first one belongs to the third
// milestone and fewer than three give none. Milestones at 100, 160 and 250 seconds have gaps of 60
// and 90, hence 1.5 at 250. The times are appended to `at` in step with the ratios, so one index
// serves both.
std::vector<double> MilestoneGapRatios(const PacingLog& log, std::vector<int64_t>& at) {
  std::vector<const PacingEvent*> milestones = log.Of(PacingEventKind::Milestone);
  std::vector<double> ratios;
  for (size_t i = 2; i < milestones.size(); ++i) {
    int64_t before = milestones[i - 1]->playSeconds - milestones[i - 2]->playSeconds;
    int64_t gap = milestones[i]->playSeconds - milestones[i - 1]->playSeconds;
    // Two milestones in the same second make a gap of zero; counting it as one second avoids
    // dividing by zero.
    ratios.push_back(static_cast<double>(gap) / static_cast<double>(std::max<int64_t>(before, 1)));
    at.push_back(milestones[i]->playSeconds);
  }
  return ratios;
}

// Half a second (a bar of a second's wait still shows) to twice the longest wait of the runs.
Scale WaitScale(const std::vector<PlotRun>& runs) {
  // Starting at a minute keeps the top of the scale at two minutes or more, even when no run has a
  // wait. The bars and the ceilings both take their scale from here, so a ceiling lines up with
  // the bars it limits.
  double longest = 60;
  for (const PlotRun& run : runs)
    for (const IdleStretch& stretch : run.log->idle) longest = std::max(longest, static_cast<double>(stretch.seconds));
  return {0.5, longest * 2, kWaitsBottom, kWaitsTop, true};
}

void AxisTitle(SvgChart& chart, double x, double top, double bottom, std::string text, const char* color = kInk) {
  chart.Text({x, (top + bottom) / 2}, std::move(text),
             {.size = 13, .color = color, .anchor = ChartAnchor::Middle, .vertical = true});
}

// A limit's label, on a pale backing so that it reads over the bars and curves it crosses.
// The backing's length is the text's, estimated from its characters (DejaVu Sans: ~0.6 em each).
void LimitLabel(SvgChart& chart, ChartPoint at, const std::string& text, const char* color, bool broken,
                bool vertical = false) {
  // The length is a guess from the byte count: 20 characters at size 11 give 0.62 * 11 * 20 =
  // 136.4 pixels. A vertical label starts at its point and runs up the page; a level one ends at
  // its point and runs left, so the backing is laid out differently for each.
  const double size = 11, length = 0.62 * size * static_cast<double>(text.size()), ascent = 0.8 * size;
  if (vertical)
    chart.Rect({at.x - ascent - 1, at.y - length - 2}, ascent + 4, length + 4, "#ffffff", 0.8);
  else
    chart.Rect({at.x - length - 2, at.y - ascent - 1}, length + 4, ascent + 4, "#ffffff", 0.8);
  chart.Text(at, text,
             {.size = size,
              .color = color,
              .anchor = vertical ? ChartAnchor::Start : ChartAnchor::End,
              .bold = broken,
              .vertical = vertical});
}

// Draws just the time axis and the left axis; the coins panel adds its own right axis for the
// levels.
void PanelFrame(SvgChart& chart, double top, double bottom) {
  chart.Line({kLeft, bottom}, {kRight, bottom}, {.color = kInk});
  chart.Line({kLeft, top}, {kLeft, bottom}, {.color = kInk});
}

}  // namespace

PacingPlot::PacingPlot(std::vector<PlotRun> runs, std::string about)
    : runs_(std::move(runs)), about_(std::move(about)) {
  // Loops over the member, as the parameter of nearly the same name has already been moved from.
  // The longest run sets the axis, so a shorter run's curves stop before the right edge.
  for (const PlotRun& run : runs_) playSeconds_ = std::max(playSeconds_, static_cast<double>(run.log->playSeconds));
}

double PacingPlot::X(double playSeconds) const {
  // The square root spreads out the busy early play. With 86400 seconds on the axis, 21600 is a
  // quarter of the time but has a root of 0.5, so it lands at 800, halfway between 120 and 1480.
  // Times outside the axis are held at its ends.
  return kLeft + (kRight - kLeft) * std::sqrt(std::clamp(playSeconds / playSeconds_, 0.0, 1.0));
}

// Names the runs that break the band, joined by commas; an empty result means that none does, and
// callers use that as their test. Bands are matched between reports by name, so a renamed band
// must be renamed in every report.
std::string PacingPlot::BrokenBy(const std::string& band) const {
  std::string names;
  for (const PlotRun& run : runs_)
    for (const PacingBand& b : run.report->Bands())
      if (b.name == band && !b.holds) names += (names.empty() ? "" : ", ") + run.name;
  return names;
}

SvgChart PacingPlot::Draw() const {
  // The title's height is known once it is set: draw it on a scratch chart to measure it.
  SvgChart scratch(kWidth, kHeight);
  double below = DrawTitle(scratch);
  // The page grows by the same amount as the content moves down, rounded up to whole pixels: 57
  // extra pixels make it 1257 high.
  SvgChart chart(kWidth, kHeight + static_cast<int>(std::ceil(below)));
  DrawTitle(chart);
  // Has to follow the title, which is placed from the top of the page, and come before everything
  // else, which is placed by the fixed rows.
  chart.SetOrigin({0, below});
  // The grid goes first so that curves and bars cover it.
  DrawTimeGrid(chart);
  DrawCoins(chart);
  DrawDeadlines(chart);
  DrawMarks(chart);
  DrawWaits(chart);
  // After the bars, so that the limit lines and their labels stay readable across them.
  DrawWaitCeilings(chart);
  DrawMilestoneGaps(chart);
  DrawLegend(chart);
  return chart;
}

bool PacingPlot::Write(const std::filesystem::path& svgFile, std::string& error) const {
  SvgChart chart = Draw();
  std::ofstream out(svgFile, std::ios::binary);
  out << chart.Svg();
  // One check covers a file that would not open and a write that failed, as a stream stays in its
  // failed state until cleared.
  if (!out.flush()) {
    error = "cannot write " + svgFile.string();
    return false;
  }
  // The SVG must be complete on disk here, because SavePng reads the shapes back from that file.
  // If the PNG then fails, the SVG remains.
  out.close();
  std::filesystem::path pngFile = svgFile;
  pngFile.replace_extension(".png");
  return ChartRaster::SavePng(chart, svgFile, pngFile, error);
}

// --- the title: what was played and each run's verdict

double PacingPlot::DrawTitle(SvgChart& chart) const {
  std::string title = "Pacing of the " + runs_.front().name;
  if (runs_.size() > 1) title += " against the " + runs_.back().name;
  chart.Text({kLeft, 36}, title, {.size = 22, .bold = true});
  double y = 64;
  // The loop steps 22 pixels per run and the body adds 19 for each broken band, so y ends just
  // below the last line, whatever the number of either.
  for (size_t i = 0; i < runs_.size(); ++i, y += 22) {
    const std::vector<PacingBand>& bands = runs_[i].report->Bands();
    size_t failing = std::count_if(bands.begin(), bands.end(), [](const PacingBand& band) { return !band.holds; });
    chart.BeginGroup("verdict", {{"run", std::to_string(i)}, {"holds", failing == 0 ? "true" : "false"}});
    chart.Line({kLeft, y - 5}, {kLeft + 34, y - 5}, {.color = kCoins, .width = 2.5, .dash = Dash(i)});
    std::string verdict = failing == 0 ? "all " + std::to_string(bands.size()) + " pacing bands hold"
                                       : "FAIL, " + std::to_string(failing) + " of " + std::to_string(bands.size()) +
                                             " pacing bands broken:";
    chart.Text({kLeft + 44, y}, runs_[i].name + ": " + verdict,
               {.size = 15, .color = failing == 0 ? kHolds : kBroken, .bold = failing != 0});
    for (const PacingBand& band : bands) {
      if (band.holds) continue;
      y += 19;
      chart.BeginGroup("band broken", {{"band", band.name}});
      chart.Text({kLeft + 60, y}, band.name + ": " + band.found + " (limit " + band.limit + ")",
                 {.size = 13, .color = kBroken});
      chart.EndGroup();
    }
    chart.EndGroup();
  }
  chart.Text({kLeft, y + 2}, about_, {.size = 12, .color = kMuted});
  // The layout below leaves room for two verdict lines; the lines of broken bands push it down.
  return std::max(0.0, y - (64 + 22 * 2));
}

// --- the time axis, shared by the three panels

void PacingPlot::DrawTimeGrid(SvgChart& chart) const {
  double lastX = -1e9;
  for (int64_t tick : kTimeTicks) {
    // Leaves the loop rather than skipping, so kTimeTicks must stay in ascending order.
    if (static_cast<double>(tick) > playSeconds_) break;
    double x = X(static_cast<double>(tick));
    // Drops labels that would crowd the last one kept. On a day-long axis, 0 stands at 120 and one
    // minute at about 156, so that is skipped; two minutes, at about 171, is far enough.
    if (x - lastX < 48) continue;
    lastX = x;
    for (auto [top, bottom] :
         {std::pair{kCoinsTop, kCoinsBottom}, {kWaitsTop, kWaitsBottom}, {kGapsTop, kGapsBottom}}) {
      chart.Line({x, top}, {x, bottom}, {.color = kGrid});
      chart.Line({x, bottom}, {x, bottom + 5}, {.color = kInk});
    }
    chart.Text({x, kGapsBottom + 20}, FormatDuration(tick), {.size = 12, .anchor = ChartAnchor::Middle});
  }
  chart.Text({(kLeft + kRight) / 2, kGapsBottom + 44}, "play time (h:mm:ss, square-root scale)",
             {.size = 13, .anchor = ChartAnchor::Middle});
}

// --- coins on hand, passive income, the trainer level

void PacingPlot::DrawCoins(SvgChart& chart) const {
  // Starting both at 10 gives the scales a real span even for a run that earned next to nothing.
  double high = 10, maxLevel = 10;
  for (const PlotRun& run : runs_) {
    for (const PacingSample& sample : run.log->samples)
      high = std::max({high, Plain(sample.coins), Plain(sample.income)});
    maxLevel = std::max(maxLevel, static_cast<double>(run.log->finalLevel));
  }
  // Rounds up to a whole power of ten: a peak of 2.5M has a logarithm of about 6.4, so the axis
  // runs to 10M.
  int decades = static_cast<int>(std::ceil(std::log10(high)));
  Scale amounts{1, std::pow(10.0, decades), kCoinsBottom, kCoinsTop, true};
  // Picks a power of ten that gives between 2 and 20 steps. For level 37, half is 18.5, so the
  // step is 10 and the axis ends at 40.
  double levelStep = std::pow(10.0, std::floor(std::log10(maxLevel / 2)));
  Scale levels{0, std::ceil(maxLevel / levelStep) * levelStep, kCoinsBottom, kCoinsTop, false};

  // Beyond 12 decades only every third is drawn, one line per factor of a thousand, to keep the
  // labels apart.
  int every = decades > 12 ? 3 : 1;
  for (int d = 0; d <= decades; d += every) {
    double y = amounts.Y(std::pow(10.0, d));
    chart.Line({kLeft, y}, {kRight, y}, {.color = kGrid});
    chart.Text({kLeft - 8, y + 4}, Notation(std::pow(10.0, d)), {.size = 12, .anchor = ChartAnchor::End});
  }
  for (double level = 0; level <= levels.high; level += levelStep)
    chart.Text({kRight + 8, levels.Y(level) + 4}, std::to_string(static_cast<int>(level)),
               {.size = 12, .color = kLevel});
  PanelFrame(chart, kCoinsTop, kCoinsBottom);
  chart.Line({kRight, kCoinsTop}, {kRight, kCoinsBottom}, {.color = kLevel});
  AxisTitle(chart, 40, kCoinsTop, kCoinsBottom, "coins on hand, coins per second (log scale)");
  AxisTitle(chart, kRight + 62, kCoinsTop, kCoinsBottom, "trainer level", kLevel);

  for (size_t i = 0; i < runs_.size(); ++i) {
    const PacingLog& log = *runs_[i].log;
    // The level curve is given its own start, level 1 at time zero, since the log's list holds
    // only level-ups.
    std::vector<ChartPoint> coins, income, level{{X(0), levels.Y(1)}};
    for (const PacingSample& sample : log.samples) {
      double x = X(static_cast<double>(sample.playSeconds));
      coins.push_back({x, amounts.Y(Plain(sample.coins))});
      income.push_back({x, amounts.Y(Plain(sample.income))});
    }
    for (const LevelReached& reached : log.levels)
      level.push_back({X(static_cast<double>(reached.playSeconds)), levels.Y(reached.level)});
    // Carries the curve on to the end of the run, past the last level-up.
    level.push_back({X(static_cast<double>(log.playSeconds)), levels.Y(log.finalLevel)});
    chart.BeginGroup("run", {{"run", std::to_string(i)}, {"name", runs_[i].name}});
    chart.Polyline(level, {.color = kLevel, .width = 2, .dash = Dash(i)});
    chart.Polyline(coins, {.color = kCoins, .width = 1.5, .dash = Dash(i)});
    chart.Polyline(income, {.color = kIncome, .width = 2.5, .dash = Dash(i)});
    chart.EndGroup();
  }
}

// Bands that set a time of play by which something happens: a vertical limit across the coins.
void PacingPlot::DrawDeadlines(SvgChart& chart) const {
  for (const PacingBand& band : runs_.back().report->Bands()) {
    if (band.drawn.kind != PacingLimitKind::PlayDeadline) continue;
    // The limit is the last run's, but the line turns red when any run misses it.
    std::string brokenBy = BrokenBy(band.name);
    const char* color = brokenBy.empty() ? kLimit : kBroken;
    double x = X(band.drawn.value);
    chart.BeginGroup("limit", {{"band", band.name}, {"holds", brokenBy.empty() ? "true" : "false"}});
    chart.Line({x, kCoinsTop}, {x, kCoinsBottom}, {.color = color, .width = 1.5, .dash = "4 3"});
    std::string text = band.name + " " + band.limit + (brokenBy.empty() ? "" : ": FAIL");
    LimitLabel(chart, {x - 4, kCoinsBottom - 6}, text, color, !brokenBy.empty(), true);
    chart.EndGroup();
  }
}

// --- the marks: every row of the pacing table, labelled above the coins

void PacingPlot::DrawMarks(SvgChart& chart) const {
  for (size_t i = 0; i < runs_.size(); ++i) {
    const std::vector<PacingEvent>& events = runs_[i].log->events;
    std::vector<double> at;
    for (const PacingEvent& event : events) at.push_back(X(static_cast<double>(event.playSeconds)));
    // Only the first run's marks are labelled; a second run's stand in a row below, unlabelled.
    std::vector<double> labels = SpreadLabels(at, kLeft, kWidth - 16);
    // The index e is shared by the events, their true places and their spread labels, so the three
    // lists must stay the same length and order.
    double row = kMarksRow + 11 * static_cast<double>(i);
    for (size_t e = 0; e < events.size(); ++e) {
      const PacingEvent& event = events[e];
      MarkStyle style = StyleOf(event.kind);
      chart.BeginGroup("mark", {{"run", std::to_string(i)},
                                {"kind", style.kind},
                                {"play-seconds", std::to_string(event.playSeconds)},
                                {"label", event.label}});
      if (i == 0) {
        chart.Line({at[e], kCoinsTop}, {at[e], kCoinsBottom}, {.color = style.color, .width = 0.6, .opacity = 0.35});
        // A slanted leader ties the symbol at the true time to its label, which may have been
        // moved aside.
        chart.Line({at[e], row - 5}, {labels[e], kStripBottom - 2}, {.color = kMuted, .width = 0.6});
        // Vertical letters stand to the left of their point, so 4 pixels to the right sets them
        // over the end of the leader.
        chart.Text({labels[e] + 4, kStripBottom - 4}, ShortLabel(event), {.size = 11, .vertical = true});
      }
      chart.Marker({at[e], row}, style.shape, 8, style.color);
      chart.EndGroup();
    }
  }
  chart.Text({kLeft - 8, kMarksRow + 4}, "marks", {.size = 11, .color = kMuted, .anchor = ChartAnchor::End});
}

// --- every wait between two actions, as a bar as long and as tall as the wait

void PacingPlot::DrawWaits(SvgChart& chart) const {
  Scale waits = WaitScale(runs_);
  for (int64_t tick : kWaitTicks) {
    if (static_cast<double>(tick) > waits.high) break;
    double y = waits.Y(static_cast<double>(tick));
    chart.Line({kLeft, y}, {kRight, y}, {.color = kGrid});
    chart.Text({kLeft - 8, y + 4}, FormatDuration(tick), {.size = 12, .anchor = ChartAnchor::End});
  }
  PanelFrame(chart, kWaitsTop, kWaitsBottom);
  AxisTitle(chart, 40, kWaitsTop, kWaitsBottom, "wait (m:ss, log scale)");

  for (size_t i = 0; i < runs_.size(); ++i) {
    chart.BeginGroup("waits", {{"run", std::to_string(i)}});
    for (const IdleStretch& stretch : runs_[i].log->idle) {
      bool over = false;
      // A bar is judged by its own run's bands, unlike the ceiling lines, which come from the last
      // run. The kind is tested first, so the band's own test of which waits it covers is asked of
      // ceilings alone. A wait exactly as long as the limit is not over it.
      for (const PacingBand& band : runs_[i].report->Bands())
        over = over || (band.drawn.kind == PacingLimitKind::WaitCeiling && band.drawn.waits(stretch) &&
                        static_cast<double>(stretch.seconds) > band.drawn.value);
      double x0 = X(static_cast<double>(stretch.startPlaySeconds));
      // Both ends go through X, as the same wait is narrower late in play than early; the bar
      // below is kept at least one pixel wide so that short late waits still show.
      double x1 = X(static_cast<double>(stretch.startPlaySeconds + stretch.seconds));
      double y = waits.Y(static_cast<double>(stretch.seconds));
      const char* color = over ? kBroken : i == 0 ? kWait : kSecondWait;
      if (over)
        chart.BeginGroup("wait over-limit", {{"play-seconds", std::to_string(stretch.startPlaySeconds)},
                                             {"seconds", std::to_string(stretch.seconds)}});
      // The first run's bars are filled and a later run's only outlined, so that both can be seen
      // where they overlap.
      if (i == 0)
        chart.Rect({x0, y}, std::max(1.0, x1 - x0), kWaitsBottom - y, color, over ? 0.9 : 0.6);
      else
        chart.Rect({x0, y}, std::max(1.0, x1 - x0), kWaitsBottom - y, "none", 1, {.color = color, .width = 1});
      if (over) chart.EndGroup();
    }
    chart.EndGroup();
  }
}

void PacingPlot::DrawWaitCeilings(SvgChart& chart) const {
  Scale waits = WaitScale(runs_);
  for (const PacingBand& band : runs_.back().report->Bands()) {
    if (band.drawn.kind != PacingLimitKind::WaitCeiling) continue;
    // The stretch of play the ceiling holds for: from the first wait it covers to the last.
    double from = playSeconds_, to = 0;
    for (const IdleStretch& stretch : runs_.back().log->idle) {
      if (!band.drawn.waits(stretch)) continue;
      from = std::min(from, static_cast<double>(stretch.startPlaySeconds));
      to = std::max(to, static_cast<double>(stretch.startPlaySeconds + stretch.seconds));
    }
    if (to <= from) continue;
    std::string brokenBy = BrokenBy(band.name);
    const char* color = brokenBy.empty() ? kLimit : kBroken;
    double y = waits.Y(band.drawn.value);
    chart.BeginGroup("limit", {{"band", band.name}, {"holds", brokenBy.empty() ? "true" : "false"}});
    chart.Line({X(from), y}, {X(to), y}, {.color = color, .width = 2, .dash = "6 3"});
    std::string text = band.name + " " + band.limit + (brokenBy.empty() ? "" : ": FAIL, " + brokenBy);
    LimitLabel(chart, {X(to) - 4, y - 5}, text, color, !brokenBy.empty());
    chart.EndGroup();
  }
}

// --- each muscle milestone's gap against the gap before it

void PacingPlot::DrawMilestoneGaps(SvgChart& chart) const {
  // Stays null when the report has no such band: the limit line is then left out and no mark turns
  // red. Should there be several, the last one is used.
  const PacingBand* band = nullptr;
  for (const PacingBand& b : runs_.back().report->Bands())
    if (b.drawn.kind == PacingLimitKind::GapGrowth) band = &b;
  // Leaves room above the limit for its label: a limit of 2.5 asks for 3.75, and rounding up makes
  // the axis end at 4x. Larger ratios raise it further, with a tenth to spare.
  double limit = band ? band->drawn.value : 0, high = std::max(3.0, limit * 1.5);
  std::vector<std::vector<int64_t>> at(runs_.size());
  std::vector<std::vector<double>> ratios(runs_.size());
  for (size_t i = 0; i < runs_.size(); ++i) {
    ratios[i] = MilestoneGapRatios(*runs_[i].log, at[i]);
    for (double ratio : ratios[i]) high = std::max(high, ratio * 1.1);
  }
  Scale scale{0, std::ceil(high), kGapsBottom, kGapsTop, false};
  for (double tick = 0; tick <= scale.high; tick += 1)
    chart.Text({kLeft - 8, scale.Y(tick) + 4}, std::to_string(static_cast<int>(tick)) + "x",
               {.size = 12, .anchor = ChartAnchor::End});
  PanelFrame(chart, kGapsTop, kGapsBottom);
  AxisTitle(chart, 40, kGapsTop - 10, kGapsBottom + 10, "milestone gap ratio");
  if (band) {
    std::string brokenBy = BrokenBy(band->name);
    const char* color = brokenBy.empty() ? kLimit : kBroken;
    chart.BeginGroup("limit", {{"band", band->name}, {"holds", brokenBy.empty() ? "true" : "false"}});
    chart.Line({kLeft, scale.Y(limit)}, {kRight, scale.Y(limit)}, {.color = color, .width = 2, .dash = "6 3"});
    LimitLabel(chart, {kRight - 4, scale.Y(limit) - 5},
               band->name + " " + band->limit + (brokenBy.empty() ? "" : ": FAIL"), color, !brokenBy.empty());
    chart.EndGroup();
  }
  // The colours repeat those of the milestone marks above, where StyleOf holds the same brown, so
  // change both together.
  for (size_t i = 0; i < runs_.size(); ++i)
    for (size_t m = 0; m < ratios[i].size(); ++m)
      chart.Marker({X(static_cast<double>(at[i][m])), scale.Y(ratios[i][m])},
                   i == 0 ? ChartMarker::Diamond : ChartMarker::Circle, 9,
                   band && ratios[i][m] > limit ? kBroken
                   : i == 0                     ? "#8c564b"
                                                : kSecondWait);
}

// --- the legend, in two rows under the time axis

void PacingPlot::DrawLegend(SvgChart& chart) const {
  // The helpers below share x and y by reference: each draws at the current place and calls next
  // last, to move on to where the following entry begins.
  double x = kLeft, y = kLegendTop;
  auto next = [&](double width) {
    x += width;
    // Wraps once the next entry would start past 1330, which leaves it at least 150 pixels before
    // the panels' right edge.
    if (x > kRight - 150) x = kLeft, y += 24;
  };
  auto line = [&](const char* color, const char* dash, const std::string& text) {
    chart.Line({x, y - 4}, {x + 28, y - 4}, {.color = color, .width = 2.5, .dash = dash});
    chart.Text({x + 34, y}, text, {.size = 12});
    // The width is estimated at 6.8 pixels a character: "coins on hand" has 13, so it takes 44 +
    // 88.4 = 132.4 pixels. A longer text needs no other change.
    next(44 + 6.8 * static_cast<double>(text.size()));
  };
  auto mark = [&](PacingEventKind kind, const std::string& text) {
    MarkStyle style = StyleOf(kind);
    chart.Marker({x + 6, y - 4}, style.shape, 9, style.color);
    chart.Text({x + 16, y}, text, {.size = 12});
    next(26 + 6.8 * static_cast<double>(text.size()));
  };
  auto box = [&](const char* color, const std::string& text) {
    chart.Rect({x, y - 11}, 18, 11, color, 0.7);
    chart.Text({x + 24, y}, text, {.size = 12});
    next(34 + 6.8 * static_cast<double>(text.size()));
  };
  chart.BeginGroup("legend");
  line(kCoins, "", "coins on hand");
  line(kIncome, "", "passive coins per second");
  line(kLevel, "", "trainer level");
  box(kWait, "a wait between two actions");
  box(kBroken, "a wait over its limit");
  line(kLimit, "6 3", "pacing band (limit)");
  line(kBroken, "6 3", "broken band");
  mark(PacingEventKind::Level, "level mark");
  mark(PacingEventKind::Unlock, "function unlock");
  mark(PacingEventKind::Stage, "stage change");
  mark(PacingEventKind::Milestone, "muscle milestone");
  mark(PacingEventKind::Return, "offline return (what it paid)");
  // A single run is already named in the title, so the solid and dashed samples appear only when
  // there are runs to tell apart.
  if (runs_.size() > 1) {
    line(kInk, "", runs_.front().name);
    line(kInk, Dash(1), runs_.back().name + " (waits outlined)");
  }
  chart.EndGroup();
}

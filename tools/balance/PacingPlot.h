// PacingPlot: the pacing of one play-through (or two, overlaid) as a picture for designers.
// Over play time (square-root scale, so the first minutes get room): coins on hand and passive
// income (log scale) with the trainer level; every wait between two actions of the player as a
// bar; muscle milestones, stage changes, function unlocks, level marks and offline returns (with
// what they paid) marked; the check's bands drawn as limits, red where a run breaks one; and
// the check's verdict of each run in the title. The first run is drawn solid, a second dashed.
// Written as SVG and, beside it, as PNG. Drawing needs the game's tables loaded (the amounts
// are labelled in the game's big-number notation), so it runs while the engine is up.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "PacingLog.h"
#include "PacingReport.h"
#include "SvgChart.h"

struct PlotRun {
  std::string name;  // "shipped tables", "shipped tables with coin_add_cost_multi=1.2"
  const PacingLog* log = nullptr;
  const PacingReport* report = nullptr;
};

class PacingPlot {
 public:
  // `about`: one line on what was played (play time, taps, sessions). One or two runs.
  PacingPlot(std::vector<PlotRun> runs, std::string about);

  SvgChart Draw() const;
  // The SVG at `svgFile` and the PNG beside it (same name, .png); false with the reason.
  bool Write(const std::filesystem::path& svgFile, std::string& error) const;

 private:
  // --- the parts of the picture, top to bottom
  // The pixels the title needs below the room the layout leaves it.
  double DrawTitle(SvgChart& chart) const;
  void DrawTimeGrid(SvgChart& chart) const;
  void DrawMarks(SvgChart& chart) const;
  void DrawCoins(SvgChart& chart) const;
  void DrawDeadlines(SvgChart& chart) const;
  void DrawWaits(SvgChart& chart) const;
  void DrawWaitCeilings(SvgChart& chart) const;
  void DrawMilestoneGaps(SvgChart& chart) const;
  void DrawLegend(SvgChart& chart) const;

  // Pixels across for a play time.
  double X(double playSeconds) const;
  // The runs that break a band of this name, by name ("" when all hold it).
  std::string BrokenBy(const std::string& band) const;

  std::vector<PlotRun> runs_;
  std::string about_;
  double playSeconds_ = 1;
};

// The pacing plot on real runs of the simulator: the shipped tables' run is marked row for row
// as the pacing table reports it; a spoiled table shows its verdict and the broken bands; the
// PNG holds the text the SVG rasteriser leaves out.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "BalanceSimulator.h"
#include "ChartRaster.h"
#include "PacingPlot.h"
#include "config/AutoCsvReaderManager.h"
#include "platform/render/PixelImage.h"
#include "support/EngineFixture.h"
#include "ui/Singleton.h"

namespace {

constexpr const char* kBroken = "#d62728";

size_t Count(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

bool HasRed(const render::PixelImage& image, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) {
      engine::Color c = image.ColorAt(x, y);
      if (c.r > 0.6f && c.g < 0.4f && c.b < 0.4f) return true;
    }
  return false;
}

class PacingPlotTest : public ::testing::Test {
 protected:
  PacingPlotTest() { SingletonRegistry::DestroyAll(); }
  ~PacingPlotTest() override {
    harness.engine.reset();
    SingletonRegistry::DestroyAll();
  }

  PacingLog Play(int64_t playSeconds) {
    BalanceSettings settings;
    settings.playSeconds = playSeconds;
    return BalanceSimulator(*harness.engine, *harness.clock, settings).Run();
  }

  testsupport::EngineHarness harness;
};

TEST_F(PacingPlotTest, TheShippedTablesRunIsMarkedAsTheTableReportsIt) {
  PacingLog log = Play(BalanceSettings().playSeconds);
  PacingReport report(log);
  std::ostringstream table;
  report.PrintTable(table);
  std::string svg = PacingPlot({{"shipped tables", &log, &report}}, "first day").Draw().Svg();

  ASSERT_FALSE(log.events.empty());
  EXPECT_EQ(Count(svg, "<g class=\"mark\" data-run=\"0\""), log.events.size());
  for (const PacingEvent& event : log.events) {
    ASSERT_NE(table.str().find(event.label), std::string::npos) << event.label;
    EXPECT_NE(
        svg.find("data-play-seconds=\"" + std::to_string(event.playSeconds) + "\" data-label=\"" + event.label + "\""),
        std::string::npos)
        << event.label;
  }
  EXPECT_GE(Count(svg, "data-kind=\"return\""), 1u);
  EXPECT_NE(svg.find("<g class=\"verdict\" data-run=\"0\" data-holds=\"true\""), std::string::npos);
  EXPECT_EQ(Count(svg, "data-holds=\"false\""), 0u);
  EXPECT_EQ(Count(svg, "<g class=\"wait over-limit\""), 0u);
}

TEST_F(PacingPlotTest, ASpoiledTableShowsItsVerdictAndTheBandsItBreaks) {
  AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative().coin_add_cost_multi = 1.2f;
  PacingLog log = Play(30 * 60);
  PacingReport report(log);
  ASSERT_FALSE(report.AllBandsHold());
  std::string svg = PacingPlot({{"spoiled", &log, &report}}, "30 minutes").Draw().Svg();

  EXPECT_NE(svg.find("<g class=\"verdict\" data-run=\"0\" data-holds=\"false\""), std::string::npos);
  EXPECT_NE(svg.find("FAIL"), std::string::npos);
  for (const PacingBand& band : report.Bands()) {
    if (band.holds) continue;
    EXPECT_NE(svg.find("<g class=\"band broken\" data-band=\"" + band.name + "\""), std::string::npos) << band.name;
    if (band.drawn.kind != PacingLimitKind::None) {
      EXPECT_NE(svg.find("<g class=\"limit\" data-band=\"" + band.name + "\" data-holds=\"false\""), std::string::npos)
          << band.name;
    }
  }
  // The wait that breaks the first half hour's limit stands out as a red bar.
  EXPECT_GE(Count(svg, "<g class=\"wait over-limit\""), 1u);
}

TEST_F(PacingPlotTest, WriteLeavesTheSvgAndAPngWithItsTextBeside) {
  AutoCsvReaderManager::Instance().BaseConfigCSVAutoModelNative().coin_add_cost_multi = 1.2f;
  PacingLog log = Play(30 * 60);
  PacingReport report(log);
  PacingPlot plot({{"spoiled", &log, &report}}, "30 minutes");
  testsupport::TempDir folder;
  std::string error;
  ASSERT_TRUE(plot.Write(folder.path() / "pacing.svg", error)) << error;

  std::ifstream svg(folder.path() / "pacing.svg");
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(svg), {}).find("</svg>"), std::string::npos);
  std::optional<render::PixelImage> png = render::PixelImage::Load(folder.path() / "pacing.png");
  ASSERT_TRUE(png);
  SvgChart chart = plot.Draw();
  EXPECT_EQ(png->Width(), chart.Width());
  EXPECT_EQ(png->Height(), chart.Height());
  // The verdict is text only: red in its line means the PNG has the text the SVG has.
  EXPECT_TRUE(HasRed(*png, 160, 48, 700, 70));
}

TEST(ChartRasterTest, AVerticalTextStandsUpright) {
  SvgChart chart(200, 300);
  chart.Text({100, 280}, "Vertical text", {.size = 30, .color = kBroken, .vertical = true});
  testsupport::TempDir folder;
  std::ofstream(folder.path() / "text.svg") << chart.Svg();
  std::string error;
  ASSERT_TRUE(ChartRaster::SavePng(chart, folder.path() / "text.svg", folder.path() / "text.png", error)) << error;
  std::optional<render::PixelImage> png = render::PixelImage::Load(folder.path() / "text.png");
  ASSERT_TRUE(png);
  // Turned a quarter left from its point: above it and narrow, and the gap between the two
  // words is a band of empty rows (a text merely squeezed into the box would have it as a column).
  EXPECT_FALSE(HasRed(*png, 120, 0, 200, 300));
  EXPECT_FALSE(HasRed(*png, 0, 0, 60, 300));
  std::vector<int> rows;
  for (int y = 0; y < 300; ++y)
    if (HasRed(*png, 60, y, 120, y + 1)) rows.push_back(y);
  ASSERT_FALSE(rows.empty());
  EXPECT_GT(rows.back() - rows.front(), 150) << "as tall as the text is long";
  EXPECT_LE(rows.back(), 281);
  EXPECT_NE(static_cast<int>(rows.size()), rows.back() - rows.front() + 1) << "no gap between the words";
}

}  // namespace

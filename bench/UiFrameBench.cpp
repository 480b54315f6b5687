// What a UI frame costs on the software renderer: 200 sprites (simple, sliced, filled) and 40
// labels under 8 panels, at the default 540 × 960 window and at 1080 × 1920, drawn by the
// toolkit (engine frame, draw-list walk, widgets drawing themselves through the caches) against
// the raw floor measured in the same run: the same picture from the very same sprite rasters and
// label textures, blitted with nothing in between (no walk, no layout, no cache lookups), sliced
// sprites in their nine pieces. A second, lower floor blits each sliced sprite as one raster of
// the size shown (corners stretched: not the same picture), the bound that pre-composed sliced
// sprites could reach. Prints the frame times and the ratio to the floor (goal: within 1.25×),
// the toolkit's own update time (goal: at most 1 ms) and the text cache's hit rate on a steady
// screen (goal: above 99 %). Headless: offscreen video, no GL stack behind the framebuffer.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/Button.h"
#include "platform/gui/DrawList.h"
#include "platform/gui/Label.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Root.h"
#include "platform/gui/Sprite.h"
#include "platform/render/Atlas.h"
#include "platform/render/Canvas.h"
#include "platform/render/TextLayout.h"

namespace {

constexpr int kSprites = 200;
constexpr int kLabels = 40;
constexpr int kPanels = 8;
constexpr int kWarmUpFrames = 5;
constexpr engine::Color kBackground{0.11f, 0.13f, 0.18f, 1};

constexpr double kGoalRatio = 1.25;
constexpr double kGoalUpdateMs = 1.0;
constexpr double kGoalHitRate = 0.99;

// "S12": built by appending, since GCC 12 warns falsely (-Wrestrict) on "S" + std::to_string(12).
std::string Numbered(const char* prefix, int number) { return std::string(prefix).append(std::to_string(number)); }

double Median(std::vector<double> samples) {
  if (samples.empty()) return 0;
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2), samples.end());
  return samples[samples.size() / 2];
}

template <class Call>
double TimedMs(Call call) {
  auto start = std::chrono::steady_clock::now();
  call();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// One offscreen software renderer and an engine with the benchmark's screen on it.
class World {
 public:
  World(int width, int height) {
    window_ = SDL_CreateWindow("UiFrameBench", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    renderer_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE) : nullptr;
    if (!renderer_) {
      std::fprintf(stderr, "UiFrameBench: no software renderer: %s\n", SDL_GetError());
      std::exit(1);
    }
    canvas_ = std::make_unique<render::Canvas>(renderer_);
    engine_ = std::make_unique<bench::BenchEngine>("ui", clock_);
    BuildScreen();
    for (int i = 0; i < kWarmUpFrames; ++i) ToolkitFrame();
  }
  ~World() {
    engine_.reset();
    canvas_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
  }

  render::Canvas& Canvas() { return *canvas_; }

  // The engine's frame (the toolkit's components update), then the UI drawn and rasterised.
  void ToolkitFrame() {
    Update();
    canvas_->BeginFrame(kBackground);
    gui::Root::DrawAll(*canvas_);
    SDL_RenderFlush(renderer_);
  }
  // What the toolkit does per frame besides putting pixels down: the components' hooks and the
  // walk that orders the panels, widgets and colliders.
  void Update() {
    clock_->Advance(1.0 / 60);
    engine_->Engine().RunFrame();
    walk_.Build(true);
  }
  // The recorded blits, with nothing in between.
  void FloorFrame() {
    SDL_SetRenderDrawColor(renderer_, 28, 33, 46, 255);
    SDL_RenderClear(renderer_);
    for (const Blit& blit : floor_) canvas_->DrawTexture(blit.texture, blit.source, blit.target, blit.tint);
    SDL_RenderFlush(renderer_);
  }
  // Built from what the toolkit draws, once its caches hold every texture. Sliced sprites are
  // nine pieces of one raster at their own size, the middle ones stretched (the same picture),
  // or one raster at the size shown.
  void RecordFloor(bool slicedInPieces);
  size_t FloorBlits() const { return floor_.size(); }

 private:
  struct Blit {
    render::TextureView texture;
    render::RectF source;
    render::RectF target;
    engine::Color tint;
  };
  void BuildScreen();
  void RecordSprite(const gui::Sprite& sprite, const gui::Affine2D& toPixels, engine::Color tint, bool inPieces);
  void RecordPieces(const render::AtlasSprite& art, const gui::Rect& r, const gui::Affine2D& toPixels,
                    engine::Color tint);
  void RecordLabel(const gui::Label& label, const gui::Affine2D& toPixels, engine::Color tint);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<render::Canvas> canvas_;
  std::shared_ptr<engine::ManualClock> clock_ = std::make_shared<engine::ManualClock>();
  std::unique_ptr<bench::BenchEngine> engine_;
  gui::DrawList walk_;
  std::vector<Blit> floor_;
};

// A shop-like screen: 8 panels of rows, each with 25 sprites (coins, stars, sliced cards and
// buttons, filled bars; a few with buttons on them) and 5 labels; one panel clips its rows.
void World::BuildScreen() {
  engine::GameObject* root = engine::GameObject::Create("UIRoot");
  root->AddComponent<gui::Root>();
  struct Kind {
    const char* sprite;
    gui::SpriteType type;
    engine::Vec2 size;
  };
  const Kind kinds[] = {{"Card", gui::SpriteType::Sliced, {200, 180}},
                        {"Coin", gui::SpriteType::Simple, {90, 90}},
                        {"Button", gui::SpriteType::Sliced, {180, 90}},
                        {"BarFill", gui::SpriteType::Filled, {180, 30}},
                        {"Star", gui::SpriteType::Simple, {80, 80}}};
  const char* texts[] = {"Trainer Lv 12", "+1,250 coins", "Strength [3CC864]+12[-]", "Buy", "毎日トレーニング"};
  int sprite = 0, label = 0;
  for (int p = 0; p < kPanels; ++p) {
    engine::GameObject* band = engine::GameObject::Create(Numbered("Panel", p), root);
    band->SetLocalPosition({0, 840 - 240.0f * static_cast<float>(p), 0});
    auto* panel = band->AddComponent<gui::Panel>();
    panel->SetDepth(p);
    if (p == 3) {
      // Clipped, though to a region that holds the whole band: the floor draws the same pixels.
      panel->SetClipping(gui::Clipping::Clip);
      panel->SetBaseClipRegion({0, -20}, {1080, 400});
    }
    for (int i = 0; i < kSprites / kPanels; ++i, ++sprite) {
      const Kind& kind = kinds[i % 5];
      engine::GameObject* object = engine::GameObject::Create(Numbered("S", sprite), band);
      object->SetLocalPosition({-450 + 225.0f * static_cast<float>(i % 5), 60 - 40.0f * static_cast<float>(i / 5), 0});
      auto* s = object->AddComponent<gui::Sprite>();
      s->SetAtlas("Gallery");
      s->SetSpriteName(kind.sprite);
      s->SetType(kind.type);
      s->SetFillAmount(0.6f);
      s->SetDimensions(static_cast<int>(kind.size.x), static_cast<int>(kind.size.y));
      s->SetDepth(i);
      if (kind.sprite == std::string("Button")) {
        object->AddComponent<gui::BoxCollider>();
        object->AddComponent<gui::Button>();
      }
    }
    for (int i = 0; i < kLabels / kPanels; ++i, ++label) {
      engine::GameObject* object = engine::GameObject::Create(Numbered("L", label), band);
      object->SetLocalPosition({-450 + 225.0f * static_cast<float>(i), -70, 0});
      auto* l = object->AddComponent<gui::Label>();
      l->SetDimensions(210, 50);
      l->SetFontSize(34);
      l->SetDepth(100 + i);
      l->SetText(std::string(texts[i]) + " " + std::to_string(label));
    }
  }
}

void World::RecordFloor(bool slicedInPieces) {
  floor_.clear();
  gui::DrawList list;
  list.Build(false);
  for (const gui::DrawList::Layer* layer : list.Layers())
    for (const gui::DrawList::Item& item : layer->items) {
      engine::Color tint = item.widget->color();
      tint.a = item.alpha;
      if (auto* sprite = dynamic_cast<const gui::Sprite*>(item.widget))
        RecordSprite(*sprite, item.toPixels, tint, slicedInPieces);
      if (auto* label = dynamic_cast<const gui::Label*>(item.widget)) RecordLabel(*label, item.toPixels, tint);
    }
}

void World::RecordSprite(const gui::Sprite& sprite, const gui::Affine2D& toPixels, engine::Color tint, bool inPieces) {
  const render::AtlasSprite* art = sprite.GetAtlasSprite();
  if (!art) return;
  gui::Rect r = sprite.localRect();
  if (inPieces && sprite.type() == gui::SpriteType::Sliced && !art->border.IsEmpty())
    return RecordPieces(*art, r, toPixels, tint);
  if (sprite.type() == gui::SpriteType::Filled) r.xMax = r.xMin + r.Width() * sprite.fillAmount();
  engine::Vec2 a = toPixels.Apply({r.xMin, r.yMax}), b = toPixels.Apply({r.xMax, r.yMin});
  render::RectF target{a.x, a.y, b.x - a.x, b.y - a.y};
  // A hand-written screen keeps each sprite pre-rasterised at the size it shows.
  int width = std::max(1, static_cast<int>(std::lround(target.width)));
  int height = std::max(1, static_cast<int>(std::lround(target.height)));
  render::TextureView texture = canvas_->SpriteTexture(*art, width, height, render::RasterMatch::Exact);
  floor_.push_back(
      {texture, {0, 0, static_cast<float>(texture.width), static_cast<float>(texture.height)}, target, tint});
}

void World::RecordPieces(const render::AtlasSprite& art, const gui::Rect& r, const gui::Affine2D& toPixels,
                         engine::Color tint) {
  float sx = toPixels.ScaleX(), sy = toPixels.ScaleY();
  render::TextureView texture =
      canvas_->SpriteTexture(art, static_cast<int>(std::lround(art.size.x * sx)),
                             static_cast<int>(std::lround(art.size.y * sy)), render::RasterMatch::Exact);
  const render::SpriteBorder& b = art.border;
  float xs[4] = {r.xMin, r.xMin + b.left, r.xMax - b.right, r.xMax};
  float ys[4] = {r.yMax, r.yMax - b.top, r.yMin + b.bottom, r.yMin};  // top down
  float tw = static_cast<float>(texture.width), th = static_cast<float>(texture.height);
  float us[4] = {0, b.left / art.size.x * tw, tw - b.right / art.size.x * tw, tw};
  float vs[4] = {0, b.top / art.size.y * th, th - b.bottom / art.size.y * th, th};
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < 3; ++column) {
      engine::Vec2 a = toPixels.Apply({xs[column], ys[row]}), c = toPixels.Apply({xs[column + 1], ys[row + 1]});
      render::RectF target{a.x, a.y, c.x - a.x, c.y - a.y};
      render::RectF source{us[column], vs[row], us[column + 1] - us[column], vs[row + 1] - vs[row]};
      if (!target.IsEmpty() && !source.IsEmpty()) floor_.push_back({texture, source, target, tint});
    }
}

void World::RecordLabel(const gui::Label& label, const gui::Affine2D& toPixels, engine::Color tint) {
  const render::TextLayout& text = label.layout();
  int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.FontSize()) * toPixels.ScaleY()));
  gui::Rect r = label.localRect();
  for (size_t line = 0; line < text.Lines().size(); ++line)
    for (const render::TextRun& run : text.Lines()[line].runs) {
      render::TextureView texture = canvas_->TextTexture(run.text, label.font(), pixelSize);
      engine::Vec2 at = toPixels.Apply({r.xMin + run.x, r.yMax - static_cast<float>(line) * text.LinePitch()});
      render::RectF target{std::round(at.x), std::round(at.y), static_cast<float>(texture.width),
                           static_cast<float>(texture.height)};
      floor_.push_back({texture, {0, 0, target.width, target.height}, target, tint});
    }
}

// The figures of this run, for the closing lines.
struct Figures {
  double toolkitMs = 0;
  double floorMs = 0;        // one blit per sprite
  double piecesFloorMs = 0;  // the same picture: sliced sprites in nine pieces
};
Figures small, large;
double updateMs = 0;
double textHitRate = -1;

Figures& FiguresFor(int width) { return width == 540 ? small : large; }

void BM_ToolkitFrame(benchmark::State& state) {
  int width = static_cast<int>(state.range(0)), height = width * 16 / 9;
  World world(width, height);
  render::CacheStats before = world.Canvas().TextCacheStats();
  std::vector<double> samples;
  for (auto _ : state) {
    double ms = TimedMs([&] { world.ToolkitFrame(); });
    state.SetIterationTime(ms / 1e3);
    samples.push_back(ms);
  }
  render::CacheStats after = world.Canvas().TextCacheStats();
  double hits = static_cast<double>(after.hits - before.hits),
         misses = static_cast<double>(after.misses - before.misses);
  double rate = hits + misses > 0 ? hits / (hits + misses) : 1;
  textHitRate = textHitRate < 0 ? rate : std::min(textHitRate, rate);
  FiguresFor(width).toolkitMs = Median(samples);
  state.counters["p50_ms"] = Median(samples);
  state.counters["text_hit_rate"] = rate;
}

void BM_RawFloor(benchmark::State& state) {
  int width = static_cast<int>(state.range(0)), height = width * 16 / 9;
  bool inPieces = state.range(1) != 0;
  World world(width, height);
  world.RecordFloor(inPieces);
  std::vector<double> samples;
  for (auto _ : state) {
    double ms = TimedMs([&] { world.FloorFrame(); });
    state.SetIterationTime(ms / 1e3);
    samples.push_back(ms);
  }
  (inPieces ? FiguresFor(width).piecesFloorMs : FiguresFor(width).floorMs) = Median(samples);
  state.counters["p50_ms"] = Median(samples);
  state.counters["blits"] = static_cast<double>(world.FloorBlits());
}

void BM_ToolkitUpdate(benchmark::State& state) {
  World world(540, 960);
  std::vector<double> samples;
  for (auto _ : state) {
    double ms = TimedMs([&] { world.Update(); });
    state.SetIterationTime(ms / 1e3);
    samples.push_back(ms);
  }
  updateMs = Median(samples);
  state.counters["p50_ms"] = updateMs;
}

BENCHMARK(BM_ToolkitFrame)->Arg(540)->Arg(1080)->UseManualTime()->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawFloor)
    ->ArgsProduct({{540, 1080}, {0, 1}})
    ->ArgNames({"", "sliced_in_pieces"})
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ToolkitUpdate)->UseManualTime()->Iterations(1000)->Unit(benchmark::kMicrosecond);

const char* Verdict(bool met) { return met ? "met" : "MISSED"; }

void PrintFrame(const char* size, const Figures& f, double earlierFloorMs) {
  if (f.toolkitMs <= 0 || f.piecesFloorMs <= 0) return;
  double ratio = f.toolkitMs / f.piecesFloorMs;
  std::printf(
      "UiFrame %s: toolkit %.2f ms vs raw floor %.2f ms: %.2fx (goal <= %.2fx: %s; floor measured "
      "earlier on this kind of machine: %.1f ms)\n",
      size, f.toolkitMs, f.piecesFloorMs, ratio, kGoalRatio, Verdict(ratio <= kGoalRatio), earlierFloorMs);
  if (f.floorMs > 0)
    std::printf("UiFrame %s: toolkit vs one blit per sprite (sliced ones pre-composed at their size), %.2f ms: %.2fx\n",
                size, f.floorMs, f.toolkitMs / f.floorMs);
}

}  // namespace

int main(int argc, char** argv) {
  // Before SDL starts: offscreen video, and no GL stack behind the software framebuffer.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "UiFrameBench: cannot start video: %s\n", SDL_GetError());
    return 1;
  }
  std::printf("UiFrame: %d sprites and %d labels under %d panels, software renderer, offscreen\n", kSprites, kLabels,
              kPanels);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  PrintFrame("540x960", small, 3.2);
  PrintFrame("1080x1920", large, 11.6);
  if (updateMs > 0)
    std::printf("UiFrame toolkit update (hooks and draw-list walk): %.3f ms (goal <= %.1f ms: %s)\n", updateMs,
                kGoalUpdateMs, Verdict(updateMs <= kGoalUpdateMs));
  if (textHitRate >= 0)
    std::printf("UiFrame text cache hit rate on a steady screen: %.2f %% (goal > %.0f %%: %s)\n", textHitRate * 100,
                kGoalHitRate * 100, Verdict(textHitRate > kGoalHitRate));
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return 0;
}

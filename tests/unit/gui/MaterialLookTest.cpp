// Materials seen in headless screenshots: the grey shaders turn a sprite's pixels grey by
// luminance (simple, sliced, filled) and back when the material goes; a grey label prints in
// greys; the light sweep's band brightens the sprite where "_FlowLightOffset" puts it, only
// while "_IsOpenFlowLight" is on and only where the sprite has paint; the per-render callback
// moves it in the same frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/engine/Log.h"
#include "platform/engine/Material.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Template.h"
#include "platform/gui/GuiComponents.h"
#include "platform/gui/Label.h"
#include "platform/gui/MaterialLook.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Root.h"
#include "platform/gui/Sprite.h"
#include "platform/render/PixelImage.h"
#include "platform/render/Window.h"
#include "support/EngineFixture.h"

namespace {

// Draws sprites and labels with materials into a headless window, saves the frame as a PNG, loads
// it again and judges the pixels. A test sets up its objects with MakeSprite, gives them a
// material, calls Shoot and then samples single points with At or whole rectangles with
// SpreadAndPainted. The black background matters: a pixel that is not black counts as painted. The
// sprites and materials are files that Settings writes into a temporary folder before the engine
// starts.
constexpr engine::Color kBackground{0, 0, 0, 1};
// The paint of Block.svg as alpha, red, green and blue bytes: 32, 80 and 224 with full alpha.
constexpr uint32_t kBlue = 0xFF2050E0;

struct Rgb {
  int r, g, b;
};
Rgb Split(uint32_t p) {
  return {static_cast<int>(p >> 16 & 0xFF), static_cast<int>(p >> 8 & 0xFF), static_cast<int>(p & 0xFF)};
}
// How far a colour is from grey: the largest channel minus the smallest. Any grey gives 0 and
// kBlue gives 224 - 32 = 192.
int Spread(uint32_t p) {
  Rgb c = Split(p);
  return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
}
// The brightness a grey shader should leave, rounded by the added 0.5. For kBlue that is 9.57 +
// 46.96 + 25.54 = 82.06, so 82.
int Luma(Rgb c) { return static_cast<int>(0.299 * c.r + 0.587 * c.g + 0.114 * c.b + 0.5); }

// Its own assets: the sprites below, among them shapes with transparent parts and one that
// leaves its paint to the default.
class MaterialLookTest : public ::testing::Test {
 protected:
  // Settings writes files into assets while the harness is being initialised. This works because
  // assets is declared before harness and members are built in the order of declaration; keep that
  // order.
  MaterialLookTest() : harness(Settings(assets)) {
    gui::RegisterGuiComponents();
    rootObject = engine::GameObject::Create("UIRoot");
    root = rootObject->AddComponent<gui::Root>();
    panel = engine::GameObject::Create("Panel", rootObject);
    panel->AddComponent<gui::Panel>();
  }
  // The window is declared after the harness and would be destroyed before it. Ending the engine
  // here makes sure that it goes first.
  void TearDown() override { harness.engine.reset(); }

  static engine::EngineSettings Settings(const testsupport::TempDir& assets) {
    std::filesystem::path atlas = assets.path() / "Atlas" / "Looks";
    std::filesystem::create_directories(atlas);
    std::ofstream(atlas / "Block.svg")
        << R"(<svg width="64" height="64"><rect width="64" height="64" style="fill:#2050E0"/></svg>)";
    // The raw string needs its own delimiter, because the text contains the closing parenthesis of
    // rgb(...) followed by a quote, which would end a plain raw string.
    std::ofstream(atlas / "Frame.svg")
        << R"svg(<svg width="64" height="64"><rect width="64" height="64" fill="gold"/><rect x="16" y="16" width="32" height="32" fill="rgb(16,128,16)"/></svg>)svg";
    // The border of 16 matches the gold rim of Frame.svg, whose green square runs from 16 to 48,
    // so slicing keeps the rim 16 wide however large the sprite gets.
    std::ofstream(atlas / "Frame.json") << R"({"border": {"left": 16, "bottom": 16, "right": 16, "top": 16}})";
    // Gives its size by the viewBox alone and its colours in short and long notation; red fills
    // the left half and green the right.
    std::ofstream(atlas / "Halves.svg")
        << R"(<svg viewBox="0 0 40 20"><rect width="20" height="20" fill="#F00"/><rect x="20" width="20" height="20" fill="#00FF00"/></svg>)";
    // Paint only in the left half; the right half is transparent.
    std::ofstream(atlas / "LeftHalf.svg")
        << R"(<svg width="64" height="64"><rect width="32" height="64" fill="#2050E0"/></svg>)";
    // No fill said: painted black by default.
    std::ofstream(atlas / "Plain.svg") << R"(<svg width="64" height="64"><rect width="64" height="64"/></svg>)";
    std::filesystem::create_directories(assets.path() / "Materials");
    std::ofstream(assets.path() / "Materials" / "Gray.json") << R"({"shader": "UI/Sprite/Gray"})";
    std::ofstream(assets.path() / "Materials" / "Cash_1.json") << R"({"shader": "Custom/ScrollClipAdditive"})";
    engine::EngineSettings settings;
    settings.app.assetsPath = assets.path();
    return settings;
  }

  // The name serves both the object and the picture in the atlas, so it has to be one of the SVG
  // files written by Settings.
  gui::Sprite* MakeSprite(const char* name, engine::Vec2 position, engine::Vec2 size,
                          gui::SpriteType type = gui::SpriteType::Simple) {
    engine::GameObject* object = engine::GameObject::Create(name, panel);
    object->SetLocalPosition({position.x, position.y, 0});
    auto* sprite = object->AddComponent<gui::Sprite>();
    sprite->SetAtlas("Looks");
    sprite->SetSpriteName(name);
    sprite->SetType(type);
    sprite->SetDimensions(static_cast<int>(size.x), static_cast<int>(size.y));
    return sprite;
  }
  // Draws one frame and returns it by way of the saved file, so the screenshot itself is tested
  // too. If the file cannot be loaded, the image is 0 by 0.
  render::PixelImage Shoot() {
    gui::Root::DrawFrame(*window, kBackground);
    std::filesystem::path file = shots.path() / "frame.png";
    EXPECT_TRUE(window->SaveScreenshot(file));
    std::optional<render::PixelImage> image = render::PixelImage::Load(file);
    return image ? std::move(*image) : render::PixelImage(0, 0, {});
  }
  // Takes UI units from the centre of the screen. Alpha is forced to full, so comparing with kBlue
  // depends on the colour alone.
  uint32_t At(const render::PixelImage& image, engine::Vec2 units) {
    engine::Vec2 p = root->viewport().ToPixels(units);
    return image.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)) | 0xFF000000;
  }
  // The most colourful pixel and the count of painted ones inside a UI rectangle.
  std::pair<int, int> SpreadAndPainted(const render::PixelImage& image, engine::Vec2 center, engine::Vec2 size) {
    // The upper left corner: y points up in UI units but down in the image, so the top is the
    // centre plus half the height.
    engine::Vec2 a = root->viewport().ToPixels({center.x - size.x / 2, center.y + size.y / 2});
    engine::Vec2 b = root->viewport().ToPixels({center.x + size.x / 2, center.y - size.y / 2});
    int spread = 0, painted = 0;
    // Leaves out the outermost pixels on each side, where the edge of a sprite may be blended with
    // the background.
    for (int y = static_cast<int>(a.y) + 1; y < static_cast<int>(b.y) - 1; ++y)
      for (int x = static_cast<int>(a.x) + 1; x < static_cast<int>(b.x) - 1; ++x) {
        uint32_t p = image.Pixel(x, y);
        spread = std::max(spread, Spread(p));
        // Black paint cannot be told from the background here, so the count only suits shapes in
        // other colours.
        painted += (p & 0xFFFFFF) != 0 ? 1 : 0;
      }
    return {spread, painted};
  }
  // Makes a new material at each call, so changing one sweep does not touch another. The offset
  // places the band and open switches it on (1) or off (0).
  static std::shared_ptr<engine::Material> Sweep(float offset, float open = 1) {
    auto material = std::make_shared<engine::Material>("Custom/FlowLight");
    material->SetFloat(gui::MaterialLook::kFlowLightOffset, offset);
    material->SetFloat(gui::MaterialLook::kIsOpenFlowLight, open);
    return material;
  }

  testsupport::TempDir assets;
  testsupport::TempDir shots;
  testsupport::EngineHarness harness;
  std::unique_ptr<render::Window> window = render::Window::Open({.width = 540, .height = 960, .headless = true});
  engine::GameObject* rootObject = nullptr;
  gui::Root* root = nullptr;
  engine::GameObject* panel = nullptr;
};

TEST_F(MaterialLookTest, GreyShadersTurnEveryKindOfSpriteGreyByLuminanceAndBack) {
  gui::Sprite* simple = MakeSprite("Block", {-250, 500}, {300, 300});
  gui::Sprite* sliced = MakeSprite("Frame", {250, 500}, {400, 200}, gui::SpriteType::Sliced);
  gui::Sprite* filled = MakeSprite("Halves", {0, -300}, {600, 300}, gui::SpriteType::Filled);
  filled->SetFillAmount(0.75f);
  struct Shown {
    gui::Sprite* sprite;
    engine::Vec2 center, size;
  };
  // The filled sprite is listed with its visible part only: three quarters of 600 is 450, from
  // -300 to 150, so the centre is at -75.
  const Shown shown[] = {
      {simple, {-250, 500}, {300, 300}}, {sliced, {250, 500}, {400, 200}}, {filled, {-75, -300}, {450, 300}}};

  render::PixelImage before = Shoot();
  for (const Shown& s : shown) EXPECT_GT(SpreadAndPainted(before, s.center, s.size).first, 100) << "colourful at first";

  auto gray = std::make_shared<engine::Material>(std::string(gui::MaterialLook::kGrayShader));
  // One material on two sprites, while the filled one below gets the other grey shader name; both
  // names must give the same look.
  simple->SetMaterial(gray);
  sliced->SetMaterial(gray);
  filled->SetMaterial(std::make_shared<engine::Material>(std::string(gui::MaterialLook::kCustomGrayShader)));
  render::PixelImage grey = Shoot();
  for (const Shown& s : shown) {
    auto [spread, painted] = SpreadAndPainted(grey, s.center, s.size);
    EXPECT_LE(spread, 2) << s.sprite->spriteName() << " is grey";
    EXPECT_GT(painted, 1000) << s.sprite->spriteName() << " is still drawn";
  }
  EXPECT_NEAR(Split(At(grey, {-250, 500})).g, Luma(Split(kBlue)), 2);
  // The sprite's left edge is at 250 - 200 = 50, and 8 units further in lies inside the 16 wide
  // rim. Gold comes to 202 in grey.
  EXPECT_NEAR(Split(At(grey, {250 - 200 + 8, 500})).g, Luma({255, 215, 0}), 2) << "the gold frame";
  // The left half of the 600 wide sprite runs from -300 to 0, so this point is red and turns to
  // 76.
  EXPECT_NEAR(Split(At(grey, {-250, -300})).g, Luma({255, 0, 0}), 2) << "the red half";
  // The fill ends at x = 150, so 250 lies in the hidden part and has to show the background.
  EXPECT_EQ(At(grey, {250, -300}) & 0xFFFFFF, 0u) << "the fill still hides its last quarter";

  simple->SetMaterial(nullptr);
  // Compared exactly, without a tolerance: taking the material away must leave no trace of it.
  EXPECT_EQ(At(Shoot(), {-250, 500}), kBlue);
}

TEST_F(MaterialLookTest, AGreyLabelPrintsItsColoursInGrey) {
  engine::GameObject* object = engine::GameObject::Create("_PriceLabel", panel);
  auto* label = object->AddComponent<gui::Label>();
  label->SetDimensions(900, 200);
  label->SetFontSize(120);
  // The tags give each word a strong colour, with spreads of 255 and 223, so the grey has to reach
  // colours set inside the text and not just the label's own.
  label->SetText("[FF2000]Buy[-] [20FF40]now[-]");
  EXPECT_GT(SpreadAndPainted(Shoot(), {0, 0}, {900, 200}).first, 150);
  label->SetMaterial(std::make_shared<engine::Material>(std::string(gui::MaterialLook::kGrayShader)));
  auto [spread, painted] = SpreadAndPainted(Shoot(), {0, 0}, {900, 200});
  EXPECT_LE(spread, 2);
  EXPECT_GT(painted, 500);
}

TEST_F(MaterialLookTest, TheLightBandBrightensTheSpriteWhereTheOffsetPutsItWhileItIsOpen) {
  gui::Sprite* sprite = MakeSprite("Block", {0, 0}, {800, 400});
  // Looks at red, the weakest channel of kBlue with 32, because white light raises it the most; it
  // has to exceed 92.
  auto brighter = [](uint32_t p) { return Split(p).r > Split(kBlue).r + 60; };

  sprite->SetMaterial(Sweep(0.5f));
  render::PixelImage middle = Shoot();
  EXPECT_TRUE(brighter(At(middle, {0, 0}))) << "the band's centre line crosses the middle";
  EXPECT_EQ(At(middle, {-320, 0}), kBlue) << "far from the band";
  EXPECT_EQ(At(middle, {320, 0}), kBlue);

  // At mid-height the band's centre lies at offset times width from the left edge: 0.1 of 800 is
  // 80, which is x = -320 for a sprite starting at -400. An offset of 0.5 gives x = 0 in the same
  // way.
  sprite->SetMaterial(Sweep(0.1f));
  render::PixelImage left = Shoot();
  EXPECT_TRUE(brighter(At(left, {-320, 0})));
  EXPECT_EQ(At(left, {0, 0}), kBlue);

  // The same offset that lit the middle before, so only the switch can keep it dark.
  sprite->SetMaterial(Sweep(0.5f, 0));
  EXPECT_EQ(At(Shoot(), {0, 0}), kBlue) << "closed";
  sprite->SetMaterial(Sweep(-0.9f));
  EXPECT_EQ(SpreadAndPainted(Shoot(), {0, 0}, {800, 400}).first, Spread(kBlue)) << "not yet on the sprite";
}

TEST_F(MaterialLookTest, TheBandTakesTheShapeOfThePaintEvenPaintLeftToTheDefault) {
  // Three quarters of 400 is 300 from the left edge at -450, so the band is centred on x = -150,
  // the very point sampled below and one where the picture has no paint.
  MakeSprite("LeftHalf", {-250, 0}, {400, 400})->SetMaterial(Sweep(0.75f));
  MakeSprite("Plain", {250, 0}, {400, 400})->SetMaterial(Sweep(0.5f));
  render::PixelImage image = Shoot();
  EXPECT_EQ(At(image, {-250 + 100, 0}) & 0xFFFFFF, 0u) << "no light where the sprite is transparent";
  // Unlit, this sprite is black with a red of 0, so any red here comes from the band.
  EXPECT_GT(Split(At(image, {250, 0})).r, 100) << "the black sprite lit white";
}

TEST_F(MaterialLookTest, ThePerRenderCallbackMovesTheBandInTheSameFrame) {
  gui::Sprite* sprite = MakeSprite("Block", {0, 0}, {800, 400});
  // Starts switched off and with the band elsewhere, so light in the middle can only come from the
  // values the callback sets.
  auto material = Sweep(0, 0);
  sprite->SetMaterial(material);
  int renders = 0;
  // The callback gets the sprite's material before the sprite is drawn with it, so what it sets
  // shows in the same screenshot. The counts below expect one call per frame.
  sprite->SetOnRender([&](engine::Material& m) {
    ++renders;
    m.SetFloat(gui::MaterialLook::kIsOpenFlowLight, 1);
    m.SetFloat(gui::MaterialLook::kFlowLightOffset, 0.5f);
  });
  render::PixelImage image = Shoot();
  EXPECT_EQ(renders, 1);
  EXPECT_GT(Split(At(image, {0, 0})).r, Split(kBlue).r + 60);
  Shoot();
  EXPECT_EQ(renders, 2);
}

TEST_F(MaterialLookTest, TemplatesNameMaterialsByPathAndShareTheLoadedAsset) {
  auto effect = engine::Template::Parse(R"({"name": "Effect", "children": [
      {"name": "Icon", "components": [{"type": "Sprite", "fields": {"atlas": "Looks", "spriteName": "Block",
                                                                    "material": "Materials/Gray"}}]},
      {"name": "Burst", "components": [{"type": "ParticleSystem", "fields": {"material": "Materials/Cash_1"}},
                                       {"type": "ParticleWidget"}]},
      {"name": "Lost", "components": [{"type": "Sprite", "fields": {"material": "Materials/Nowhere"}}]}]})");
  // Started before the template is instantiated, so the error is counted whether the missing
  // material is looked up then or on first use.
  engine::LogCapture log;
  engine::GameObject* copy = engine::Instantiate(*effect, panel);
  auto* icon = copy->FindChild("Icon")->GetComponent<gui::Sprite>();
  ASSERT_NE(icon->material(), nullptr);
  // Compares pointers: loading the path again must return the very object the sprite holds, not an
  // equal copy.
  EXPECT_EQ(icon->material(), engine::Material::Load("Materials/Gray"));
  EXPECT_LE(SpreadAndPainted(Shoot(), {0, 0}, {100, 100}).first, 2) << "drawn grey";
  auto* burst = copy->FindChild("Burst")->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(burst->renderer().sharedMaterial(), nullptr);
  EXPECT_EQ(burst->renderer().sharedMaterial()->shaderName(), gui::MaterialLook::kScrollClipAdditiveShader);
  auto* lost = copy->FindChild("Lost")->GetComponent<gui::Sprite>();
  // Asked twice, so that the single error counted below shows that a failed load is not reported
  // again at each request.
  EXPECT_EQ(lost->material(), nullptr);
  EXPECT_EQ(lost->material(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << "a missing material is reported once";
  EXPECT_TRUE(log.Contains("Materials/Nowhere"));
}

}  // namespace

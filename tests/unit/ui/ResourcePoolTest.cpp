// The asset cache: folders per kind, the fixed error lines for missing assets, caching by key
// and retrying after a failure. Runs on a small assets folder of its own.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/AudioDevice.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "support/EngineFixture.h"
#include "ui/ResourcePool.h"
#include "ui/Singleton.h"

namespace {

// Runs the ResourcePool on a temporary assets folder that each test fills itself, then checks
// where each kind is looked up, what a miss logs and what is kept. WriteFile creates missing
// folders, so a test can name a nested path directly. The fixture builds its engine on that folder
// and captures the log, and ErrorLines reduces the capture to the error texts in order. Tests
// write their files before the lookup that should find them, since a lookup without its file logs
// an error.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// Width and height differ, so the size check on the loaded texture would notice the two being
// swapped.
const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="2"></svg>)";

class ResourcePoolTest : public ::testing::Test {
 protected:
  ResourcePoolTest() : previousOutput(engine::AudioDevice::Output()) {
    engine::AudioDevice::SetOutput(engine::AudioOutput::Silent);
  }
  ~ResourcePoolTest() override {
    // Singletons go first, while the engine they were used with still exists. From here on `pool`
    // must not be touched. The assets folder is a member, so it outlives this body and the engine.
    SingletonRegistry::DestroyAll();
    harness.reset();
    engine::AudioDevice::SetOutput(previousOutput);
  }
  static engine::EngineSettings WithAssets(const std::filesystem::path& folder) {
    engine::EngineSettings settings;
    settings.app.assetsPath = folder;
    return settings;
  }
  void Write(const std::string& relative, const std::string& text) { WriteFile(assets.path() / relative, text); }
  void Remove(const std::string& relative) { std::filesystem::remove_all(assets.path() / relative); }
  std::vector<std::string> ErrorLines() const {
    std::vector<std::string> lines;
    for (const auto& record : log.Records())
      if (record.level == engine::LogLevel::Error) lines.push_back(record.text);
    return lines;
  }

  // Members are initialised in the order they are declared, and this order matters. The comma
  // expression clears old singletons and yields true, then come the folder, the engine that reads
  // its path, the log and finally the new pool. Moved below `pool`, this line would destroy the
  // instance just bound.
  bool freshSingletons = (SingletonRegistry::DestroyAll(), true);
  testsupport::TempDir assets;
  std::unique_ptr<testsupport::EngineHarness> harness =
      std::make_unique<testsupport::EngineHarness>(WithAssets(assets.path()));
  engine::LogCapture log;
  ResourcePool& pool = ResourcePool::Instance();
  engine::AudioOutput previousOutput;
};

TEST_F(ResourcePoolTest, EachKindLoadsFromItsFolder) {
  Write("Prefabs/Effect/CoinButton.json", R"({"name": "CoinButton"})");
  Write("Windows/MainView.json", R"({"name": "MainView"})");
  Write("Windows/ItemPrefab/ShopItem.json", R"({"name": "ShopItem"})");
  Write("Textures/HeadIcon/head_icon.svg", kSvg);
  Write("Atlas/Common/star.svg", kSvg);
  Write("Material/Cash_1.json", R"({"shader": "Custom/Gray"})");
  Write("Config/PathConfig/route.json", R"({"PosDefineModelList": [[1, 2], [3.5, -4]]})");
  std::filesystem::create_directories(assets.path() / "Audio");
  // The clip is copied from the real assets because sound data cannot be written as a short text.
  // copy_file does not create folders, hence the line before it.
  std::filesystem::copy_file(std::filesystem::path(IT_ASSETS_DIR) / "Audio/click.ogg",
                             assets.path() / "Audio/click.ogg");

  ASSERT_TRUE(pool.GetTemplate("Effect/CoinButton"));
  EXPECT_EQ(pool.GetTemplate("Effect/CoinButton")->Name(), "CoinButton");
  // The flag picks the folder: true looks in Windows, false in Windows/ItemPrefab.
  EXPECT_EQ(pool.GetItemTemplate("MainView", true)->Name(), "MainView");
  EXPECT_EQ(pool.GetItemTemplate("ShopItem", false)->Name(), "ShopItem");
  // A full path without the flag reaches the same template object as the short name.
  EXPECT_EQ(pool.GetItemTemplate("Windows/ItemPrefab/ShopItem"), pool.GetItemTemplate("ShopItem", false));
  auto texture = pool.GetTexture2D("HeadIcon/head_icon");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 4);
  EXPECT_EQ(texture->Height(), 2);
  ASSERT_TRUE(pool.GetAtlas("Common"));
  // An atlas is a folder, and its sprites go by their file names without the extension.
  EXPECT_TRUE(pool.GetAtlas("Common")->FindSprite("star"));
  ASSERT_TRUE(pool.GetMaterial("Cash_1"));
  EXPECT_EQ(pool.GetMaterial("Cash_1")->shaderName(), "Custom/Gray");
  ASSERT_TRUE(pool.GetAudioClip("click"));
  EXPECT_GT(pool.GetAudioClip("click")->length(), 0);
  auto route = pool.GetPosConfig("route");
  ASSERT_TRUE(route);
  EXPECT_EQ(route->PosDefineModelList, (std::vector<engine::Vec2>{{1, 2}, {3.5f, -4}}));
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(ResourcePoolTest, MissingAssetsLogTheirFixedLinesAndReturnNull) {
  struct Case {
    // True when the lookup came back null, which is why each case negates its call.
    std::function<bool()> load;
    std::vector<std::string> lines;
  };
  // Lines are compared whole and in order. Templates report the path with its folder, the other
  // kinds only the key they were asked for. A missing item template gives two lines, and in the
  // second the path runs straight into "return null".
  const std::vector<Case> cases = {
      {[&] { return !pool.GetTemplate("Effect/None"); }, {"Prefabs/Effect/None this prefab doesn't exit"}},
      {[&] { return !pool.GetItemTemplate("NoView", true); },
       {"Windows/NoView this prefab doesn't exit", "Windows/NoViewreturn null"}},
      {[&] { return !pool.GetItemTemplate("NoItem", false); },
       {"Windows/ItemPrefab/NoItem this prefab doesn't exit", "Windows/ItemPrefab/NoItemreturn null"}},
      {[&] { return !pool.GetTexture2D("none"); }, {"none this texture doesn't exit"}},
      {[&] { return !pool.GetAtlas("NoAtlas"); }, {"NoAtlas this prefab doesn't exit"}},
      {[&] { return !pool.GetMaterial("NoMaterial"); }, {"NoMaterial this material doesn't exit"}},
      {[&] { return !pool.GetAudioClip("noclip"); }, {"noclip this audio clip doesn't exit"}},
      {[&] { return !pool.GetPosConfig("noroute"); }, {"noroute this PositionDefine doesn't exit"}},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    // Each case must see only its own lines.
    log.Clear();
    EXPECT_TRUE(cases[i].load()) << "case " << i;
    EXPECT_EQ(ErrorLines(), cases[i].lines) << "case " << i;
  }
}

TEST_F(ResourcePoolTest, SecondCallIsServedFromTheMapEvenAfterTheEngineForgets) {
  Write("Prefabs/Thing.json", R"({"name": "Thing"})");
  Write("Textures/glow.svg", kSvg);
  Write("Material/Cash_1.json", R"({"shader": "Custom/Gray"})");
  auto thing = pool.GetTemplate("Thing");
  auto glow = pool.GetTexture2D("glow");
  auto cash = pool.GetMaterial("Cash_1");
  ASSERT_TRUE(thing && glow && cash);

  // Neither the files nor the engine's own cache remain: only the pool's maps can answer.
  Remove("Prefabs");
  Remove("Textures");
  Remove("Material");
  harness->engine->GetResources().UnloadAll();
  // The pointers taken earlier are still held, so equality means the very same object and not a
  // second load with equal content.
  EXPECT_EQ(pool.GetTemplate("Thing"), thing);
  EXPECT_EQ(pool.GetTexture2D("glow"), glow);
  EXPECT_EQ(pool.GetMaterial("Cash_1"), cash);
  EXPECT_TRUE(ErrorLines().empty());
}

TEST_F(ResourcePoolTest, AFailedLoadIsTriedAgainOnTheNextCall) {
  EXPECT_FALSE(pool.GetTexture2D("late"));
  EXPECT_FALSE(pool.GetTexture2D("late"));
  // One line per call: a miss is not remembered, so the second call looked again.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);

  Write("Textures/late.svg", kSvg);
  EXPECT_TRUE(pool.GetTexture2D("late"));
  // Still two, as the successful load adds no error.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

TEST_F(ResourcePoolTest, AnUnreadableFileIsMissingToo) {
  Write("Textures/broken.png", "not a png");
  // The point has one number where two are needed, so the whole route is refused.
  Write("Config/PathConfig/bad.json", R"({"PosDefineModelList": [[1]]})");
  EXPECT_FALSE(pool.GetTexture2D("broken"));
  EXPECT_FALSE(pool.GetPosConfig("bad"));
  EXPECT_TRUE(log.Contains("broken this texture doesn't exit"));
  EXPECT_TRUE(log.Contains("bad this PositionDefine doesn't exit"));
}

}  // namespace

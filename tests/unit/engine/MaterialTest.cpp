// Materials: read from their small JSON files under the assets, loaded once and shared by
// whoever loads them, refused with a reason when the text is not a material, and made and
// changed in code.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Log.h"
#include "platform/engine/Material.h"
#include "support/EngineFixture.h"

namespace {

using engine::Material;
using engine::Vec4;

// Fills a temporary assets folder with one good and one broken material. Each test that uses it
// then starts its own engine on that folder through Settings(), so the files are in place before
// anything is loaded.
class MaterialTest : public ::testing::Test {
 protected:
  MaterialTest() {
    std::filesystem::create_directories(assets.path() / "Materials");
    // "_Tint" has two numbers of four on purpose, to show how a short vector is filled up.
    Write("Cash_1", R"({"shader": "Custom/ScrollClipAdditive", "mainTexture": "Atlas/Effect",
                        "renderQueue": 3100, "floats": {"_IsOpenFlowLight": 1, "_FlowLightOffset": -0.5},
                        "vectors": {"_Area": [-100, -200, 100, 200], "_Tint": [1, 0.5]}})");
    Write("Broken", R"({"shader": 7})");
  }
  // The stream is a temporary, closed at the end of the statement, so the text is on disk when
  // this returns. It doesn't create folders; the constructor has to do that first.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(assets.path() / "Materials" / (name + ".json")) << text;
  }
  engine::EngineSettings Settings() {
    engine::EngineSettings settings;
    settings.app.assetsPath = assets.path();
    return settings;
  }

  testsupport::TempDir assets;
};

TEST_F(MaterialTest, AMaterialFileGivesItsShaderTextureQueueAndProperties) {
  testsupport::EngineHarness harness(Settings());
  // Asset paths are given without the ".json" ending, and the material's name is the last part of
  // the path.
  std::shared_ptr<Material> cash = Material::Load("Materials/Cash_1");
  ASSERT_NE(cash, nullptr);
  EXPECT_EQ(cash->name(), "Cash_1");
  EXPECT_EQ(cash->shaderName(), "Custom/ScrollClipAdditive");
  EXPECT_EQ(cash->mainTexture(), "Atlas/Effect");
  EXPECT_EQ(cash->renderQueue(), 3100);
  EXPECT_EQ(cash->GetFloat("_IsOpenFlowLight"), 1);
  EXPECT_EQ(cash->GetFloat("_FlowLightOffset"), -0.5f);
  EXPECT_EQ(cash->GetVector("_Area"), (Vec4{-100, -200, 100, 200}));
  EXPECT_EQ(cash->GetVector("_Tint"), (Vec4{1, 0.5f, 0, 0})) << "missing components are 0";
  EXPECT_TRUE(cash->HasProperty("_Area"));
  EXPECT_FALSE(cash->HasProperty("_Missing"));
  // The second argument is what a missing property returns.
  EXPECT_EQ(cash->GetFloat("_Missing", 3), 3);
}

TEST_F(MaterialTest, ALoadedMaterialIsSharedAndAMissingOrBrokenOneIsNull) {
  testsupport::EngineHarness harness(Settings());
  std::shared_ptr<Material> first = Material::Load("Materials/Cash_1");
  // Changes the one shared instance, so the second Load below must return this same object with
  // 0.75 in it, not read -0.5 from the file again.
  first->SetFloat("_FlowLightOffset", 0.75f);
  std::shared_ptr<Material> again = Material::Load("Materials/Cash_1");
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->GetFloat("_FlowLightOffset"), 0.75f) << "a change shows wherever the asset is used";
  Material copy = *again;
  copy.SetFloat("_FlowLightOffset", 0);
  EXPECT_EQ(first->GetFloat("_FlowLightOffset"), 0.75f) << "a copy is an instance of its own";

  EXPECT_EQ(Material::Load("Materials/Nothing"), nullptr);
  // Capture begins after the missing file was asked for, so what it holds comes from the broken
  // one.
  engine::LogCapture log;
  EXPECT_EQ(Material::Load("Materials/Broken"), nullptr);
  EXPECT_TRUE(log.Contains("Broken")) << "an unreadable asset is reported with its file";
}

TEST(MaterialParseTest, TextsThatAreNotMaterialsAreRefusedWithTheReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // An array and text that isn't JSON share one reason. The other cases must name the key at
  // fault, down to the single property inside "floats" or "vectors".
  const Case cases[] = {
      {"[1, 2]", "JSON object"},
      {"{not json", "JSON object"},
      {R"({"shader": 7})", "shader"},
      {R"({"renderQueue": 2.5})", "renderQueue"},
      {R"({"floats": {"_A": "one"}})", "_A"},
      {R"({"vectors": {"_Area": [1, 2, 3, 4, 5]}})", "_Area"},
      {R"({"vectors": []})", "vectors"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    try {
      Material::Parse(c.json);
      // Reached only when Parse throws nothing. An exception of another type isn't caught here and
      // fails the test as well.
      ADD_FAILURE() << "accepted";
    } catch (const engine::MaterialError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

TEST(MaterialParseTest, AMaterialMadeInCodeHasTheDefaultsAndTakesNewProperties) {
  Material gray("UI/Sprite/Gray");
  EXPECT_EQ(gray.shaderName(), "UI/Sprite/Gray");
  EXPECT_EQ(gray.renderQueue(), Material::kDefaultRenderQueue);
  gray.SetFloat("_IsOpenFlowLight", 1);
  // Setting a property again replaces its value. Reading it with a fallback of 5 then shows that a
  // stored 0 isn't taken for a missing property.
  gray.SetFloat("_IsOpenFlowLight", 0);
  gray.SetVector("_Area", {1, 2, 3, 4});
  EXPECT_TRUE(gray.HasFloat("_IsOpenFlowLight"));
  EXPECT_EQ(gray.GetFloat("_IsOpenFlowLight", 5), 0);
  EXPECT_EQ(gray.GetVector("_Area").w, 4);
  // An empty object is a valid material: each key may be left out.
  EXPECT_EQ(Material::Parse("{}").shaderName(), "");
}

}  // namespace

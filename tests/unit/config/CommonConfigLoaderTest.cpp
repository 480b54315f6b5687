/*
 * Checks that the common configuration gives the analytics key and attribution tokens of the
 * running platform, and that a bad record is reported. The loader is constructed without arguments
 * and takes the platform and the assets folder from the running engine, so each test that builds a
 * loader starts a harness first. Harnesses for different platforms sit in separate blocks, so one
 * ends before the next starts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "config/CommonConfigLoader.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "support/EngineFixture.h"

namespace {

using engine::RuntimePlatform;

// Callers that give no folder leave the assets path empty. The harness is built directly in the
// caller's variable, so it needs neither copy nor move.
testsupport::EngineHarness HarnessOn(RuntimePlatform platform, std::filesystem::path assets = {}) {
  engine::EngineSettings settings;
  settings.app.platform = platform;
  settings.app.assetsPath = std::move(assets);
  return testsupport::EngineHarness(std::move(settings));
}

TEST(CommonConfigLoaderTest, TheAnalyticsKeyIsThatOfTheRunningPlatform) {
  // Declared outside the blocks so that the keys can be compared after both harnesses are gone.
  std::string android, ios;
  {
    auto harness = HarnessOn(RuntimePlatform::Android);
    CommonConfigLoader loader;
    android = loader.GetAnalyticsAppKey();
    EXPECT_EQ(android, loader.configModel().AnalyticsAndroidAppKey);
  }
  {
    auto harness = HarnessOn(RuntimePlatform::IPhonePlayer);
    ios = CommonConfigLoader().GetAnalyticsAppKey();
  }
  EXPECT_FALSE(android.empty());
  EXPECT_FALSE(ios.empty());
  EXPECT_NE(android, ios);
  // The editor has no key of its own: the answer is an empty string, not an error.
  auto harness = HarnessOn(RuntimePlatform::Editor);
  EXPECT_EQ(CommonConfigLoader().GetAnalyticsAppKey(), "");
}

TEST(CommonConfigLoaderTest, AttributionTokensAreThoseOfTheRunningPlatformAndWellFormed) {
  std::string android, ios;
  {
    auto harness = HarnessOn(RuntimePlatform::Android);
    // The token is copied at once, because the loader is a temporary that ends with this
    // statement.
    android = std::string(CommonConfigLoader().GetAttributionToken("APP_TOKEN"));
    EXPECT_EQ(CommonConfigLoader().GetAttributionToken("OPEN_APP_1").size(), 6u);
    // An unknown event name gives an empty token and doesn't throw.
    EXPECT_EQ(CommonConfigLoader().GetAttributionToken("NO_SUCH_EVENT"), "");
  }
  {
    auto harness = HarnessOn(RuntimePlatform::IPhonePlayer);
    ios = std::string(CommonConfigLoader().GetAttributionToken("APP_TOKEN"));
  }
  EXPECT_EQ(android.size(), 12u);
  EXPECT_EQ(ios.size(), 12u);
  EXPECT_NE(android, ios);
  auto harness = HarnessOn(RuntimePlatform::Editor);
  EXPECT_EQ(CommonConfigLoader().GetAttributionToken("APP_TOKEN"), "");

  // Left open after a comma: each case below adds the last member and the closing brace.
  const std::string base = R"({"AnalyticsAndroidAppKey": "a", "AnalyticsIOSAppKey": "i",
      "sKEY": "VwTzMIPwQ4Q5nxIkemOfxDkHPlHQ8Svl", "sIV": "5aRCSvSEiS1m2A/bl9Nq7g==", )";
  // One broken rule each: an app token that is too short, an event token of the right six
  // characters but in capitals, and an array where names should map to tokens.
  for (const char* tokens :
       {R"("AttributionAndroidTokens": {"APP_TOKEN": "short"}})",
        R"("AttributionAndroidTokens": {"OPEN_APP_1": "UPPER1"}})", R"("AttributionIOSTokens": ["q7m2x9k4t1vb"]})"})
    EXPECT_THROW(CommonConfig::FromJson(base + tokens), CommonConfig::FormatError) << tokens;
}

TEST(CommonConfigLoaderTest, AMissingOrUnreadableRecordLogsTheLineAndFailsByName) {
  const std::string good = R"("AnalyticsAndroidAppKey": "a", "AnalyticsIOSAppKey": "i")";
  struct Case {
    const char* what;
    std::optional<std::string> record;
  };
  // The key with é has 31 characters but 32 bytes in UTF-8, so counting bytes alone would let it
  // through. The IV of 18 bytes is 24 Base64 characters without padding; the same length ending in
  // "==" gives 16.
  const Case cases[] = {
      {"no file", std::nullopt},
      {"not JSON", "{"},
      {"no cipher key", "{" + good + R"(, "sIV": "5aRCSvSEiS1m2A/bl9Nq7g=="})"},
      {"a key of 31 characters",
       "{" + good + R"(, "sKEY": "VwTzMIPwQ4Q5nxIkemOfxDkHPlHQ8Sv", "sIV": "5aRCSvSEiS1m2A/bl9Nq7g=="})"},
      {"a key beyond ASCII",
       "{" + good + R"(, "sKEY": "VwTzMIPwQ4Q5nxIkemOfxDkHPlHQ8Sé", "sIV": "5aRCSvSEiS1m2A/bl9Nq7g=="})"},
      {"an IV of 18 bytes",
       "{" + good + R"(, "sKEY": "VwTzMIPwQ4Q5nxIkemOfxDkHPlHQ8Svl", "sIV": "AAAAAAAAAAAAAAAAAAAAAAAA"})"},
      {"an IV that is not Base64",
       "{" + good + R"(, "sKEY": "VwTzMIPwQ4Q5nxIkemOfxDkHPlHQ8Svl", "sIV": "5aRCSvSEiS1m2A-bl9Nq7g=="})"},
      {"no analytics key", R"({"sKEY": "VwTzMIPwQ4Q5nxIkemOfxDkHPlHQ8Svl", "sIV": "5aRCSvSEiS1m2A/bl9Nq7g=="})"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so no record is left over from the one before.
    testsupport::TempDir assets;
    if (c.record) {
      std::filesystem::create_directories(assets.path() / "Config");
      std::ofstream(assets.path() / "Config" / "CommonConfig.json") << *c.record;
    }
    auto harness = HarnessOn(RuntimePlatform::Android, assets.path());
    // Must exist before the loader, which reads the record and logs in its constructor.
    engine::LogCapture log;
    CommonConfigLoader loader;
    EXPECT_TRUE(log.Contains("请检查Common相关的配置信息")) << c.what;
    // Construction itself doesn't throw; the failure surfaces when a value is asked for.
    EXPECT_FALSE(loader.HasConfig()) << c.what;
    EXPECT_THROW(loader.GetAnalyticsAppKey(), CommonConfigLoader::MissingConfigError) << c.what;
    EXPECT_THROW(loader.configModel(), CommonConfigLoader::MissingConfigError) << c.what;
  }
}

}  // namespace

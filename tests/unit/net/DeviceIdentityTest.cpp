// The device-identity helpers: the country rule over the native helper's two answers, the
// platform switch, and the screen in UI units.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "net/AndroidToolHelper.h"
#include "net/DeviceHelper.h"
#include "net/PlatformUtils.h"
#include "platform/engine/GameObject.h"
#include "platform/gui/Root.h"
#include "platform/sdk/NativeHelper.h"
#include "support/EngineFixture.h"
#include "support/ScopedEnv.h"

namespace {

// Each test brings up an engine harness for a chosen platform and screen, keeps it as a local
// while it works, and asks the static device helpers. Their answers depend on that engine, on
// environment variables and on the native helper's country setting. The country setting and the
// computed screen size are static and would carry over into the next test, so the fixture clears
// both in TearDown.
testsupport::EngineHarness Device(engine::RuntimePlatform platform, int width = 1080, int height = 1920) {
  engine::EngineSettings settings;
  settings.app.platform = platform;
  settings.app.screen = {width, height, 60};
  return testsupport::EngineHarness(std::move(settings));
}

class DeviceIdentityTest : public ::testing::Test {
 protected:
  void TearDown() override {
    sdk::NativeHelper::SetCountrySetting("");
    DeviceHelper::ScreenWidthSize = DeviceHelper::ScreenHeightSize = 0;
  }
};

TEST_F(DeviceIdentityTest, TheCountryIsTheSettingInUpperCaseElseTheLocalesAsItComes) {
  testsupport::EngineHarness android = Device(engine::RuntimePlatform::Android);
  struct Case {
    const char* setting;
    const char* lcAll;
    const char* lang;
    const char* expected;
  };
  // Only the setting is put in upper case: us gives US. From a locale the country is the part
  // after the underscore and before any dot, so fr_CA.UTF-8 gives CA, while C.UTF-8 has no
  // underscore and gives an empty string.
  const Case cases[] = {
      {"us", nullptr, "fr_CA.UTF-8", "US"},
      {"", nullptr, "fr_CA.UTF-8", "CA"},
      {"", "de_AT.UTF-8", "fr_CA.UTF-8", "AT"},  // LC_ALL before LANG
      {"", "", "ja_JP", "JP"},                   // an empty LC_ALL does not count
      {"", nullptr, "C.UTF-8", ""},
      {"", nullptr, nullptr, ""},
  };
  for (const Case& c : cases) {
    testsupport::ScopedEnv lcAll("LC_ALL", c.lcAll), lang("LANG", c.lang);
    sdk::NativeHelper::SetCountrySetting(c.setting);
    EXPECT_EQ(AndroidToolHelper::getCountry(), c.expected) << c.setting << " / " << (c.lang ? c.lang : "-");
  }
}

TEST_F(DeviceIdentityTest, OffAndroidTheHelperAnswersNothing) {
  testsupport::EngineHarness editor = Device(engine::RuntimePlatform::Editor);
  // The sign in TZ counts westward, so IST-5:30 lies 5 hours 30 minutes east of UTC. The native
  // helper answers in whole hours, hence 5, while the wrapper gives 0 off Android.
  testsupport::ScopedEnv tz("TZ", "IST-5:30");
  sdk::NativeHelper::SetCountrySetting("us");
  EXPECT_TRUE(PlatformUtils::IsEditorPlatform());
  EXPECT_FALSE(PlatformUtils::IsAndoridPlatform());
  EXPECT_EQ(AndroidToolHelper::getCountry(), "");
  EXPECT_EQ(AndroidToolHelper::getZone(), 0);
  EXPECT_EQ(sdk::NativeHelper::getZone(), 5);
}

TEST_F(DeviceIdentityTest, TheResolutionIsTheDevicesFirstListedOne) {
  testsupport::EngineHarness phone = Device(engine::RuntimePlatform::Android, 720, 1600);
  EXPECT_EQ(DeviceHelper::getDeviceResolution(), "720x1600");
}

TEST_F(DeviceIdentityTest, TheScreenSizeIsInUnitsOfTheUiRootAndComputedOnceARootExists) {
  // Half the pixels of a 1080 x 2340 phone: the UI still lays out 1080 x 2340 units.
  testsupport::EngineHarness phone = Device(engine::RuntimePlatform::Android, 540, 1170);
  EXPECT_EQ(DeviceHelper::GetScreenWidth(), 0);  // no UI root yet
  engine::GameObject::Create("UIRoot")->AddComponent<gui::Root>();
  // Both sides grow by the same factor: 540 x 2 = 1080 and 1170 x 2 = 2340. The 0 from before the
  // root existed must not be kept as the answer, or this call would still return it.
  EXPECT_EQ(DeviceHelper::GetScreenWidth(), 1080);
  EXPECT_EQ(DeviceHelper::GetScreenHeight(), 2340);
}

}  // namespace

// UserBasicInfo: the identity fields that are stored on first use, the time zone's whole hours,
// and the name that is absent until set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

#include "analytics/AttributionHelper.h"
#include "config/LanguageHelper.h"
#include "state/CommonDataHandler.h"
#include "state/UserBasicInfo.h"
#include "support/GameFixture.h"
#include "support/ScopedEnv.h"

namespace {

class UserBasicInfoTest : public testsupport::GameTest {
 protected:
  UserBasicInfo& info() { return UserBasicInfo::Instance(); }
};

TEST_F(UserBasicInfoTest, TheAndroidIdIsTheSdksDeviceIdStoredOnFirstUse) {
  const std::string sdkId = AttributionHelper::Instance().Sdk().DeviceId();
  ASSERT_EQ(CommonDataHandler::Instance().UserAndroidId(), "");
  EXPECT_EQ(info().GetAndroidId(), sdkId);
  EXPECT_EQ(CommonDataHandler::Instance().UserAndroidId(), sdkId);

  // The stored one wins from then on, whatever the SDK says later (an attribution changes it).
  CommonDataHandler::Instance().SetUserAndroidId("stored-id");
  EXPECT_EQ(info().GetAndroidId(), "stored-id");
  EXPECT_EQ(info().GetIDFV(), sdkId);
}

TEST_F(UserBasicInfoTest, TheTimeZoneIsTheStandardOffsetsWholeHours) {
  struct Case {
    const char* zone;
    int hours;
  };
  // POSIX TZ names the offset west of UTC; the summer rule must not count.
  const Case cases[] = {{"UTC0", 0},     {"IST-5:30", 5},
                        {"NST3:30", -3}, {"EST5EDT,M3.2.0,M11.1.0", -5},
                        {"NPT-5:45", 5}, {"LHST-10:30LHDT-11,M10.1.0,M4.1.0", 10}};
  for (const Case& c : cases) {
    testsupport::ScopedTimeZone zone(c.zone);
    EXPECT_EQ(info().GetTimeZone(), c.hours) << c.zone;
  }
}

TEST_F(UserBasicInfoTest, AccountFieldsAreThePlayerData) {
  EXPECT_EQ(info().GetUID(), "");
  EXPECT_EQ(info().GetUserName(), std::nullopt);
  info().SetUserName("Mia");
  EXPECT_EQ(info().GetUserName(), "Mia");
  info().SetUserName("");
  EXPECT_EQ(info().GetUserName(), std::nullopt);

  info().SetUserEmail("mia@example.test");
  info().SetUserAvatar("http://127.0.0.1/a.png");
  info().SetUserAccessToken("fb-token");
  EXPECT_EQ(CommonDataHandler::Instance().UserEmailString(), "mia@example.test");
  EXPECT_EQ(info().GetUserAvatar(), "http://127.0.0.1/a.png");
  EXPECT_EQ(info().GetUserAccessToken(), "fb-token");

  CommonDataHandler::Instance().SetUserId("u-9");
  EXPECT_EQ(info().GetUID(), "u-9");
  info().ResetUID();
  EXPECT_EQ(info().GetUID(), "");
}

TEST_F(UserBasicInfoTest, FixedFieldsAndTheLanguageSource) {
  EXPECT_EQ(info().GetPlatform(), "Android");
  EXPECT_EQ(info().GetMcc_Mnc(), "");
  EXPECT_EQ(info().GetCarrier(), "");
  // The device's system language, whatever the machine running the test speaks.
  for (auto [system, code] : {std::pair{"French", "FR"}, {"ja_JP.UTF-8", "JA"}, {"Klingon", "EN"}}) {
    LanguageHelper::SetSystemLanguageSetting(system);
    EXPECT_EQ(info().GetLanguage(), code) << system;
  }
  info().SetLanguageCodeSource([] { return std::string("DE"); });
  EXPECT_EQ(info().GetLanguage(), "DE");
  info().SetLanguageCodeSource(nullptr);
  LanguageHelper::SetSystemLanguageSetting("");
}

}  // namespace

// The login body: its 18 members by name, as a fresh installation sends them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>

#include "analytics/AttributionHelper.h"
#include "net/LoginRequestInput.h"
#include "state/CommonDataHandler.h"
#include "support/GameFixture.h"
#include "support/ScopedEnv.h"

namespace {

// Both tests parse the text that ToJson writes and look at its members, one for a fresh game and
// one for values stored after the input was made. ToJson reads the shared state when it is called,
// so what is stored before that call decides what the body holds.
class LoginRequestInputTest : public testsupport::GameTest {};

TEST_F(LoginRequestInputTest, AFreshInstallationSendsItsDeviceProfile) {
  testsupport::ScopedTimeZone zone("NST3:30");  // UTC-3:30
  nlohmann::json body = nlohmann::json::parse(LoginRequestInput().ToJson());
  // The count comes before the loop because body[member] adds a null member when the key is
  // absent. The loop covers 17 strings; the eighteenth member is timezone, a number.
  EXPECT_EQ(body.size(), 18u);
  for (const char* member :
       {"app_pkg", "app_id", "app_version", "idfa", "idfv", "country", "platform", "language", "mcc_mnc", "carrier",
        "os_version", "device_model", "device_name", "resolution", "uid", "gaid", "android_id"})
    EXPECT_TRUE(body[member].is_string()) << member;
  EXPECT_EQ(body["uid"], "");
  EXPECT_EQ(body["platform"], "Android");
  // The half hour is cut toward zero: -3.5 hours becomes -3, not -4.
  EXPECT_EQ(body["timezone"], -3);
  EXPECT_EQ(body["mcc_mnc"], "");
  EXPECT_EQ(body["carrier"], "");
  EXPECT_EQ(body["idfa"], "");  // none on Android
  EXPECT_EQ(body["app_id"], "it_948a8fc50fa0c628");
  EXPECT_EQ(body["resolution"], "1080x1920");
  const std::string deviceId = AttributionHelper::Instance().Sdk().DeviceId();
  EXPECT_EQ(body["idfv"], deviceId);
  EXPECT_EQ(body["android_id"], deviceId);
  EXPECT_EQ(CommonDataHandler::Instance().UserAndroidId(), deviceId);
}

TEST_F(LoginRequestInputTest, TheBodyIsReadWhenWrittenSoARetrySendsWhatIsCurrent) {
  LoginRequestInput input;
  CommonDataHandler::Instance().SetUserId("after-login");
  CommonDataHandler::Instance().SetGoogleAdvertiseId("gaid-1");
  nlohmann::json body = nlohmann::json::parse(input.ToJson());
  EXPECT_EQ(body["uid"], "after-login");
  EXPECT_EQ(body["gaid"], "gaid-1");
}

}  // namespace

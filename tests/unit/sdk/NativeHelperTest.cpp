// The native helper stand-in: the country of a locale name, the clipboard hook, and vibration
// that only logs.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Log.h"
#include "platform/sdk/NativeHelper.h"

namespace {

// Calls the static helper functions directly and checks what comes back or what is left behind: a
// returned country string, text handed to a clipboard hook, or a log record. The hook and the
// minimum log level are set through static calls, so the tests that change them set them again
// before ending.
TEST(NativeHelperTest, TheCountryOfALocaleIsItsTerritoryInUpperCase) {
  struct Case {
    const char* locale;
    const char* country;
  };
  // The rows expect the part between the underscore and the first '.' or '@', in upper case. A
  // name without an underscore gives an empty string, and so does the numeric region of es_419.
  const Case cases[] = {{"en_US.UTF-8", "US"},
                        {"pt_br", "BR"},
                        {"sr_RS@latin", "RS"},
                        {"de_DE.ISO-8859-1@euro", "DE"},
                        {"fr", ""},
                        {"C", ""},
                        {"POSIX", ""},
                        {"C.UTF-8", ""},
                        {"", ""},
                        {"es_419", ""}};
  for (const Case& c : cases) EXPECT_EQ(sdk::NativeHelper::CountryOfLocale(c.locale), c.country) << c.locale;
}

TEST(NativeHelperTest, TheClipboardGoesThroughTheHookAndWithoutOneIsDropped) {
  engine::LogCapture log;
  sdk::NativeHelper::SetClipboardHook(nullptr);
  sdk::NativeHelper::CopyTextToClipboard("uid-1");
  EXPECT_TRUE(log.Contains("no clipboard", engine::LogLevel::Warning));

  std::string copied;
  sdk::NativeHelper::SetClipboardHook([&](std::string_view text) { copied = text; });
  sdk::NativeHelper::CopyTextToClipboard("uid-2");
  // The hook holds a reference to the local string, so it is removed before that string goes out
  // of scope.
  sdk::NativeHelper::SetClipboardHook(nullptr);
  EXPECT_EQ(copied, "uid-2");
}

TEST(NativeHelperTest, VibrationIsLogged) {
  engine::LogCapture log;
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);  // the test main keeps only warnings
  sdk::NativeHelper::openShake(40);
  sdk::NativeHelper::closeShake();
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  EXPECT_TRUE(log.Contains("vibrate for 40 ms", engine::LogLevel::Info));
  EXPECT_TRUE(log.Contains("vibration stopped", engine::LogLevel::Info));
}

}  // namespace

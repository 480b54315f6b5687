// Test entry: GoogleTest with the engine's log kept quiet below warnings, so that test output
// shows what matters (tests that check log lines install their own LogCapture).
#include <gtest/gtest.h>

#include "platform/engine/Log.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  return RUN_ALL_TESTS();
}

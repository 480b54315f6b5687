// The real game on a data folder it cannot write: it plays on, and tells the player once, in the
// player's language, that progress cannot be saved there and why. Each language is shot at the
// two reference sizes for a person to look at (IT_SCREENSHOT_DIR, else the test's folder).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace {

namespace fs = std::filesystem;

class UnwritableDataTest : public ::testing::Test {
 protected:
  // A folder this process cannot create files in. Permissions do not stop root, so root gets a
  // folder of the kernel's, which refuses new files to everyone.
  fs::path UnwritableFolder() {
    if (::geteuid() == 0) return fs::is_directory("/sys/kernel") ? fs::path("/sys/kernel") : fs::path();
    fs::path folder = dir.path() / "locked";
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    return folder;
  }
  fs::path ShotFolder() const {
    const char* shots = std::getenv("IT_SCREENSHOT_DIR");
    return shots ? fs::path(shots) : dir.path();
  }
  void TearDown() override {
    std::error_code ignored;
    fs::permissions(dir.path() / "locked", fs::perms::owner_all, ignored);
  }

  testsupport::TempDir dir;
};

TEST_F(UnwritableDataTest, ThePlayerIsToldOnceAndPlaysOn) {
  const fs::path data = UnwritableFolder();
  if (data.empty()) GTEST_SKIP() << "no folder here refuses root";
  for (const char* language : {"English", "German", "French", "Japanese"}) {
    for (const char* size : {"540x960", "1080x1920"}) {
      const std::string name = std::string("SaveFailedView_") + language + "_" + size;
      SCOPED_TRACE(name);
      const fs::path shot = ShotFolder() / (name + ".png");
      const fs::path script = dir.path() / "script.txt";
      std::ofstream(script, std::ios::trunc) << "wait 2.5\n"
                                                "expect-window SaveFailedView\n"
                                                "screenshot "
                                             << shot.string()
                                             << "\n"
                                                "click SaveFailedView/_CloseBtn\n"
                                                "wait 1\n"
                                                "expect-no-window SaveFailedView\n"
                                                "click RolesSelectView/_MaleFitnessGo\n"
                                                "click RolesSelectView/_ConfirmBtnSprite\n"
                                                "expect-window MainView\n"
                                                "wait 45\n"  // two more failed saves: not told again
                                                "expect-no-window SaveFailedView\n"
                                                "quit\n";
      testsupport::Outcome run =
          testsupport::RunGame("--headless --server 127.0.0.1:9 --data-dir " + data.string() + " --language " +
                               language + " --window " + size + " --script " + script.string());
      EXPECT_EQ(run.status, 0) << run.output;
      EXPECT_GT(fs::file_size(shot), 10000u);
    }
  }
}

}  // namespace

// The device's system language reaches the game server: the real game with --language against
// the real trainer-server on loopback, read back from the server's database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TrainerServerProcess.h"
#include "support/EngineFixture.h"
#include "support/RunGame.h"

namespace {

TEST(LanguageAgainstServerTest, TheLoginCarriesTheCodeOfTheSystemLanguage) {
  struct Row {
    const char* language;
    const char* code;
  };
  for (const Row& row : {Row{"French", "FR"}, Row{"Japanese", "JA"}}) {
    SCOPED_TRACE(row.language);
    testsupport::TempDir dir;
    testsupport::TrainerServerProcess server(testsupport::TrainerServerProcess::ShippedSettings());
    ASSERT_NE(server.Port(), 0) << server.Log();
    const std::filesystem::path script = dir.path() / "script.txt";
    std::ofstream(script) << "wait 3\nquit\n";
    testsupport::Outcome run =
        testsupport::RunGame("--headless --ads none --server " + server.Domain() + " --language " + row.language +
                             " --data-dir " + (dir.path() / "data").string() + " --script " + script.string());
    ASSERT_EQ(run.status, 0) << run.output << "\n--- server\n" << server.Log();
    EXPECT_EQ(server.Query("SELECT language FROM users"), row.code) << server.Log();
  }
}

}  // namespace

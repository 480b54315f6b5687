// The SQLite store's files: the database and its log are readable by their owner only, whatever
// the process's umask.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "SqliteStore.h"
#include "TokenUtils.h"
#include "server/ServerFixture.h"

namespace servertest {
namespace {

TEST(SqliteStoreTest, TheDatabaseAndItsLogAreCreatedOwnerOnly) {
  TempDir dir;
  std::filesystem::path file = dir.path() / "trainer.db";
  mode_t previous = umask(022);
  {
    SqliteStore store(file);
    LoginProfile profile;
    profile.device_id = profile.android_id = "device-1";
    store.Login(profile, "u_money", TokenUtils::Sha256Hex("token"), kTestStartTime, kTestStartTime + 1000);
    for (const std::string& name : {file.string(), file.string() + "-wal", file.string() + "-shm"}) {
      struct stat info {};
      ASSERT_EQ(stat(name.c_str(), &info), 0) << name;
      EXPECT_EQ(info.st_mode & 0777, 0600u) << name;
    }
  }
  umask(previous);
}

}  // namespace
}  // namespace servertest

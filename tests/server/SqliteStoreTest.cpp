// The SQLite store's files: the database and its log are readable by their owner only, whatever
// the process's umask. Its writer's completions come in order, after the commit, with each job's
// own failure.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <future>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "CommitQueue.h"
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

int64_t CountRows(const std::filesystem::path& file) {
  SqliteDatabase reader(file);
  SqliteStatement& count = reader.Prepare("SELECT count(*) FROM t");
  count.Step();
  return count.Integer(0);
}

// Three jobs in one batch, the middle one failing: each completion sees its own outcome, in
// posting order, and the rows of the others already committed (read through another connection).
TEST(SqliteStoreTest, PostedJobsCompleteInOrderAfterTheirCommit) {
  TempDir dir;
  std::filesystem::path file = dir.path() / "queue.db";
  auto db = std::make_unique<SqliteDatabase>(file);
  db->Execute("CREATE TABLE t (v INTEGER)");
  std::mutex mutex;
  std::vector<std::string> seen;
  std::promise<void> all;
  {
    CommitQueue queue(std::move(db));
    auto insert = [](SqliteDatabase& db) { db.Prepare("INSERT INTO t VALUES (1)").Run(); };
    auto fail = [](SqliteDatabase& db) {
      db.Prepare("INSERT INTO t VALUES (2)").Run();
      throw std::runtime_error("refused");
    };
    auto record = [&](std::string name, bool last) {
      return [&, name, last](std::exception_ptr error) {
        std::lock_guard lock(mutex);
        seen.push_back(name + (error ? " failed" : " committed") + " rows=" + std::to_string(CountRows(file)));
        if (last) all.set_value();
      };
    };
    // Holding the writer in a first job makes the three wait together, so they share one batch.
    std::promise<void> release;
    queue.Post([&](SqliteDatabase&) { release.get_future().wait(); }, [](std::exception_ptr) {});
    queue.Post(insert, record("a", false));
    queue.Post(fail, record("b", false));
    queue.Post(insert, record("c", true));
    release.set_value();
    all.get_future().wait();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a committed rows=2", "b failed rows=2", "c committed rows=2"}));
}

TEST(SqliteStoreTest, LoginThenFindsTheUserOfLoginAndItsSession) {
  TempDir dir;
  SqliteStore store(dir.path() / "trainer.db");
  LoginProfile profile;
  profile.device_id = profile.android_id = "device-1";
  UserRecord first =
      store.Login(profile, "u_money", TokenUtils::Sha256Hex("one"), kTestStartTime, kTestStartTime + 1000);
  std::promise<UserRecord> later;
  store.LoginThen(profile, "u_money", TokenUtils::Sha256Hex("two"), kTestStartTime + 1, kTestStartTime + 1000,
                  [&](TrainerStore::UserResult user) {
                    try {
                      later.set_value(user());
                    } catch (...) {
                      later.set_exception(std::current_exception());
                    }
                  });
  EXPECT_EQ(later.get_future().get().uid, first.uid);
  EXPECT_TRUE(store.LinkAccount(first.uid, TokenUtils::Sha256Hex("two"), "cred", TokenUtils::Sha256Hex("access"),
                                kTestStartTime + 2));
}

}  // namespace
}  // namespace servertest

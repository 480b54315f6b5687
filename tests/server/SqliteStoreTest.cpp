// The SQLite store's files: the database and its log are readable by their owner only, whatever
// the process's umask, and the log does not grow past a bound under a writer that never rests.
// Its writer's completions come in order, after the commit, with each job's own failure, and its
// commit notices before them. A login of a known device brings its profile up to date.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>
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

// The commit notices of a batch come before any of its completions (they run beside the sync),
// and only for the jobs that committed.
TEST(SqliteStoreTest, CommitNoticesPrecedeTheSyncsCompletionsAndSkipFailedJobs) {
  TempDir dir;
  auto db = std::make_unique<SqliteDatabase>(dir.path() / "queue.db");
  db->Execute("CREATE TABLE t (v INTEGER)");
  std::mutex mutex;
  std::vector<std::string> seen;
  std::promise<void> all;
  {
    CommitQueue queue(std::move(db));
    auto note = [&](std::string what) {
      std::lock_guard lock(mutex);
      seen.push_back(std::move(what));
    };
    auto insert = [](SqliteDatabase& db) { db.Prepare("INSERT INTO t VALUES (1)").Run(); };
    auto fail = [](SqliteDatabase&) { throw std::runtime_error("refused"); };
    std::promise<void> release;
    queue.Post([&](SqliteDatabase&) { release.get_future().wait(); }, [](std::exception_ptr) {});
    for (auto [name, job] : {std::pair<std::string, CommitQueue::Job>{"a", insert}, {"b", fail}, {"c", insert}})
      queue.Post(
          job,
          [&, name](std::exception_ptr error) {
            note(name + (error ? " failed" : " durable"));
            if (name == "c") all.set_value();
          },
          [&, name] { note(name + " committed"); });
    release.set_value();
    all.get_future().wait();
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"a committed", "c committed", "a durable", "b failed", "c durable"}));
}

// Jobs posted faster than they commit keep the writer busy without a pause, which a checkpoint
// beside it alone never lets the log start again from its beginning: the log would end up
// holding every page written. It grows past the checkpoints' size only while one runs.
TEST(SqliteStoreTest, TheLogStaysBoundedUnderAWriterThatNeverRests) {
  TempDir dir;
  std::filesystem::path file = dir.path() / "queue.db";
  auto db = std::make_unique<SqliteDatabase>(file);
  db->Execute("CREATE TABLE t (v BLOB)");
  constexpr int64_t kCheckpointPages = 500;
  constexpr int kJobs = 6000;
  constexpr uintmax_t kPagesPerJob = 4;        // a row of 15,000 bytes
  constexpr uintmax_t kPageBytes = 4096 + 24;  // a page of the log and its frame header
  std::promise<void> last;
  {
    CommitQueue queue(std::move(db), 256, kCheckpointPages);
    for (int i = 0; i < kJobs; ++i)
      queue.Post([](SqliteDatabase& db) { db.Prepare("INSERT INTO t VALUES (randomblob(15000))").Run(); },
                 [&, i](std::exception_ptr) {
                   if (i == kJobs - 1) last.set_value();
                 });
    last.get_future().wait();
    EXPECT_LT(std::filesystem::file_size(file.string() + "-wal"), kJobs * kPagesPerJob * kPageBytes / 2);
  }
  EXPECT_EQ(CountRows(file), kJobs);
}

UserRecord LoginAs(SqliteStore& store, const std::string& country, const std::string& utype, int64_t now) {
  LoginProfile profile;
  profile.device_id = profile.android_id = "device-1";
  profile.country = country;
  return store.Login(profile, utype, TokenUtils::Sha256Hex("token-" + std::to_string(now)), now, now + 1000);
}

// The reply's country is the one reported, else the device's of its latest login.
TEST(SqliteStoreTest, ALaterLoginBringsTheDevicesCountryAndTypeUpToDate) {
  TempDir dir;
  std::filesystem::path file = dir.path() / "trainer.db";
  SqliteStore store(file);
  auto stored = [&] {
    SqliteDatabase reader(file);
    SqliteStatement& row = reader.Prepare("SELECT device_country || ' ' || utype || ' ' || update_time FROM users");
    row.Step();
    return row.Text(0);
  };
  struct Step {
    std::string country, utype, reported;  // reported: set by the country request before this login
    std::string replyCountry, row;
  } steps[] = {
      {"US", "u_money", "", "US", "US u_money 1700000000000"},
      {"US", "u_money", "", "US", "US u_money 1700000000001"},  // nothing but the time changes
      {"JP", "u_lady", "", "JP", "JP u_lady 1700000000002"},
      {"KR", "u_lady", "", "KR", "KR u_lady 1700000000003"},
      {"KR", "u_dev", "", "KR", "KR u_dev 1700000000004"},
      {"US", "u_money", "BR", "BR", "US u_money 1700000000005"},
  };
  std::string uid;
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& step = steps[i];
    int64_t now = kTestStartTime + static_cast<int64_t>(i);
    if (!step.reported.empty()) {
      ASSERT_TRUE(store.SetCountry(uid, step.reported, now));
    }
    UserRecord user = LoginAs(store, step.country, step.utype, now);
    if (uid.empty()) uid = user.uid;
    EXPECT_EQ(user.uid, uid) << i;
    EXPECT_EQ(user.country, step.replyCountry) << i;
    EXPECT_EQ(user.utype, step.utype) << i;
    EXPECT_EQ(user.update_time, now) << i;
    EXPECT_EQ(user.create_time, kTestStartTime) << i;
    EXPECT_EQ(stored(), step.row) << i;
  }
}

TEST(SqliteStoreTest, LoginThenAndLoginStagedFindTheUserOfLoginAndItsSession) {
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

  // In two steps: the user at the commit, then word that it is durable, on the same thread.
  std::optional<UserRecord> committed;
  std::promise<std::exception_ptr> durable;
  store.LoginStaged(
      profile, "u_money", TokenUtils::Sha256Hex("three"), kTestStartTime + 3, kTestStartTime + 1000,
      [&](UserRecord user) { committed = std::move(user); },
      [&](std::exception_ptr error) { durable.set_value(error); });
  EXPECT_EQ(durable.get_future().get(), nullptr);
  ASSERT_TRUE(committed);
  EXPECT_EQ(committed->uid, first.uid);
  EXPECT_TRUE(store.LinkAccount(first.uid, TokenUtils::Sha256Hex("three"), "cred", TokenUtils::Sha256Hex("access"),
                                kTestStartTime + 4));
}

}  // namespace
}  // namespace servertest

// `trainer-server migrate`: an SQLite database seeded through the API, copied into PostgreSQL,
// reads back the same through the API; a target that holds users is refused unless --append.
#include <gtest/gtest.h>

#include "server/ServerFixture.h"

namespace servertest {
namespace {

class MigrateCommandTest : public ServerTest {
 protected:
  // Runs `trainer-server migrate ARGUMENTS`; its exit status, its output in `output`.
  int Migrate(const std::vector<std::string>& arguments, std::string& output) {
    std::vector<std::string> command{"migrate"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    ServerProcess migrate;
    migrate.Start(command, dir_.path() / "migrate.log");
    int status = migrate.Wait(60);
    output = ReadFile(dir_.path() / "migrate.log");
    return status;
  }
};

Json LinkBody(const std::string& uid) { return Json{{"uid", uid}, {"credential", "facebook"}, {"access_token", "t"}}; }

TEST_F(MigrateCommandTest, ACopiedDatabaseReadsBackTheSameOnPostgreSQL) {
  StartServer();  // SQLite
  LoginOutcome first = Login("device-1");
  std::string uid = first.data["user"]["uid"];
  ASSERT_EQ(Post("/qb_auth/auth_co", LinkBody(uid).dump(), {{"Authorization", "Bearer " + first.token}})->status, 200);
  ASSERT_EQ(Post("/qb_auth/auth_reattrb", Json{{"uid", uid}, {"country", "BR"}}.dump())->status, 200);
  Login("device-2");
  std::string impressions = Json{{"record", {{{"ad_unit", "u1"}}, {{"ad_unit", "u2"}, {"uid", nullptr}}}}}.dump();
  std::string activity = Json{
      {"uid", uid},
      {"app_pkg", "p"},
      {"app_id", "a"},
      {"app_version", "1"},
      {"platform", "Android"},
      {"country", "BR"},
      {"timestamp_milli",
       "1700000000001"}}.dump();
  ASSERT_EQ(BodyOf(Post("/qb_report/ads_imp/top_on", impressions))["data"]["stored"], 2);
  ASSERT_EQ(BodyOf(Post("/qb_report/activities/user_active", activity))["data"]["stored"], true);
  LoginOutcome before = Login("device-1");  // the user as SQLite holds it last
  StopServer();

  std::string sqlite = Database();
  std::string target = NewDatabase(StoreKind::Postgres, dir_);
  if (target.empty()) return;  // skipped
  std::string output;
  ASSERT_EQ(Migrate({"--from", sqlite, "--to", target}, output), 0) << output;
  for (const char* line :
       {"copied 2 users", "copied 3 sessions", "copied 2 ad_impressions", "copied 1 user_activities"})
    EXPECT_NE(output.find(line), std::string::npos) << line << " in:\n" << output;

  database_ = target;
  StartServer();  // PostgreSQL
  now_ += 1000;
  LoginOutcome again = Login("device-1");
  for (const char* member : {"uid", "rid", "country", "credential", "create_time", "utype"})
    EXPECT_EQ(again.data["user"][member], before.data["user"][member]) << member;
  EXPECT_EQ(again.data["user"]["country"], "BR");
  EXPECT_EQ(again.data["user"]["credential"], "facebook");
  EXPECT_EQ(Post("/qb_auth/auth_co", LinkBody(uid).dump(), {{"Authorization", "Bearer " + first.token}})->status, 200)
      << "the session came along";
  EXPECT_EQ(BodyOf(Post("/qb_report/ads_imp/top_on", impressions))["data"]["stored"], 0) << "their digests came along";
  EXPECT_EQ(BodyOf(Post("/qb_report/activities/user_active", activity))["data"]["stored"], false);
  EXPECT_EQ(QueryText("SELECT string_agg(ad_unit, ',' ORDER BY ad_unit) FROM ad_impressions"), "u1,u2");
  EXPECT_EQ(QueryInteger("SELECT count(*) FROM users"), 2);

  ASSERT_EQ(Migrate({"--from", sqlite, "--to", target}, output), 1) << output;
  EXPECT_NE(output.find("already holds 2 users"), std::string::npos) << output;
  ASSERT_EQ(Migrate({"--from", sqlite, "--to", target, "--append"}, output), 0) << output;
  EXPECT_NE(output.find("copied 0 users (2 already there, skipped)"), std::string::npos) << output;
  EXPECT_EQ(QueryInteger("SELECT count(*) FROM users"), 2);
}

TEST_F(MigrateCommandTest, ASourceThatIsNoDatabaseOfTheServerIsRefused) {
  std::string target = NewDatabase(StoreKind::Postgres, dir_);
  if (target.empty()) return;  // skipped
  WriteFile(dir_.path() / "empty.db", "");
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string says;
  } cases[] = {
      {{"--from", (dir_.path() / "missing.db").string(), "--to", target}, 1, "no database file"},
      {{"--from", (dir_.path() / "empty.db").string(), "--to", target}, 1, "not a database of trainer-server"},
      {{"--from", (dir_.path() / "empty.db").string(), "--to", "/not/a/uri"}, 2, "postgresql://"},
      {{"--to", target}, 2, "--from"},
  };
  for (const Case& c : cases) {
    std::string output;
    EXPECT_EQ(Migrate(c.arguments, output), c.status) << output;
    EXPECT_NE(output.find(c.says), std::string::npos) << output;
  }
  EXPECT_FALSE(std::filesystem::exists(dir_.path() / "missing.db")) << "a missing source is not created";
}

}  // namespace
}  // namespace servertest

// The session token of a login: what the account-link request must carry, how long it lives,
// and that the store keeps only its digest.
#include <gtest/gtest.h>

#include "TokenUtils.h"
#include "server/ServerFixture.h"

namespace servertest {
namespace {

class SessionTokenTest : public StoreTest {
 protected:
  void SetUp() override { StartServer(); }

  httplib::Result Link(const std::string& uid, const std::string& authorization) {
    Json body{{"uid", uid}, {"credential", "facebook"}, {"access_token", "external"}};
    httplib::Headers headers;
    // An empty argument sends no header at all, which is a different case from a header that names
    // the scheme without a token.
    if (!authorization.empty()) headers.emplace("Authorization", authorization);
    return Post("/qb_auth/auth_co", body.dump(), headers);
  }
};

TEST_P(SessionTokenTest, OnlyTheLiveTokenOfThatUserOpensTheAccountLink) {
  LoginOutcome mine = Login("device-1");
  LoginOutcome theirs = Login("device-2");
  std::string uid = mine.data["user"]["uid"];
  struct Case {
    std::string label, uid, authorization;
  } refused[] = {
      {"no header", uid, ""},
      {"no token", uid, "Bearer "},
      {"another scheme", uid, "Basic " + mine.token},
      {"a made-up token", uid, "Bearer " + std::string(64, 'a')},
      {"the token with a character changed", uid,
       "Bearer " + mine.token.substr(0, 63) + (mine.token[63] == '0' ? "1" : "0")},
      {"another user's token", uid, "Bearer " + theirs.token},
      {"the token for another uid", theirs.data["user"]["uid"], "Bearer " + mine.token},
  };
  for (const Case& c : refused) {
    httplib::Result result = Link(c.uid, c.authorization);
    ASSERT_TRUE(result) << c.label;
    EXPECT_EQ(result->status, 401) << c.label;
    EXPECT_EQ(BodyOf(result)["code"], "unauthorized") << c.label;
    EXPECT_EQ(result->get_header_value("WWW-Authenticate"), "Bearer") << c.label;
  }
  EXPECT_EQ(Link(uid, "Bearer " + mine.token)->status, 200);
  EXPECT_EQ(Link(uid, "bearer " + mine.token)->status, 200) << "the scheme's case does not matter";
}

TEST_P(SessionTokenTest, ATokenExpiresAfterItsLifetime) {
  LoginOutcome login = Login("device-1");
  std::string uid = login.data["user"]["uid"];
  now_ += 3600 * 1000 - 1;  // the test settings give a session an hour
  EXPECT_EQ(Link(uid, "Bearer " + login.token)->status, 200);
  now_ += 1;
  EXPECT_EQ(Link(uid, "Bearer " + login.token)->status, 401);
  EXPECT_EQ(Link(uid, "Bearer " + Login("device-1").token)->status, 200) << "a new login gives a new hour";
}

TEST_P(SessionTokenTest, OnlyTheNewestSessionsOfAUserStayValid) {
  std::vector<std::string> tokens;
  std::string uid;
  for (int i = 0; i < 10; ++i) {
    LoginOutcome login = Login("device-1");
    uid = login.data["user"]["uid"];
    tokens.push_back(login.token);
    now_ += 1000;
  }
  EXPECT_EQ(QueryInteger("SELECT count(*) FROM sessions"), TrainerStore::kSessionsKeptPerUser);
  EXPECT_EQ(Link(uid, "Bearer " + tokens.front())->status, 401);
  EXPECT_EQ(Link(uid, "Bearer " + tokens[2])->status, 200);
  EXPECT_EQ(Link(uid, "Bearer " + tokens.back())->status, 200);
}

TEST_P(SessionTokenTest, TheStoreHoldsADigestOfTheTokenNeverTheToken) {
  LoginOutcome login = Login("device-1");
  ASSERT_EQ(login.status, 200);
  server_.reset();  // everything written out of the log into the file
  EXPECT_FALSE(StoredFilesContain(login.token));
  EXPECT_TRUE(StoredFilesContain(TokenUtils::Sha256Hex(login.token))) << "the files searched are the right ones";
  EXPECT_EQ(QueryInteger("SELECT count(*) FROM sessions WHERE length(token_hash) = 64"), 1);
}

IT_STORE_TEST_SUITE(SessionTokenTest);

}  // namespace
}  // namespace servertest

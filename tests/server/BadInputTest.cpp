// Malformed, incomplete, oversized and misdirected requests: each gets a 4xx with the error
// object {"code", "message"}, and the server goes on serving.
#include <gtest/gtest.h>

#include <fstream>

#include "server/ServerFixture.h"

namespace servertest {
namespace {

class BadInputTest : public StoreTest {
 protected:
  void SetUp() override { StartServer(); }

  void ExpectStillServing() {
    httplib::Result result = Get("/qb_auth/timestamp");
    ASSERT_TRUE(result) << "the server stopped answering";
    EXPECT_EQ(result->status, 200);
  }
};

// The resident memory of this process (the server runs in it), in bytes.
int64_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  int64_t size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

TEST_P(BadInputTest, EachBadRequestGetsItsStatusAndErrorObject) {
  LoginOutcome login = Login("device-1");
  std::string uid = login.data["user"]["uid"];
  std::string bearer = "Bearer " + login.token;
  struct Case {
    std::string method, path, body;
    int status;
    std::string code;
    std::string authorization = {};
  } cases[] = {
      {"POST", "/qb_auth/auth_user", "not json", 400, "bad_request"},
      {"POST", "/qb_auth/auth_user", "", 400, "bad_request"},
      {"POST", "/qb_auth/auth_user", "[1, 2]", 400, "bad_request"},
      {"POST", "/qb_auth/auth_user", "{\"android_id\": \"x\"", 400, "bad_request"},
      {"POST", "/qb_auth/auth_user", "{}", 400, "bad_request"},  // no device to find the user by
      {"POST", "/qb_auth/auth_user", R"({"android_id": "", "idfv": ""})", 400, "bad_request"},
      {"POST", "/qb_auth/auth_user", R"({"android_id": 12})", 400, "bad_request"},
      {"POST", "/qb_auth/auth_user", R"({"android_id": "x", "timezone": "+3"})", 400, "bad_request"},
      {"POST", "/qb_auth/auth_user", R"({"android_id": "x", "timezone": 99})", 400, "bad_request"},
      {"POST", "/qb_auth/auth_user", R"({"android_id": "x", "country": ["US"]})", 400, "bad_request"},
      {"POST", "/qb_auth/auth_user", "{\"android_id\": \"" + std::string(5000, 'a') + "\"}", 400, "bad_request"},
      {"POST", "/qb_auth/auth_co", R"({"uid": "x"})", 400, "bad_request", bearer},
      {"POST", "/qb_auth/auth_co", R"({"uid": 1, "credential": "facebook", "access_token": "t"})", 400, "bad_request",
       bearer},
      {"POST", "/qb_auth/auth_reattrb", "{}", 400, "bad_request"},
      {"POST", "/qb_auth/auth_reattrb", R"({"uid": ")" + uid + R"(", "country": 7})", 400, "bad_request"},
      {"POST", "/qb_auth/auth_reattrb", R"({"uid": ")" + uid + R"(", "country": ""})", 400, "bad_request"},
      {"POST", "/qb_auth/auth_reattrb", R"({"uid": "nobody", "country": "JP"})", 404, "not_found"},
      {"POST", "/qb_report/ads_imp/top_on", "{}", 400, "bad_request"},
      {"POST", "/qb_report/ads_imp/top_on", R"({"record": {"uid": "u"}})", 400, "bad_request"},
      {"POST", "/qb_report/ads_imp/top_on", R"({"record": [1]})", 400, "bad_request"},
      {"POST", "/qb_report/ads_imp/top_on", R"({"record": [{"uid": "u"}, {"uid": 5}]})", 400, "bad_request"},
      {"POST", "/qb_report/ads_imp/top_on", R"({"record": [{"ad_unit": {"nested": "x"}}]})", 400, "bad_request"},
      {"POST", "/qb_report/activities/user_active", "{}", 400, "bad_request"},
      {"POST", "/qb_report/activities/user_active",
       R"({"uid": "u", "app_pkg": "p", "app_id": "a", "app_version": "1", "platform": "Android", "country": "US"})",
       400, "bad_request"},
      {"POST", "/qb_report/activities/user_active",
       R"({"uid": "u", "app_pkg": "p", "app_id": "a", "app_version": "1", "platform": "Android", "country": "US",
           "timestamp_milli": 1700000000000})",
       400, "bad_request"},
      {"GET", "/no/such/route", "", 404, "not_found"},
      {"POST", "/qb_auth/no_such_auth", "{}", 404, "not_found"},
      {"POST", "/qb_auth/timestamp", "{}", 405, "method_not_allowed"},
      {"GET", "/qb_auth/auth_user", "", 405, "method_not_allowed"},
      {"PUT", "/qb_report/ads_imp/top_on", "{}", 405, "method_not_allowed"},
      {"DELETE", "/healthz", "", 405, "method_not_allowed"},
      {"GET", "/geo/1.2.3.4.5", "", 400, "bad_request"},
  };
  for (const Case& c : cases) {
    httplib::Client client("127.0.0.1", Port());
    client.set_read_timeout(10);
    httplib::Headers headers;
    if (!c.authorization.empty()) headers.emplace("Authorization", c.authorization);
    httplib::Result result = c.method == "GET"      ? client.Get(c.path.c_str(), headers)
                             : c.method == "PUT"    ? client.Put(c.path.c_str(), headers, c.body, "application/json")
                             : c.method == "DELETE" ? client.Delete(c.path.c_str(), headers)
                                                    : client.Post(c.path.c_str(), headers, c.body, "application/json");
    std::string label = c.method + " " + c.path + " " + c.body.substr(0, 80);
    ASSERT_TRUE(result) << label;
    EXPECT_EQ(result->status, c.status) << label << " -> " << result->body;
    Json error = BodyOf(result);
    EXPECT_EQ(error["code"], c.code) << label << " -> " << result->body;
    EXPECT_TRUE(error["message"].is_string() && !error["message"].get<std::string>().empty()) << label;
  }
  ExpectStillServing();
  EXPECT_EQ(QueryInteger("SELECT count(*) FROM ad_impressions"), 0) << "a bad batch stores nothing";
}

TEST_P(BadInputTest, ABodyOverTheLimitIsRefusedWhetherAnnouncedOrChunked) {
  // The test settings allow 64 KiB.
  httplib::Result announced = Post("/qb_report/ads_imp/top_on", std::string(100 * 1024, ' '));
  ASSERT_TRUE(announced);
  EXPECT_EQ(announced->status, 413);
  EXPECT_EQ(BodyOf(announced)["code"], "payload_too_large");

  // 64 MiB in chunks: refused at the limit, long before the end; nothing of it is kept.
  int64_t before = ResidentBytes();
  RawConnection connection(Port());
  ASSERT_TRUE(connection.IsOpen());
  connection.Send("POST /qb_report/ads_imp/top_on HTTP/1.1\r\nHost: trainer\r\nTransfer-Encoding: chunked\r\n\r\n");
  const std::string chunk = "10000\r\n" + std::string(0x10000, '[') + "\r\n";
  int sent = 0;
  while (sent < 1024 && connection.Send(chunk)) ++sent;
  std::string reply = connection.ReadUntilClosed();
  EXPECT_EQ(StatusOf(reply), 413) << reply.substr(0, 200);
  EXPECT_LT(sent, 1024) << "the server stopped reading at its limit and closed the connection";
  EXPECT_LT(ResidentBytes() - before, 16 * 1024 * 1024);
  ExpectStillServing();
}

TEST_P(BadInputTest, ABodyWhereNoneBelongsIsNotRead) {
  for (std::string request :
       {std::string("GET /qb_auth/timestamp HTTP/1.1\r\nHost: t\r\nTransfer-Encoding: chunked\r\n\r\n"),
        std::string("POST /no/route HTTP/1.1\r\nHost: t\r\nContent-Length: 100000000\r\n\r\n")}) {
    RawConnection connection(Port());
    connection.Send(request);
    connection.Send("5\r\nhello\r\n");
    std::string reply = connection.ReadUntilClosed();
    int status = StatusOf(reply);
    EXPECT_TRUE(status == 400 || status == 404) << reply.substr(0, 200);
    EXPECT_NE(reply.find("\"code\""), std::string::npos) << reply;
  }
  ExpectStillServing();
}

TEST_P(BadInputTest, BrokenHttpGetsTheErrorObjectToo) {
  struct Case {
    std::string request;
    int status;
  } cases[] = {
      {"NONSENSE\r\n\r\n", 400},
      {"GET /" + std::string(10000, 'a') + " HTTP/1.1\r\nHost: t\r\n\r\n", 414},
      {"POST /qb_auth/auth_user HTTP/1.1\r\nHost: t\r\nContent-Length: many\r\n\r\n", 400},
  };
  for (const Case& c : cases) {
    RawConnection connection(Port());
    connection.Send(c.request);
    std::string reply = connection.ReadUntilClosed();
    EXPECT_EQ(StatusOf(reply), c.status) << reply.substr(0, 200);
    EXPECT_NE(reply.find("\"code\""), std::string::npos) << reply.substr(0, 400);
  }
  ExpectStillServing();
}

IT_STORE_TEST_SUITE(BadInputTest);

}  // namespace
}  // namespace servertest

// A later route's reply: made at its first step, sent only at its release, and replaced by the
// failure's reply when the release brings one (a change that did not become durable), when there
// was nothing to make, or when the handler threw before either step.
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <optional>
#include <vector>

#include "HttpRoutes.h"
#include "ServerLog.h"
#include "StoreError.h"

namespace servertest {
namespace {

TEST(HttpRoutesTest, ALaterReplyIsSentAtItsReleaseOrReplacedByItsFailure) {
  std::exception_ptr storeFailure = std::make_exception_ptr(StoreError("the log could not be synced"));
  struct Case {
    const char* name;
    bool prepares;
    bool releasesWithFailure;
    bool throws;
    int status;
  };
  const std::vector<Case> cases = {
      {"made, then released", true, false, false, 200},
      {"made, then the sync failed", true, true, false, 503},
      {"the change failed", false, true, false, 503},
      {"the handler threw", false, false, true, 503},
  };
  ServerLog log(-1, false);
  for (const Case& c : cases) {
    HttpRoutes routes(log);
    routes.Add(
        HttpRoutes::Route{.method = "POST", .path = "/later", .later = [&](const HttpCall&, HttpRoutes::Later later) {
                            if (c.throws) std::rethrow_exception(storeFailure);
                            if (c.prepares) later.prepare([] { return std::string("{\"ok\":1}"); });
                            later.release(c.releasesWithFailure ? storeFailure : nullptr);
                          }});
    HttpRoutes::Match match = routes.Find("POST", "/later", true);
    ASSERT_NE(match.route, nullptr);
    std::vector<std::function<void()>> steps;
    std::optional<HttpReply> sent;
    routes.RunLater(
        *match.route, HttpCall{}, [&](std::function<void()> step) { steps.push_back(std::move(step)); },
        [&](HttpReply reply) { sent = std::move(reply); });
    for (size_t i = 0; i < steps.size(); ++i) {
      EXPECT_FALSE(sent) << c.name << ": sent before its release";
      steps[i]();
    }
    ASSERT_TRUE(sent) << c.name;
    EXPECT_EQ(sent->status, c.status) << c.name;
    if (c.status == 200) {
      EXPECT_EQ(sent->body, "{\"ok\":1}") << c.name;
    }
  }
}

}  // namespace
}  // namespace servertest

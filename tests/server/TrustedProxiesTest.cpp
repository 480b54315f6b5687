// The client's address: X-Forwarded-For counts only when it comes from a trusted proxy, and then
// its right-most entry that is not one of those proxies.
#include <gtest/gtest.h>

#include "TrustedProxies.h"
#include "server/ServerFixture.h"

namespace servertest {
namespace {

TEST(TrustedProxiesTest, TheClientIsTheRightMostEntryNoTrustedProxyWrote) {
  TrustedProxies proxies;
  proxies.Add("10.0.0.0/8");
  proxies.Add("192.0.2.7");
  proxies.Add("2001:db8::/32");
  struct Case {
    const char* peer;
    const char* forwardedFor;
    const char* client;
  } cases[] = {
      {"203.0.113.5", "198.51.100.1", "203.0.113.5"},  // an untrusted peer forwards nothing
      {"10.1.2.3", "", "10.1.2.3"},
      {"10.1.2.3", "198.51.100.1", "198.51.100.1"},
      {"10.1.2.3", "6.6.6.6, 198.51.100.1", "198.51.100.1"},              // the client wrote the left one
      {"10.1.2.3", "198.51.100.1, 10.9.9.9, 192.0.2.7", "198.51.100.1"},  // through three proxies
      {"10.1.2.3", "10.4.4.4, 10.5.5.5", "10.4.4.4"},                     // all trusted: the farthest
      {"10.1.2.3", "198.51.100.1, not-an-address", "10.1.2.3"},           // the proxy's own peer is the client
      {"10.1.2.3", "198.51.100.1,,", "10.1.2.3"},
      {"192.0.2.8", "198.51.100.1", "192.0.2.8"},  // a bare address trusts only itself
      {"2001:db8::1", "2001:db9::2", "2001:db9::2"},
      {"::ffff:10.1.2.3", "198.51.100.1", "198.51.100.1"},  // an IPv4 peer on an IPv6 socket
  };
  for (const Case& c : cases)
    EXPECT_EQ(proxies.ClientOf(c.peer, c.forwardedFor), c.client) << c.peer << " / " << c.forwardedFor;
  EXPECT_EQ(TrustedProxies().ClientOf("10.1.2.3", "198.51.100.1"), "10.1.2.3") << "none trusted by default";
  for (const char* bad : {"10.0.0.0/33", "10.0.0/8", "proxy.example", "::/129", "10.0.0.0/", "10.0.0.0/8x"})
    EXPECT_THROW(proxies.Add(bad), TrustedProxies::FormatError) << bad;
}

class ForwardedForTest : public ServerTest {};

TEST_F(ForwardedForTest, TheCallerOfGeoIsTheClientBehindTheTrustedProxy) {
  Json settings = TestSettings();
  settings["trusted_proxies"] = {"127.0.0.1"};
  StartServer(settings);
  httplib::Client client("127.0.0.1", Port());
  httplib::Result result = client.Get("/geo", {{"X-Forwarded-For", "198.51.100.9, 203.0.113.7"}});
  ASSERT_TRUE(result);
  EXPECT_EQ(BodyOf(result)["query"], "203.0.113.7");
  EXPECT_EQ(BodyOf(result)["countryCode"], "JP");
  EXPECT_NE(LogText().find(" 203.0.113.7 GET /geo 200 "), std::string::npos) << LogText();

  settings["trusted_proxies"] = Json::array();
  StopServer();
  StartServer(settings);
  httplib::Client direct("127.0.0.1", Port());
  EXPECT_EQ(BodyOf(direct.Get("/geo", {{"X-Forwarded-For", "203.0.113.7"}}))["query"], "127.0.0.1");
}

}  // namespace
}  // namespace servertest

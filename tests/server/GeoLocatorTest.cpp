// The country of an address from the operator's networks.
#include <gtest/gtest.h>

#include "GeoLocator.h"
#include "server/ServerFixture.h"

namespace {

std::string CodeOf(const GeoLocator& geo, const std::string& address) {
  std::optional<GeoLocator::Location> location = geo.Locate(address);
  return location ? location->countryCode : "(none)";
}

TEST(GeoLocatorTest, TheInnermostListedNetworkDecides) {
  GeoLocator geo("US");
  geo.AddNetwork("81.0.0.0/8", "GB");
  geo.AddNetwork("81.2.69.0/24", "IE");
  geo.AddNetwork("81.2.0.0/16", "FR");
  geo.AddNetwork("2a00::/12", "NL");
  geo.AddNetwork("2a02:1000::/24", "BE");
  geo.AddNetwork("198.51.100.7", "CA");  // a single address
  struct Case {
    std::string address, code;
  } cases[] = {
      {"81.2.69.160", "IE"},  {"81.2.70.1", "FR"},      {"81.200.0.1", "GB"},       {"82.0.0.1", "US"},
      {"81.0.0.0", "GB"},     {"81.255.255.255", "GB"}, {"2a02:1000::1", "BE"},     {"2a00:1::1", "NL"},
      {"198.51.100.7", "CA"}, {"198.51.100.8", "US"},   {"::ffff:81.2.69.1", "IE"}, {"not an address", "(none)"},
  };
  for (const Case& c : cases) EXPECT_EQ(CodeOf(geo, c.address), c.code) << c.address;
}

TEST(GeoLocatorTest, LocalAddressesGetTheDefaultWhateverIsListed) {
  GeoLocator geo("ZZ");
  geo.AddNetwork("0.0.0.0/0", "JP");
  geo.AddNetwork("::/0", "JP");
  for (const char* local : {"127.0.0.1", "10.9.8.7", "172.16.0.1", "172.31.255.255", "192.168.1.1", "169.254.0.9",
                            "100.64.0.1", "::1", "fd00::5", "fe80::1", "::ffff:192.168.0.1", "::"})
    EXPECT_EQ(CodeOf(geo, local), "ZZ") << local;
  for (const char* outside : {"172.32.0.1", "100.128.0.1", "8.8.8.8", "2001:4860::8888"})
    EXPECT_EQ(CodeOf(geo, outside), "JP") << outside;
}

TEST(GeoLocatorTest, ReadsANetworksFileAndNamesItsBadLine) {
  servertest::TempDir dir;
  servertest::WriteFile(dir.path() / "networks.csv",
                        "# network,code,name\n203.0.113.0/24, JP ,Japan\n\n2001:db8::/32,DE\n");
  GeoLocator geo;
  geo.LoadNetworks(dir.path() / "networks.csv");
  EXPECT_EQ(geo.NetworkCount(), 2u);
  EXPECT_EQ(geo.Locate("203.0.113.9")->country, "Japan");
  EXPECT_EQ(CodeOf(geo, "203.0.113.9"), "JP");
  EXPECT_EQ(CodeOf(geo, "2001:db8:1::1"), "DE");

  servertest::WriteFile(dir.path() / "bad.csv", "203.0.113.0/24,JP\n203.0.113.0/24\n");
  try {
    geo.LoadNetworks(dir.path() / "bad.csv");
    ADD_FAILURE() << "a line without a code was accepted";
  } catch (const GeoLocator::FormatError& error) {
    EXPECT_NE(std::string(error.what()).find("bad.csv:2"), std::string::npos) << error.what();
  }
}

}  // namespace

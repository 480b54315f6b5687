/*
 * Checks how the network record is read from the assets folder, which server hosts it yields, and
 * what happens when it cannot be used. One test reads the shipped record; the others write their
 * own into a temporary assets folder and start an engine on it before creating a loader. The
 * loader reads the record while it is constructed, so engine and file must exist first. Production
 * or development mode, and then a server override, decide which hosts the getters return. A record
 * that fails any check leaves the loader without a configuration, and the getters tested then
 * throw.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "config/NetworkConfigLoader.h"
#include "platform/engine/Log.h"
#include "support/EngineFixture.h"

namespace {

using Strings = std::vector<std::string>;

// Each member stands on a line of its own, and the failure test relies on that: it replaces a
// member by cutting from its name to the end of the line.
const char* const kRecord = R"({
  "DevServerDomain": "dev.idle-trainer.test",
  "ProServerDomain": "api.idle-trainer.test",
  "ProServerDomainBackUp": ["backup-1.idle-trainer.test", "127.0.0.1:8765", "backup-2.idle-trainer.test"],
  "MaxConnectionPerServer": 4,
  "RequestTimeout": 30,
  "ConnectionTimeout": 10,
  "ApplicationId": "it_test",
  "SecretKey": "pass phrase"
})";

// An engine whose assets folder holds only the given Config/NetworkConfig text (none: no file).
struct EngineWithRecord {
  // The file has to be complete before the harness starts. The stream is a temporary, so it is
  // closed and flushed at the end of its own statement.
  explicit EngineWithRecord(std::optional<std::string> record) {
    if (record) {
      std::filesystem::create_directories(assets.path() / "Config");
      std::ofstream(assets.path() / "Config" / "NetworkConfig.json") << *record;
    }
    engine::EngineSettings settings;
    settings.app.assetsPath = assets.path();
    harness.emplace(std::move(settings));
  }
  // Declared before the harness and therefore destroyed after it, so the folder outlives the
  // engine that uses it.
  testsupport::TempDir assets;
  // Optional because its settings need the folder's path and are put together only in the
  // constructor body.
  std::optional<testsupport::EngineHarness> harness;
};

TEST(NetworkConfigLoaderTest, TheShippedRecordSendsRequestsToTheLocalServer) {
  testsupport::EngineHarness harness;
  NetworkConfigLoader loader;
  ASSERT_TRUE(loader.HasConfig());
  EXPECT_TRUE(loader.IsProductServer());
  EXPECT_EQ(loader.GetServerDomain(), "127.0.0.1:8765");
  // No host of the build may be a real one: loopback, or a name reserved never to resolve.
  Strings hosts = loader.GetBackUpServerDomain();
  // The two domains are read from the record itself, because the getters return only what the
  // current mode selects and the development host would escape the check.
  hosts.push_back(loader.configModel().ProServerDomain);
  hosts.push_back(loader.configModel().DevServerDomain);
  for (const std::string& host : hosts) {
    std::string name = host.substr(0, host.rfind(':'));
    EXPECT_TRUE(name == "127.0.0.1" || name == "localhost" || name.ends_with(".test") || name.ends_with(".invalid"))
        << host;
  }
  EXPECT_GT(loader.MaxConnectionPerServer(), 0);
  // A request includes its connection phase, so its limit has to be the longer one.
  EXPECT_GT(loader.RequestTimeout(), loader.ConnectionTimeout());
  EXPECT_FALSE(loader.ApplicationId().empty());
  EXPECT_FALSE(loader.SecretKey().empty());
}

TEST(NetworkConfigLoaderTest, ProductionHostsComeInTheRecordsOrderAndDevelopmentAlone) {
  EngineWithRecord setup(kRecord);
  NetworkConfigLoader loader;
  EXPECT_EQ(loader.GetServerDomain(), "api.idle-trainer.test");
  EXPECT_EQ(loader.GetBackUpServerDomain(),
            (Strings{"backup-1.idle-trainer.test", "127.0.0.1:8765", "backup-2.idle-trainer.test"}));
  // Development mode has no backups of its own: the backup list holds just the development host,
  // so a caller walking the list still finds one entry.
  loader.SetIsProductServer(false);
  EXPECT_EQ(loader.GetServerDomain(), "dev.idle-trainer.test");
  EXPECT_EQ(loader.GetBackUpServerDomain(), Strings{"dev.idle-trainer.test"});
  EXPECT_EQ(loader.MaxConnectionPerServer(), 4);
  EXPECT_EQ(loader.RequestTimeout(), 30);
  EXPECT_EQ(loader.ConnectionTimeout(), 10);
  EXPECT_EQ(loader.ApplicationId(), "it_test");
  EXPECT_EQ(loader.SecretKey(), "pass phrase");
  EXPECT_EQ(loader.configModel().AnClientName, "");  // the client names may be left out

  // A server named on the command line replaces every host, in either mode.
  loader.SetServerOverride("127.0.0.1:9911");
  for (bool production : {true, false}) {
    loader.SetIsProductServer(production);
    EXPECT_EQ(loader.GetServerDomain(), "127.0.0.1:9911");
    EXPECT_EQ(loader.GetBackUpServerDomain(), Strings{"127.0.0.1:9911"});
  }
}

TEST(NetworkConfigLoaderTest, AMissingOrUnreadableRecordLogsTheLineAndFailsByName) {
  // Returns the valid record with one member changed. With "MaxConnectionPerServer" and "256", the
  // line's value 4 becomes 256; with an empty value the whole member gives way to an unused one,
  // so the text stays valid JSON and only the member is missing.
  auto with = [](const std::string& member, const std::string& value) {
    std::string record = kRecord;
    // The quotes are part of the search, so "ProServerDomain" does not match inside
    // "ProServerDomainBackUp".
    size_t at = record.find("\"" + member + "\"");
    size_t end = record.find('\n', at);
    // Keeps the comma that separates this member from the next. The last member has none, and its
    // line end is then the cut.
    if (record[end - 1] == ',') --end;
    return record.replace(at, end - at, value.empty() ? "\"Unused\": 0" : "\"" + member + "\": " + value);
  };
  struct Case {
    const char* what;
    std::optional<std::string> record;
  };
  // The first three records cannot be read as an object at all; each of the others spoils a single
  // member. 256 is the first value that no longer fits a byte.
  const Case cases[] = {
      {"no file", std::nullopt},
      {"not JSON", "{\"DevServerDomain\": "},
      {"not an object", "[1, 2]"},
      {"a missing member", with("SecretKey", "")},
      {"a host with a scheme", with("ProServerDomain", "\"http://api.idle-trainer.test\"")},
      {"a backup with a path", with("ProServerDomainBackUp", "[\"b.test/api\"]")},
      {"backups that are not a list", with("ProServerDomainBackUp", "\"b.test\"")},
      {"a connection limit beyond a byte", with("MaxConnectionPerServer", "256")},
      {"a timeout that is text", with("RequestTimeout", "\"30\"")},
      {"an empty application id", with("ApplicationId", "\"\"")},
  };
  for (const Case& c : cases) {
    // The order is fixed: the engine provides the assets, the capture must already be listening,
    // and only then is the loader created, which logs during construction.
    EngineWithRecord setup(c.record);
    engine::LogCapture log;
    NetworkConfigLoader loader;
    EXPECT_TRUE(log.Contains("请创建相关的配置信息")) << c.what;
    EXPECT_FALSE(loader.HasConfig()) << c.what;
    // The getters throw instead of returning an empty host or key, so a request cannot go out with
    // half a configuration.
    EXPECT_THROW(loader.GetServerDomain(), NetworkConfigLoader::MissingConfigError) << c.what;
    EXPECT_THROW(loader.GetBackUpServerDomain(), NetworkConfigLoader::MissingConfigError) << c.what;
    EXPECT_THROW(loader.SecretKey(), NetworkConfigLoader::MissingConfigError) << c.what;
  }
}

}  // namespace

/*
 * Reads the network record once in the constructor and keeps it in an optional that stays empty on
 * failure. Construction itself only logs a missing or malformed record; the exception comes later,
 * from configModel(), which the host getters call first.
 */
#include "config/NetworkConfigLoader.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

constexpr const char* kResourcePath = "Config/NetworkConfig";
// The line the game has always logged for a build without its network record.
constexpr const char* kMissingLine = "请创建相关的配置信息";

}  // namespace

NetworkConfigLoader::NetworkConfigLoader() {
  std::shared_ptr<const engine::TextAsset> asset;
  if (engine::Engine::TryCurrent()) asset = engine::Resources::LoadFromCurrent<engine::TextAsset>(kResourcePath);
  if (asset) {
    try {
      configModel_ = NetworkConfig::FromJson(asset->text());
    } catch (const NetworkConfig::FormatError& e) {
      engine::Log::Error(kResourcePath, " could not be read: ", e.what());
    }
  }
  // A malformed record logs twice: the parse error above, then this line.
  if (!configModel_) engine::Log::Error(kMissingLine);
}

const NetworkConfig& NetworkConfigLoader::configModel() const {
  if (!configModel_)
    throw MissingConfigError(std::string("no network configuration: the build lacks a readable resource ") +
                             kResourcePath);
  return *configModel_;
}

std::string NetworkConfigLoader::GetServerDomain() const {
  // Fetched before the override is checked, so a missing record throws even when an override is
  // set.
  const NetworkConfig& config = configModel();
  if (serverOverride_) return *serverOverride_;
  return isProductServer_ ? config.ProServerDomain : config.DevServerDomain;
}

std::vector<std::string> NetworkConfigLoader::GetBackUpServerDomain() const {
  const NetworkConfig& config = configModel();
  // The override is its own only backup, whichever server is selected.
  if (serverOverride_) return {*serverOverride_};
  if (isProductServer_) return config.ProServerDomainBackUp;
  return {config.DevServerDomain};
}

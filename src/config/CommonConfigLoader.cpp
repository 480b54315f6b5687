/*
 * Reads the common record once, in the constructor, and answers later queries from the copy kept
 * in configModel_. No current engine, no resource and a record that fails its checks all end
 * alike: configModel_ stays empty and the error is logged. From then on configModel() throws, and
 * GetAnalyticsAppKey with it, while GetAttributionToken answers with empty text.
 */
#include "config/CommonConfigLoader.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace {

constexpr const char* kResourcePath = "Config/CommonConfig";
// The line the game has always logged for a build without its common record.
constexpr const char* kMissingLine = "请检查Common相关的配置信息";

}  // namespace

CommonConfigLoader::CommonConfigLoader() {
  std::shared_ptr<const engine::TextAsset> asset;
  // Without a current engine there are no resources to ask, so asset stays null and reading is
  // skipped.
  if (engine::Engine::TryCurrent()) asset = engine::Resources::LoadFromCurrent<engine::TextAsset>(kResourcePath);
  if (asset) {
    try {
      configModel_ = CommonConfig::FromJson(asset->text());
    } catch (const CommonConfig::FormatError& e) {
      engine::Log::Error(kResourcePath, " could not be read: ", e.what());
    }
  }
  // A malformed record logs two lines: its own reason above, then this general one.
  if (!configModel_) engine::Log::Error(kMissingLine);
}

const CommonConfig& CommonConfigLoader::configModel() const {
  if (!configModel_)
    throw MissingConfigError(std::string("no common configuration: the build lacks a readable resource ") +
                             kResourcePath);
  return *configModel_;
}

std::string CommonConfigLoader::GetAnalyticsAppKey() const {
  const CommonConfig& config = configModel();
  switch (engine::Application::platform()) {
    case engine::RuntimePlatform::Android: return config.AnalyticsAndroidAppKey;
    case engine::RuntimePlatform::IPhonePlayer: return config.AnalyticsIOSAppKey;
    default: return {};
  }
}

std::string_view CommonConfigLoader::GetAttributionToken(std::string_view name) const {
  // Checked first so that configModel() below cannot throw: a build without the record simply has
  // no tokens.
  if (!HasConfig()) return {};
  const CommonConfig& config = configModel();
  const auto* tokens =
      engine::Application::platform() == engine::RuntimePlatform::Android        ? &config.AttributionAndroidTokens
      : engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer ? &config.AttributionIOSTokens
                                                                                 : nullptr;
  if (!tokens) return {};
  auto it = tokens->find(name);
  return it == tokens->end() ? std::string_view{} : std::string_view(it->second);
}

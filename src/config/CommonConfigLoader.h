// CommonConfigLoader: holds the build's CommonConfig for the run (read once, on first use, from
// the current engine's resources): the analytics key of the running platform and the store's
// cipher settings. Without a readable record it logs the prescribed line once and every value
// read throws MissingConfigError. Main thread.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "config/CommonConfig.h"
#include "ui/Singleton.h"

class CommonConfigLoader : public Singleton<CommonConfigLoader> {
 public:
  class MissingConfigError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  CommonConfigLoader();

  bool HasConfig() const { return configModel_.has_value(); }
  const CommonConfig& configModel() const;
  // Android's key on Android, iOS's on iOS, empty elsewhere (the editor sends nothing).
  std::string GetAnalyticsAppKey() const;
  // The attribution token of that name for the running platform; empty when the build has none.
  std::string_view GetAttributionToken(std::string_view name) const;

 private:
  std::optional<CommonConfig> configModel_;
};

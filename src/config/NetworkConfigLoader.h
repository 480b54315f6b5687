// NetworkConfigLoader: holds the build's NetworkConfig for the run (read once, on first use, from
// the current engine's resources) and answers which game-server hosts requests go to. Without a
// readable record it logs the prescribed line once and every value read throws MissingConfigError.
// Main thread.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/NetworkConfig.h"
#include "ui/Singleton.h"

class NetworkConfigLoader : public Singleton<NetworkConfigLoader> {
 public:
  class MissingConfigError : public std::runtime_error {
   public:
    using std::runtime_error::runtime_error;
  };

  NetworkConfigLoader();

  // --- the record
  bool HasConfig() const { return configModel_.has_value(); }
  const NetworkConfig& configModel() const;

  // --- hosts: production or development, by IsProductServer
  std::string GetServerDomain() const;
  // The production backups in the record's order, or the development host alone.
  std::vector<std::string> GetBackUpServerDomain() const;
  bool IsProductServer() const { return isProductServer_; }
  void SetIsProductServer(bool isProductServer) { isProductServer_ = isProductServer; }
  // One "host:port" that replaces every configured host (the command line's --server); the
  // request layer then has no backup to fail over to.
  void SetServerOverride(std::optional<std::string> hostPort) { serverOverride_ = std::move(hostPort); }
  const std::optional<std::string>& ServerOverride() const { return serverOverride_; }

  // --- the record's values
  uint8_t MaxConnectionPerServer() const { return configModel().MaxConnectionPerServer; }
  int32_t RequestTimeout() const { return configModel().RequestTimeout; }
  int32_t ConnectionTimeout() const { return configModel().ConnectionTimeout; }
  const std::string& ApplicationId() const { return configModel().ApplicationId; }
  const std::string& SecretKey() const { return configModel().SecretKey; }

 private:
  std::optional<NetworkConfig> configModel_;
  std::optional<std::string> serverOverride_;
  bool isProductServer_ = true;
};

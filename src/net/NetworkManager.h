// NetworkManager: every HTTP exchange of the game passes here. It turns a URL and a body into a
// request of the transport, applies the current header set, keeps each live request under a
// text tag ("1", "2", ... for the whole run) and turns each completion into the reply text or a
// NetworkError. Created on first use with the build's limits (NetworkConfig); lives for the run.
//
// Main thread only: requests are sent from game logic and every completion runs on the main
// thread inside the frame's poll. There is one current header set, so a request site configures
// it immediately before sending (ClientBaseRequest does).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "net/NetworkError.h"
#include "net/NetworkTransport.h"
#include "platform/http/HttpResponse.h"
#include "ui/Singleton.h"

class NetworkManager : public Singleton<NetworkManager> {
 public:
  using OnSuccess = std::function<void(const std::string& text)>;
  using OnFail = std::function<void(NetworkError error)>;
  using HeaderMap = std::map<std::string, std::string>;

  // --- headers
  // Replaces the header set as a whole; nullopt keeps the current one.
  void ConfigHTTPHeader(std::optional<HeaderMap> header);
  // Kept from the game's first version; the header set starts empty and stays so until configured.
  void ConfigDefaultHeader() {}
  const HeaderMap& httpHeaderDic() const { return httpHeaderDic_; }

  // --- sending (both return the request's tag; either callback may be empty)
  std::string PostRequest(const std::string& uri, const std::string& body, OnSuccess onSuccess, OnFail onFail);
  std::string GetRequest(const std::string& uri, OnSuccess onSuccess, OnFail onFail);
  // Applies the header set, starts the request and keeps it under `tag`.
  void SendRequest(http::HttpRequest request, http::HttpCompletion onComplete, const std::string& tag);
  void AddHttpHeader(http::HttpRequest& request) const;

  // --- live requests
  // An older request under the same tag is aborted first.
  void AddRequest(const std::string& tag, NetworkTransport::RequestId request);
  // Aborts and forgets; its failure callback still hears Aborted.
  void AbortRequest(const std::string& tag);
  // Forgets without aborting.
  void RemoveRequest(const std::string& tag);
  void AbortAll();
  bool IsLive(const std::string& tag) const { return httpRequestDic_.contains(tag); }
  size_t LiveCount() const { return httpRequestDic_.size(); }
  int64_t lastRequestId() const { return lastRequestId_; }

  // --- completion
  // A finished 2xx reply gives its body to onSuccess; anything else goes to HandleFailRequest.
  static void HandleTextCallback(http::HttpResponse response, const OnSuccess& onSuccess, const OnFail& onFail);
  // Classifies the failure (state, status code, message) and calls onFail.
  static void HandleFailRequest(const http::HttpResponse& response, const OnFail& onFail);
  static NetworkError ErrorOf(const http::HttpResponse& response);

  // --- the transport (tests replace it; live requests of the old one are dropped unanswered)
  void SetTransport(std::unique_ptr<NetworkTransport> transport);
  NetworkTransport& Transport() { return *transport_; }
  // The client limits of the build's network record (the client's defaults without one).
  static http::HttpClientSettings ConfiguredSettings();

 private:
  friend class Singleton<NetworkManager>;
  NetworkManager();

  std::string NextTag();
  std::string Send(http::HttpRequest request, OnSuccess onSuccess, OnFail onFail);

  std::unique_ptr<NetworkTransport> transport_;
  std::map<std::string, NetworkTransport::RequestId> httpRequestDic_;
  HeaderMap httpHeaderDic_;
  int64_t lastRequestId_ = 0;
};

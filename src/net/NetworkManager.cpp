/*
 * Sends requests through a replaceable transport and sorts their completions into success and
 * failure. Send gives each request a new tag, SendRequest adds the headers, starts it and records
 * the transport's id under that tag, and the completion later runs the callbacks and drops the
 * tag. The tag map is what ties these steps together, so a completion checks the id before it
 * removes an entry.
 */
#include "net/NetworkManager.h"

#include <algorithm>
#include <chrono>

#include "config/NetworkConfigLoader.h"
#include "net/ErrorMessageEntity.h"
#include "net/HttpClientTransport.h"
#include "platform/engine/Log.h"

namespace {

// Spaces and tabs: the server's sentence comes back as one word ("abearertokenisrequired"),
// which is how the game has always logged and reported it.
std::string WithoutBlanks(std::string text) {
  std::erase_if(text, [](char c) { return c == ' ' || c == '\t'; });
  return text;
}

}  // namespace

// The limits are read once, here; a configuration loaded later does not reach this transport.
NetworkManager::NetworkManager() : transport_(std::make_unique<HttpClientTransport>(ConfiguredSettings())) {}

http::HttpClientSettings NetworkManager::ConfiguredSettings() {
  http::HttpClientSettings settings;
  NetworkConfigLoader& config = NetworkConfigLoader::Instance();
  if (!config.HasConfig()) return settings;  // the loader has logged the missing record
  settings.maxConnectionsPerHost = config.MaxConnectionPerServer();
  settings.requestTimeout = std::chrono::seconds(config.RequestTimeout());
  settings.connectTimeout = std::chrono::seconds(config.ConnectionTimeout());
  return settings;
}

void NetworkManager::ConfigHTTPHeader(std::optional<HeaderMap> header) {
  // An empty map is still a value and clears the headers; only nullopt leaves them as they were.
  if (header) httpHeaderDic_ = std::move(*header);
}

std::string NetworkManager::PostRequest(const std::string& uri, const std::string& body, OnSuccess onSuccess,
                                        OnFail onFail) {
  http::HttpRequest request{.method = http::HttpMethod::Post, .url = uri, .body = body};
  return Send(std::move(request), std::move(onSuccess), std::move(onFail));
}

std::string NetworkManager::GetRequest(const std::string& uri, OnSuccess onSuccess, OnFail onFail) {
  http::HttpRequest request{.method = http::HttpMethod::Get, .url = uri};
  return Send(std::move(request), std::move(onSuccess), std::move(onFail));
}

std::string NetworkManager::NextTag() {
  // The counter only grows, even when the transport is replaced, so an old tag does not come to
  // mean a later request.
  ++lastRequestId_;
  return std::to_string(lastRequestId_);
}

std::string NetworkManager::Send(http::HttpRequest request, OnSuccess onSuccess, OnFail onFail) {
  std::string tag = NextTag();
  // The completion has to be built before the transport gives out the id, so both share this cell.
  // It starts at 0, which is never a real id, and is filled once SendRequest returns.
  auto self = std::make_shared<NetworkTransport::RequestId>(0);
  auto onComplete = [this, tag, self, onSuccess = std::move(onSuccess),
                     onFail = std::move(onFail)](http::HttpResponse response) {
    // The tag goes whatever the callbacks do, unless a newer request took it over meanwhile.
    struct Forget {
      NetworkManager* manager;
      const std::string& tag;
      NetworkTransport::RequestId id;
      ~Forget() {
        // The id decides, not the tag alone. If tag "5" was started as id 9 and now holds id 12,
        // the end of 9 leaves the entry alone; after AbortRequest the tag is gone and there is
        // nothing to do.
        auto it = manager->httpRequestDic_.find(tag);
        if (it != manager->httpRequestDic_.end() && it->second == id) manager->RemoveRequest(tag);
      }
    } forget{this, tag, *self};
    // The tag is dropped only after this returns, so a request that was not aborted still counts
    // as live inside its own callback.
    HandleTextCallback(std::move(response), onSuccess, onFail);
  };
  SendRequest(std::move(request), std::move(onComplete), tag);
  *self = httpRequestDic_.at(tag);
  return tag;
}

void NetworkManager::SendRequest(http::HttpRequest request, http::HttpCompletion onComplete, const std::string& tag) {
  // Headers are copied into the request here, so a later ConfigHTTPHeader does not change one
  // already sent.
  AddHttpHeader(request);
  // The transport never completes inside Send, so keeping the request after starting it is safe.
  NetworkTransport::RequestId id = transport_->Send(std::move(request), std::move(onComplete));
  AddRequest(tag, id);
}

void NetworkManager::AddHttpHeader(http::HttpRequest& request) const {
  // Appends, so headers the request already carries stay in place.
  for (const auto& [name, value] : httpHeaderDic_) request.headers.emplace_back(name, value);
}

void NetworkManager::AddRequest(const std::string& tag, NetworkTransport::RequestId request) {
  // Matters to callers that pick their own tag. Coming from SendRequest, the new request has
  // already started when the older one is aborted.
  if (httpRequestDic_.contains(tag)) AbortRequest(tag);
  httpRequestDic_[tag] = request;
}

void NetworkManager::AbortRequest(const std::string& tag) {
  auto it = httpRequestDic_.find(tag);
  if (it == httpRequestDic_.end()) return;
  // The id is copied first because erasing the entry invalidates the iterator. The tag stops being
  // live at once, while the Aborted completion arrives later.
  NetworkTransport::RequestId id = it->second;
  httpRequestDic_.erase(it);
  transport_->Abort(id);
}

void NetworkManager::RemoveRequest(const std::string& tag) { httpRequestDic_.erase(tag); }

void NetworkManager::AbortAll() {
  std::map<std::string, NetworkTransport::RequestId> live;
  // Empties the map in one step and walks a local copy, so the loop does not depend on
  // httpRequestDic_ staying unchanged.
  live.swap(httpRequestDic_);
  for (const auto& [tag, id] : live) transport_->Abort(id);
}

void NetworkManager::HandleTextCallback(http::HttpResponse response, const OnSuccess& onSuccess, const OnFail& onFail) {
  // Finished only means that a reply arrived: a 404 is Finished too, but goes to the failure side
  // with code 404.
  if (response.state == http::HttpRequestState::Finished && response.IsHttpSuccess()) {
    if (onSuccess) onSuccess(response.body);
    return;
  }
  HandleFailRequest(response, onFail);
}

void NetworkManager::HandleFailRequest(const http::HttpResponse& response, const OnFail& onFail) {
  NetworkError error = ErrorOf(response);
  if (onFail) onFail(std::move(error));
}

NetworkError NetworkManager::ErrorOf(const http::HttpResponse& response) {
  NetworkError error;
  error.code = response.statusCode;
  switch (response.state) {
    case http::HttpRequestState::Finished: {
      error.state = ErrorState::Unknown;
      // A body that does not parse as an error entity leaves the message empty; the status code
      // still tells what happened.
      if (std::optional<ErrorMessageEntity> entity = ErrorMessageEntity::FromJson(response.body))
        error.message = WithoutBlanks(entity->message);
      break;
    }
    case http::HttpRequestState::Error:
      error.state = ErrorState::Error;
      error.message = response.errorMessage.empty() ? "No Exception" : response.errorMessage;
      break;
    case http::HttpRequestState::Aborted:
      error.state = ErrorState::Aborted;
      error.message = "Request Aborted!";
      break;
    case http::HttpRequestState::ConnectionTimedOut:
      error.state = ErrorState::ConnectionTimedOut;
      error.message = "Connection Timed Out!";
      break;
    case http::HttpRequestState::TimedOut:
      error.state = ErrorState::TimedOut;
      error.message = "Processing the request Timed Out!";
      break;
    default:
      // States without a case of their own are reported as Unknown, with whatever text the
      // transport gave.
      error.state = ErrorState::Unknown;
      error.message = response.errorMessage;
      break;
  }
  return error;
}

void NetworkManager::SetTransport(std::unique_ptr<NetworkTransport> transport) {
  // The stored ids belong to the old transport. Kept, they could match unrelated requests of the
  // new one, and an abort would hit the wrong request.
  httpRequestDic_.clear();
  transport_ = std::move(transport);
}

// ClientBaseRequest<Operation, Input, Output>: one request to one endpoint. It couples the
// endpoint (route and method), the body and the reply type, builds the URL, picks the server
// domain by the endpoint's scores and wraps the caller's callbacks.
//
// A request site, always in this order (NetworkManager keeps only one current header set):
//   ClientBaseRequest<LoginOperation, LoginRequestInput, RequestOutput> request;
//   request.ConfigHttpHeader(false);   // with or without the bearer token
//   request.RequestAPI.input = ...;    // (and ConfigHttpDomain(false) for a whole-URL route)
//   request.Request(onSuccess, onFail);
// The request object may go as soon as Request returns; the callbacks carry what they need.
//
// Domain failover: every concrete request type keeps its own score table (apiDomainConnDict).
// A success with a success callback raises the score of the host requested, a failure without
// any HTTP reply (code 0) with a failure callback lowers it; HTTP error replies change nothing.
// Main thread only.
#pragma once

#include <string>
#include <type_traits>
#include <utility>

#include "config/NetworkConfigLoader.h"
#include "net/DomainScoreTable.h"
#include "net/NetworkManager.h"
#include "net/RequestAPI.h"
#include "net/RequestCallback.h"
#include "net/RequestInput.h"
#include "net/RequestOperation.h"
#include "net/RequestOutput.h"
#include "net/UriUtils.h"
#include "state/CommonDataHandler.h"

template <class Operation, class Input, class Output>
class ClientBaseRequest {
  static_assert(std::is_base_of_v<RequestOperation, Operation>, "Operation must derive from RequestOperation");
  static_assert(std::is_base_of_v<RequestInput, Input>, "Input must derive from RequestInput");
  static_assert(std::is_base_of_v<RequestOutput, Output>, "Output must derive from RequestOutput");

 public:
  ClientBaseRequest() = default;

  // --- set-up, immediately before Request
  // {"Content-Type": "application/json"}, plus "Authorization: Bearer <SessinToken>" when asked
  // for and a token is stored; handed to NetworkManager as its current header set.
  void ConfigHttpHeader(bool isAddToken) {
    NetworkManager::HeaderMap header{{"Content-Type", "application/json"}};
    if (isAddToken) {
      std::string token = CommonDataHandler::Instance().SessinToken();
      if (!token.empty()) header["Authorization"] = "Bearer " + token;
    }
    NetworkManager::Instance().ConfigHTTPHeader(std::move(header));
  }
  void ConfigHttpDomain(bool isAddDomain) { isAddApiDomain = isAddDomain; }
  void IsHttpForGetRequest(bool isHttp) { isGetAddHttp = isHttp; }

  // --- sending; each returns the request's tag
  std::string Request(RequestSuccess<Output> onSuccess, RequestFail onFail) {
    if (RequestAPI.operation.Method() == Method::Post) return PostRequst(std::move(onSuccess), std::move(onFail));
    return GetRequst(std::move(onSuccess), std::move(onFail));
  }
  std::string PostRequst(RequestSuccess<Output> onSuccess, RequestFail onFail) {
    std::string body = RequestAPI.input.ToJson();
    std::string url = UriUtils::WithDefaultScheme(Path(false));
    return NetworkManager::Instance().PostRequest(url, body, WrapSuccess(url, std::move(onSuccess)),
                                                  WrapFail(url, std::move(onFail)));
  }
  std::string GetRequst(RequestSuccess<Output> onSuccess, RequestFail onFail) {
    std::string url = Path(true);
    return NetworkManager::Instance().GetRequest(url, WrapSuccess(url, std::move(onSuccess)),
                                                 WrapFail(url, std::move(onFail)));
  }

  // --- the URL
  // With the domain: GET "http://" (or "https://") + domain + route, POST domain + route (its
  // scheme added when sent); without: the route alone, a whole URL.
  std::string Path(bool isGetRequest) {
    std::string route = RequestAPI.operation.Route();
    if (!isAddApiDomain) return route;
    if (isGetRequest) return (isGetAddHttp ? "http://" : "https://") + ApiDomain() + route;
    return ApiDomain() + route;
  }
  // The best-scoring domain of this request type; the table starts as the server domain and its
  // backups, all at 0, so the server domain goes first.
  std::string ApiDomain() {
    NetworkConfigLoader& config = NetworkConfigLoader::Instance();
    if (apiDomainConnDict.empty()) {
      apiDomainConnDict.Set(config.GetServerDomain(), 0);
      for (const std::string& backup : config.GetBackUpServerDomain()) apiDomainConnDict.Set(backup, 0);
    }
    if (std::optional<std::string> best = apiDomainConnDict.Best()) return *best;
    return config.GetServerDomain();
  }

  ::RequestAPI<Operation, Input, Output> RequestAPI;
  bool isAddApiDomain = true;
  bool isGetAddHttp = true;
  inline static DomainScoreTable apiDomainConnDict;

 private:
  NetworkManager::OnSuccess WrapSuccess(const std::string& url, RequestSuccess<Output> onSuccess) const {
    bool scored = isAddApiDomain && onSuccess;
    return [scored, host = UriUtils::AuthorityOf(url), onSuccess = std::move(onSuccess)](const std::string& result) {
      Output output;
      output.Setoutput(result);
      if (scored) apiDomainConnDict.Add(host, +1);
      if (onSuccess) onSuccess(output);
    };
  }
  NetworkManager::OnFail WrapFail(const std::string& url, RequestFail onFail) const {
    bool scored = isAddApiDomain && onFail;
    return [scored, host = UriUtils::AuthorityOf(url), onFail = std::move(onFail)](NetworkError error) {
      if (scored && error.code == 0) apiDomainConnDict.Add(host, -1);
      if (onFail) onFail(std::move(error));
    };
  }
};

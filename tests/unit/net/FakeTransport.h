// FakeTransport: a scripted NetworkTransport for the faults no real peer on loopback produces on
// demand (a connection time-out, a reply cut short, a 500). It keeps every request sent; a test
// completes them with the response it wants, as the frame's poll would.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/DomainScoreTable.h"
#include "net/NetworkManager.h"
#include "platform/http/HttpResponse.h"
#include "support/GameFixture.h"

class FakeTransport final : public NetworkTransport {
 public:
  struct Sent {
    RequestId id = 0;
    http::HttpRequest request;
    http::HttpCompletion onComplete;
    bool aborted = false;
    bool completed = false;

    std::string Header(std::string_view name) const {
      for (const auto& [key, value] : request.headers)
        if (key == name) return value;
      return {};
    }
  };

  RequestId Send(http::HttpRequest request, http::HttpCompletion onComplete) override {
    auto sent = std::make_shared<Sent>();
    sent->id = ++lastId_;
    sent->request = std::move(request);
    sent->onComplete = std::move(onComplete);
    requests.push_back(sent);
    return sent->id;
  }
  void Abort(RequestId id) override {
    for (auto& sent : requests)
      if (sent->id == id && !sent->completed) sent->aborted = true;
  }

  // Completes request `index` (in sending order) once; an aborted one hears Aborted whatever is given.
  void Complete(size_t index, http::HttpResponse response) {
    ASSERT_LT(index, requests.size());
    Sent& sent = *requests[index];
    ASSERT_FALSE(sent.completed) << "request " << index << " completed twice";
    sent.completed = true;
    if (sent.aborted) response = {.state = http::HttpRequestState::Aborted};
    sent.onComplete(std::move(response));
  }
  void CompleteLast(http::HttpResponse response) { Complete(requests.size() - 1, std::move(response)); }
  // The completions an abort has queued, as the next poll would deliver them.
  void DeliverAborted() {
    for (size_t i = 0; i < requests.size(); ++i)
      if (requests[i]->aborted && !requests[i]->completed) Complete(i, {});
  }

  static http::HttpResponse Reply(int status, std::string body) {
    return {.state = http::HttpRequestState::Finished, .statusCode = status, .body = std::move(body)};
  }
  static http::HttpResponse Refused() {
    return {.state = http::HttpRequestState::Error, .errorMessage = "Failed to connect to 127.0.0.1 port 8765"};
  }

  std::vector<std::shared_ptr<Sent>> requests;

 private:
  RequestId lastId_ = 0;
};

// A fresh game whose request layer sends into a FakeTransport, with forgotten domain scores.
class FakeNetworkTest : public testsupport::GameTest {
 protected:
  FakeNetworkTest() {
    DomainScoreTable::ResetAll();
    auto fake = std::make_unique<FakeTransport>();
    transport = fake.get();
    NetworkManager::Instance().SetTransport(std::move(fake));
  }
  ~FakeNetworkTest() override { DomainScoreTable::ResetAll(); }

  FakeTransport* transport = nullptr;
};

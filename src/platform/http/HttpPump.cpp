#include "platform/http/HttpPump.h"

#include "platform/engine/GameObject.h"
#include "platform/http/HttpClient.h"

namespace http {

engine::Handle<HttpPump> HttpPump::Install(HttpClient& client) {
  if (HttpPump* existing = client.Pump()) return existing;
  engine::GameObject* object = engine::GameObject::Create("HttpPump");
  object->SetHiddenInHierarchy(true);
  object->SetKeepAcrossSceneLoads();
  return object->AddComponent<HttpPump>(client);
}

// A client has one pump: a newer one takes over and the older one stops polling.
HttpPump::HttpPump(HttpClient& client) : client_(&client) {
  if (HttpPump* previous = client.Pump()) previous->client_ = nullptr;
  client.SetPump(this);
}

void HttpPump::Update() {
  if (client_) client_->Poll();
}

void HttpPump::OnDestroy() {
  if (client_ && client_->Pump() == this) client_->SetPump(nullptr);
  client_ = nullptr;
}

}  // namespace http

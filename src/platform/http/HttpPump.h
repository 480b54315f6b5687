// HttpPump: ties an HttpClient to the frame loop. Its Update polls the client once per frame,
// so the client's completions run on the main thread inside that frame's Update. It lives on a
// hidden object kept across scene loads; the client and the pump may die in either order.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace http {

class HttpClient;

class HttpPump final : public engine::Component {
 public:
  // The client's pump, created on first call in the current engine's scene (object "HttpPump").
  static engine::Handle<HttpPump> Install(HttpClient& client);

  explicit HttpPump(HttpClient& client);
  // Null once the client is gone.
  HttpClient* Client() const { return client_; }

 protected:
  void Update() override;
  void OnDestroy() override;

 private:
  friend class HttpClient;

  HttpClient* client_;
};

}  // namespace http

// Fuzz target of the plain replies the request layer reads: the server time, the geolocation
// answer, the account-link reply (and the user record in it), the login envelope's meta and
// interstitial rules, and the error object of a refusal, each with the input as the body. A reply
// must end in its value or ResponseFormatError (a refusal's body in an error, whatever it holds).
// Anything else (another exception, a crash, a sanitizer report, a broken invariant below) is a
// fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "config/CustomConfig.h"
#include "net/ErrorMessageEntity.h"
#include "net/LocationOutput.h"
#include "net/MetaEntity.h"
#include "net/NetworkManager.h"
#include "net/ResponseFormatError.h"
#include "net/ThirdLoginApiRequestOutput.h"
#include "net/TimestampOutput.h"
#include "net/UserInfo.h"
#include "platform/http/HttpResponse.h"

namespace {

template <class Read>
void Outcome(Read read) {
  try {
    read();
  } catch (const ResponseFormatError&) {
  }
}

// What the game writes of a user it read, it reads back the same.
void CheckRoundTrip(const UserInfo& user) {
  nlohmann::json written = nlohmann::json::parse(user.toString(), nullptr, /*allow_exceptions=*/false);
  if (written.is_discarded() || written.get<UserInfo>() != user) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);

  Outcome([&] {
    TimestampOutput output;
    output.Setoutput(body);
    const std::optional<TimestampRequestEntity>& entity = output.TimestampRequestEntity();
    // A body that reads is an entity, with or without a time; an empty one is no reply yet.
    if (!entity) {
      if (!body.empty()) std::abort();
      return;
    }
    if (entity->data && ServerTime::FromJson(entity->data->toString()).timestamp != entity->data->timestamp)
      std::abort();
  });
  Outcome([&] { (void)LocationOutput::FromJson(body); });
  Outcome([&] { (void)MetaEntity::FromJson(body); });
  Outcome([&] { (void)CustomConfig::FromJson(body, CustomConfig{}); });
  Outcome([&] {
    ThirdLoginApiRequestOutput output;
    output.Setoutput(body);
    if (const std::optional<UserInfo>& user = output.ThirdLoginRequestEntity().user) CheckRoundTrip(*user);
  });
  Outcome([&] {
    // A user record on its own, as the login answer's "user" carries it.
    nlohmann::json value = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
    if (!value.is_discarded()) CheckRoundTrip(value.get<UserInfo>());
  });

  // A refusal never throws: its body gives the message or nothing.
  (void)ErrorMessageEntity::FromJson(body);
  http::HttpResponse refusal;
  refusal.state = http::HttpRequestState::Finished;
  refusal.statusCode = 400;
  refusal.body = body;
  (void)NetworkManager::ErrorOf(refusal);
  return 0;
}

// The client in the frame loop: an HttpPump polls it inside each frame's Update, survives scene
// loads, and the pump and the client may go away in either order.
#include <gtest/gtest.h>

#include <optional>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/http/HttpClient.h"
#include "platform/http/HttpPump.h"
#include "support/EngineFixture.h"
#include "unit/http/LoopbackServer.h"

using engine::GameObject;
using engine::Handle;
using http::HttpClient;
using http::HttpPump;
using http::HttpResponse;
using namespace std::chrono_literals;

namespace {

class HttpPumpTest : public testsupport::EngineTest {
 protected:
  // Frames on the manual clock until `done` holds; curl's own timers run on real time, so the
  // loop is bounded in real time.
  bool StepUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    // The engine's clock is stepped by hand and says nothing about how long the network takes,
    // hence the steady clock.
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      // Raised just around Step, so that a completion can record whether it ran within a frame.
      insideFrame = true;
      Step();
      insideFrame = false;
      std::this_thread::sleep_for(1ms);
    }
    return true;
  }

  httptest::LoopbackServer server;
  // Optional so that a test can destroy the client before the pump. Declared after the server, it
  // is destroyed first, and both go before the engine fixture in the base class.
  std::optional<HttpClient> client{std::in_place};
  bool insideFrame = false;
};

TEST_F(HttpPumpTest, CompletionsRunInsideTheFramesOfAKeptHiddenPump) {
  engine().RegisterScene("Next", [] { GameObject::Create("SceneObject"); });
  Handle<HttpPump> pump = HttpPump::Install(*client);
  ASSERT_TRUE(pump);
  EXPECT_EQ(HttpPump::Install(*client), pump) << "one pump per client";
  EXPECT_EQ(engine().DumpHierarchy().find("HttpPump"), std::string::npos);

  // -1 means not completed yet; the completion replaces it with the number of the frame it ran in.
  int64_t completedInFrame = -1;
  bool ranInsideFrame = false;
  client->Send({.url = server.Url("/echo")}, [&](HttpResponse response) {
    EXPECT_EQ(response.statusCode, 200);
    ranInsideFrame = insideFrame;
    completedInFrame = engine::Time::frameCount();
  });
  // Requested after the Send and before the first Step, so the answer has to arrive through a pump
  // that was installed before the load.
  engine().LoadScene("Next");

  ASSERT_TRUE(StepUntil([&] { return completedInFrame >= 0; }));
  EXPECT_TRUE(ranInsideFrame);
  EXPECT_TRUE(pump) << "kept across the scene load";
  EXPECT_TRUE(pump->gameObject()->KeepsAcrossSceneLoads());
}

TEST_F(HttpPumpTest, APumpWhoseClientIsGoneDestroysItself) {
  Handle<HttpPump> pump = HttpPump::Install(*client);
  // Still held by the server when the client is reset, so a completion run during or after that
  // would fail the test.
  client->Send({.url = server.Url("/slow")}, [](HttpResponse) { FAIL() << "the client is gone"; });
  Step();
  client.reset();

  // The pump sees the loss at once, but the handle is expected to turn false only after one more
  // frame.
  EXPECT_EQ(pump->Client(), nullptr);
  Step();
  EXPECT_FALSE(pump);
}

TEST_F(HttpPumpTest, AClientOutlivesItsPumpAndCanGetANewOne) {
  Handle<HttpPump> first = HttpPump::Install(*client);
  engine::Object::Destroy(first->gameObject());
  // Destroyed objects are freed at the end of the frame, so a Step is needed before the handle is
  // checked.
  Step();
  ASSERT_FALSE(first);

  // Install keeps one pump per client, and here it must not hand back the destroyed one.
  Handle<HttpPump> second = HttpPump::Install(*client);
  bool done = false;
  client->Send({.url = server.Url("/echo")}, [&](HttpResponse) { done = true; });
  EXPECT_TRUE(StepUntil([&] { return done; }));
  EXPECT_TRUE(second);
}

TEST_F(HttpPumpTest, ACompletionOwnedByADestroyedObjectIsSkipped) {
  HttpPump::Install(*client);
  GameObject* kept = GameObject::Create("Kept");
  GameObject* destroyed = GameObject::Create("Destroyed");
  int keptCalls = 0, destroyedCalls = 0;
  // The owner is an engine object here instead of a weak_ptr; the completion is tied to its life
  // in the same way.
  client->Send(
      {.url = server.Url("/echo")}, [&](HttpResponse) { ++keptCalls; }, kept);
  http::HttpRequestHandle dropped = client->Send(
      {.url = server.Url("/echo")}, [&](HttpResponse) { ++destroyedCalls; }, destroyed);
  engine::Object::Destroy(destroyed);  // gone from this moment, freed at the end of the frame

  ASSERT_TRUE(StepUntil([&] { return client->InFlightCount() == 0; }));
  EXPECT_EQ(keptCalls, 1);
  EXPECT_EQ(destroyedCalls, 0);
  EXPECT_FALSE(dropped.IsInFlight());
}

}  // namespace

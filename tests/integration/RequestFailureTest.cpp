// How real failures reach a request's failure callback: a server that is down, one that hangs,
// an abort, and the server's refusals with their error objects. (A connection time-out and a
// 500 are not to be had on loopback on demand; the unit tests script those.)
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "integration/NetworkGameFixture.h"
#include "net/Client.h"
#include "net/ClientBaseRequest.h"
#include "net/SendCountryAPIInput.h"
#include "net/SendCountryAPIOperation.h"
#include "net/ThirdLoginApiOperation.h"
#include "net/ThirdLoginApiRequestInput.h"
#include "net/ThirdLoginApiRequestOutput.h"

namespace {

// Drives real HTTP requests into failure and checks the NetworkError that comes out. Each test
// picks a server first (a closed port, a silent one or the real trainer-server), starts the game
// against its domain, and then sends the request through LoginError or Refusal. Both helpers step
// frames until a callback is heard and hand back the error. An empty result means success or no
// answer in time, so the tests assert has_value before they read it.
class RequestFailureTest : public testsupport::NetworkGameTest {
 protected:
  // The login run to its end: the error its failure callback heard, if any.
  std::optional<NetworkError> LoginError(bool abort = false) {
    std::optional<NetworkError> error;
    bool done = false;
    Client::LoginServer([&](const RequestOutput&) { done = true; },
                        [&](NetworkError e) {
                          error = e;
                          done = true;
                        });
    // The abort comes before the first frame is stepped, so the request is still under way.
    if (abort) NetworkManager::Instance().AbortAll();
    // RunUntil gives up after 15 real seconds, longer than the record's default request time-out
    // of 10, so a time-out can still be heard.
    EXPECT_TRUE(RunUntil([&] { return done; }));
    return error;
  }

  // The caller sets the header and input beforehand and keeps the request alive until this
  // returns.
  template <class Operation, class Input, class Output>
  std::optional<NetworkError> Refusal(ClientBaseRequest<Operation, Input, Output>& request) {
    std::optional<NetworkError> error;
    bool done = false;
    request.Request([&](const Output&) { done = true; },
                    [&](NetworkError e) {
                      error = e;
                      done = true;
                    });
    EXPECT_TRUE(RunUntil([&] { return done; }));
    return error;
  }
};

TEST_F(RequestFailureTest, AServerThatIsDownIsATransportErrorWithoutCode) {
  testsupport::LoopbackPort down(/*listening=*/false);
  StartGame({.server = down.Domain()});
  std::optional<NetworkError> error = LoginError();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(error->state, ErrorState::Error);
  EXPECT_EQ(error->code, 0);
  EXPECT_FALSE(error->message.empty());
  EXPECT_NE(error->message, "No Exception");
}

TEST_F(RequestFailureTest, AServerThatNeverAnswersTimesOut) {
  testsupport::LoopbackPort hanging(/*listening=*/true);
  // The kernel completes the connection from the listen backlog, so it is the wait for a reply
  // that runs out after one second.
  StartGame({.server = hanging.Domain(), .requestTimeout = 1, .connectionTimeout = 1});
  std::optional<NetworkError> error = LoginError();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, (NetworkError{ErrorState::TimedOut, 0, "Processing the request Timed Out!"}));
}

TEST_F(RequestFailureTest, AnAbortedRequestHearsAborted) {
  testsupport::LoopbackPort hanging(/*listening=*/true);
  StartGame({.server = hanging.Domain()});
  std::optional<NetworkError> error = LoginError(/*abort=*/true);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, (NetworkError{ErrorState::Aborted, 0, "Request Aborted!"}));
  // Hearing the callback is not enough: the aborted request must also have left the manager.
  EXPECT_EQ(NetworkManager::Instance().LiveCount(), 0u);
}

TEST_F(RequestFailureTest, TheServersRefusalsArriveWithTheirStatusAndMessage) {
  testsupport::TrainerServerProcess server(
      testsupport::TrainerServerProcess::Settings(testsupport::kIntegrationPassphrase));
  ASSERT_NE(server.Port(), 0) << server.Log();
  StartGame({.server = server.Domain()});
  // No login runs here, so the user id is set by hand; the 404 text below quotes it.
  CommonDataHandler::Instance().SetUserId("nobody");

  ClientBaseRequest<ThirdLoginApiOperation, ThirdLoginApiRequestInput, ThirdLoginApiRequestOutput> link;
  link.ConfigHttpHeader(true);  // no token stored
  std::optional<NetworkError> error = Refusal(link);
  ASSERT_TRUE(error.has_value());
  // Both refusals have the state Unknown, so only code and message tell them apart. The message is
  // compared in the form it arrives in, without spaces.
  EXPECT_EQ(*error, (NetworkError{ErrorState::Unknown, 401, "abearertokenisrequired"}));

  ClientBaseRequest<SendCountryAPIOperation, SendCountryAPIInput, RequestOutput> country;
  country.ConfigHttpHeader(false);
  country.RequestAPI.input.country = "NZ";
  error = Refusal(country);
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(*error, (NetworkError{ErrorState::Unknown, 404, "thereisnouser\"nobody\""}));
}

}  // namespace

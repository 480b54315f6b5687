// What a handler reads from a body: the event arguments and the typed positional parameters.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/MessageArgs.h"
#include "ui/MessageBody.h"

namespace {

// Builds message bodies by hand and reads them back the way a handler does, first through Args and
// then by position and type. The types declared here serve as payloads: enums, a plain struct and
// a class derived from EventArgs. The last test runs reads that must fail and checks the error
// texts.
enum class WindowID { MainView = 1, ShopView = 2 };
// Its value 1 is also that of WindowID::MainView, so a read that compared numbers and not types
// would wrongly succeed.
enum class RewardType { AUTOCLICK = 1 };

struct Amount {
  double number = 0;
  int units = 0;
};

// A second kind of EventArgs, to show that Args accepts derived types other than MessageArgs.
struct ResultArgs : EventArgs {
  bool rewarded = true;
};

// There is no sender, and the default name serves tests in which the message name does not matter.
MessageBody Body(std::vector<MessageParam> param, MessageName name = MessageName::OnWindowShow) {
  return MessageBody{nullptr, std::move(param), name};
}

TEST(MessageBodyTest, ArgsIsTheFirstParameterWhenItHoldsEventArgsAndTheSharedEmptyOneOtherwise) {
  auto args = std::make_shared<MessageArgs>(std::vector<MessageParam>{true});
  auto own = std::make_shared<ResultArgs>();
  // The empty arguments are one shared object, so comparing addresses is enough to recognise them.
  const EventArgs* empty = EventArgs::Empty().get();

  EXPECT_EQ(&Body({args}).Args(), args.get());
  EXPECT_EQ(&Body({own, 3}).Args(), own.get());
  EXPECT_EQ(&Body({}).Args(), empty);
  EXPECT_EQ(&Body({WindowID::ShopView}).Args(), empty);
  EXPECT_EQ(&Body({3, args}).Args(), empty);  // only the first position counts
  // A null pointer of the right type counts as no arguments.
  EXPECT_EQ(&Body({std::shared_ptr<MessageArgs>()}).Args(), empty);

  // The body is a temporary that ends with this statement; the pointer stays valid because args
  // still owns the object.
  const auto* read = dynamic_cast<const MessageArgs*>(&Body({args}).Args());
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(read->ParamArray().at(0).As<bool>());
}

TEST(MessageBodyTest, ParametersReadBackAsTheGamePassesThem) {
  int32_t small = -3;
  uint8_t tiny = 200;
  Amount coins{1.5, 2};
  // The values probe the conversion: 200 would read as -56 from a signed byte, and 1 << 40 does
  // not fit in 32 bits.
  MessageBody body = Body({WindowID::ShopView, true, small, tiny, int64_t{1} << 40, "label", coins, nullptr});

  EXPECT_EQ(body.ParamAs<WindowID>(0), WindowID::ShopView);
  EXPECT_TRUE(body.ParamAs<bool>(1));
  EXPECT_EQ(body.ParamAs<int64_t>(2), -3);  // every integer width travels as int64_t
  EXPECT_EQ(body.ParamAs<int64_t>(3), 200);
  EXPECT_EQ(body.ParamAs<int64_t>(4), int64_t{1} << 40);
  EXPECT_EQ(body.ParamAs<std::string>(5), "label");
  EXPECT_EQ(body.ParamAs<Amount>(6).units, 2);  // a copy: the sender's object may change later
  EXPECT_TRUE(body.param[7].IsNull());
}

TEST(MessageBodyTest, AWrongTypeOrAMissingPositionFailsNamingMessagePositionAndTypes) {
  MessageBody body = Body({WindowID::MainView, true}, MessageName::OnWindowClose);
  struct Case {
    std::function<void()> read;
    std::vector<std::string> mentions;
  };
  const Case cases[] = {
      {[&] { body.ParamAs<RewardType>(0); }, {"OnWindowClose parameter 0", "WindowID", "RewardType"}},
      {[&] { body.ParamAs<int64_t>(1); }, {"parameter 1", "holds bool, not int64_t"}},
      {[&] { body.ParamAs<bool>(2); }, {"parameter 2", "missing", "bool"}},
      {[&] { body.param[0].As<std::string>(); }, {"holds", "WindowID", "not std::string"}},
      {[&] { Body({nullptr}).param[0].As<bool>(); }, {"holds null, not bool"}},
  };
  for (const Case& c : cases) {
    try {
      c.read();
      // Reached only when the read did not throw. An exception of another type is not caught here
      // and fails the test as well.
      ADD_FAILURE() << "no error for " << c.mentions.front();
    } catch (const MessageParamError& error) {
      for (const std::string& text : c.mentions)
        EXPECT_NE(std::string(error.what()).find(text), std::string::npos) << error.what() << " lacks " << text;
    }
  }
}

}  // namespace

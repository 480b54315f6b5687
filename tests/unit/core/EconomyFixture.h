// A fresh game for the economy tests: the engine on the manual clock, empty player data, the
// shipped tables, and a record of the balance and trainer messages sent on the bus.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/BigNumber.h"
#include "state/CommonDataHandler.h"
#include "support/BigAmounts.h"
#include "support/GameFixture.h"
#include "ui/MessageManager.h"

namespace economytest {

using testsupport::Big;
using testsupport::SameAmount;

class EconomyTest : public testsupport::GameTest {
 protected:
  EconomyTest() {
    for (MessageName name :
         {MessageName::CoinChangeAction, MessageName::DiamondChangeAction, MessageName::StrengthChangeAction,
          MessageName::TrainerLevelChangeAction, MessageName::UpdateTrainerImage})
      MessageManager::Instance().RegisterMessage(
          name, MessageDelegate::FromCallable([this](const MessageBody& body) { sent.push_back(body); }));
  }

  std::vector<MessageBody> Sent(MessageName name) const {
    std::vector<MessageBody> found;
    for (const MessageBody& body : sent)
      if (body.name == name) found.push_back(body);
    return found;
  }

  CommonDataHandler& Data() { return CommonDataHandler::Instance(); }

  std::vector<MessageBody> sent;
};

}  // namespace economytest

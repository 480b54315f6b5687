// A fresh game for the economy tests: the engine on the manual clock, empty player data, the
// shipped tables, and a record of the balance and trainer messages sent on the bus.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "core/BigNumber.h"
#include "state/CommonDataHandler.h"
#include "support/GameFixture.h"
#include "ui/MessageManager.h"

inline void PrintTo(const BigNumber& big, std::ostream* out) { *out << big.number << "#" << big.units; }

namespace economytest {

// number × 1000^units, in the normal form.
inline BigNumber Big(double number, int32_t units = 0) { return BigNumber().SetNumber(number, units); }

// Same value in the normal form (the comparison normalises copies, not the arguments).
inline bool SameAmount(BigNumber a, BigNumber b) { return a.IsBiggerThan(b) && b.IsBiggerThan(a); }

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

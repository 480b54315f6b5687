// A fresh game for the economy tests: the engine on the manual clock, empty player data, the
// shipped tables, and a record of the balance and trainer messages sent on the bus.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "core/BigNumber.h"
#include "state/CommonDataHandler.h"
#include "support/BigAmounts.h"
#include "support/GameFixture.h"
#include "support/MessageLog.h"
#include "ui/MessageManager.h"

namespace economytest {

using testsupport::Big;
using testsupport::SameAmount;

class EconomyTest : public testsupport::GameTest, protected testsupport::MessageLog {
 protected:
  EconomyTest() {
    for (MessageName name :
         {MessageName::CoinChangeAction, MessageName::DiamondChangeAction, MessageName::StrengthChangeAction,
          MessageName::TrainerLevelChangeAction, MessageName::UpdateTrainerImage})
      Record(name);
  }

  CommonDataHandler& Data() { return CommonDataHandler::Instance(); }
};

}  // namespace economytest

// The window scene for the offline earnings and general reward tests: the real windows and
// tables, a trainer record of the test's choosing, the device clock moved for time away, and a
// record of the windows announced as shown and closed on the bus.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/BigNumber.h"
#include "core/OfflineManager.h"
#include "core/TrainerSaveModel.h"
#include "state/CommonDataHandler.h"
#include "state/TimeUtils.h"
#include "support/BigAmounts.h"
#include "support/WindowFixture.h"
#include "ui/MessageManager.h"

namespace rewardtest {

using testsupport::Big;
using testsupport::SameAmount;

class RewardWindowTest : public testsupport::WindowTest {
 protected:
  RewardWindowTest() {
    MessageManager::Instance().RegisterMessage(
        MessageName::OnWindowShow,
        MessageDelegate::FromCallable([this](const MessageBody& body) { shown.push_back(body.ParamAs<WindowID>(0)); }));
    MessageManager::Instance().RegisterMessage(MessageName::OnWindowClose,
                                               MessageDelegate::FromCallable([this](const MessageBody& body) {
                                                 closed.push_back(body.ParamAs<WindowID>(0));
                                               }));
  }

  // A level-1 trainer with these amounts; call before anything reads the trainer.
  void UseTrainer(BigNumber strengthMax, BigNumber offlineSpeed, BigNumber coinSpeed) {
    TrainerSaveModel record;
    record.TrainerLevel = record.StrengthLevel = record.StrengthRecoveLevel = record.OfflineRecoveLevel =
        record.CoinClickLevel = record.NextMilestoneId = 1;
    record.StrengthMax = strengthMax;
    record.OfflineStrengthRecoveSpeed = offlineSpeed;
    record.CoinAddSpeed = coinSpeed;
    Data().SetTrainerData(record.ToJson());
  }

  // The player left now and returns `seconds` later: the stamp, the device clock, and
  // OfflineTime as a return to the foreground computes it.
  void ComeBackAfter(int64_t seconds) {
    Data().SetOfflineStamp(TimeUtils::GetCurrentUTSeconds());
    engine().DeviceTime().Shift(std::chrono::seconds(seconds));
    Offline().SetOfflineTime(Offline().GetOfflineTime());
  }

  bool WasShown(WindowID id) const { return std::find(shown.begin(), shown.end(), id) != shown.end(); }
  bool WasClosed(WindowID id) const { return std::find(closed.begin(), closed.end(), id) != closed.end(); }

  CommonDataHandler& Data() { return CommonDataHandler::Instance(); }
  OfflineManager& Offline() { return OfflineManager::Instance(); }

  std::vector<WindowID> shown;
  std::vector<WindowID> closed;
};

}  // namespace rewardtest

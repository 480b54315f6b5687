// TrainerFunctionType: the four trainer functions that coins upgrade, in their unlock order on
// the main screen. The numbers are the ones the window templates and the guide use.
#pragma once

enum class TrainerFunctionType {
  StrengthMax = 1,
  StrengthAddSpeed = 2,
  StrengthOfflineAddSpeed = 3,
  ClickAddCoin = 4,
};

// GeneralRewardType: the kinds of lump reward handed out through the general reward window.
#pragma once

enum class GeneralRewardType {
  None = 0,
  STRENGTH_AND_COIN = 1,
  COIN_ONLY = 2,
  DIAMOND = 3,
};

// ItemType: the three goods of the game. Coins and strength are big numbers, diamonds a 64-bit
// count; every change of them goes through GameDataManager. There is no member 0.
#pragma once

enum class ItemType {
  Coin = 1,
  Diamond = 2,
  Strength = 3,
};

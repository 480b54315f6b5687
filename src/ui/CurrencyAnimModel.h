// CurrencyAnimModel: what one currency fly-in shows: coins or diamonds, and whether it belongs
// to the main screen (the diamond target differs from the shop's).
#pragma once

#include "core/ItemType.h"
#include "platform/engine/Math.h"
#include "ui/BaseWindowContextData.h"

class CurrencyAnimModel : public BaseWindowContextData {
 public:
  CurrencyAnimModel(ItemType itemType, engine::Vec3 pos, bool isMainView)
      : itemType(itemType), itemSpawnPos(pos), isMainView(isMainView) {}

  ItemType itemType;
  engine::Vec3 itemSpawnPos;  // kept, not used by the view
  bool isMainView;
};

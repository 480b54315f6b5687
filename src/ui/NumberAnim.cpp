/*
 * Rolls a label between two big numbers. Init must come first; StartAnim then works out the step
 * per tick and schedules StopAnim, and Update adds or subtracts that step. StopAnim writes the
 * exact target, which also becomes the start of the next roll.
 */
#include "ui/NumberAnim.h"

#include <cstdio>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gui/Label.h"

std::string NumberAnim::Format(const BigNumber& value, const std::string& utils) {
  BigNumber shown;
  shown.SetNumber(value);
  if (utils.empty()) return shown.ToString();
  // The largest double prints 309 digits in this format, so 400 characters hold it.
  char text[400];
  std::snprintf(text, sizeof text, "%.0f", shown.CurrentDoubleNumber());
  return text + utils;
}

void NumberAnim::Init(const BigNumber& last, const std::string& suffix) {
  if (!labelLooked) {
    labelLooked = true;
    numberLabel = gameObject()->GetComponent<gui::Label>();
    numberMin.SetNumber(NUMBER_MIN);
  }
  numberLast.SetNumber(last);
  utils = suffix;
  Show(numberLast);
  isInited = true;
}

void NumberAnim::StartAnim(const BigNumber& now, double seconds) {
  if (!isInited) return;
  numberNow.SetNumber(now);
  time = seconds;
  isEnable = true;
  isPlus = numberNow.IsBiggerThan(numberLast);
  if (isPlus) {
    numberAdd.SetNumber(numberNow).Minus(numberLast);
  } else {
    // A little short of the whole way, so the roll never dips below the target before it lands.
    numberAdd.SetNumber(numberLast).Minus(numberNow).Times(0.99);
  }
  if (!numberAdd.IsBiggerThan(numberMin)) {
    // For a small difference the time is divided by its whole part: a rise of 4 over 2 s rolls in
    // 0.5 s. Below 2 the label lands without rolling.
    const int whole = static_cast<int>(numberAdd.CurrentDoubleNumber());
    if (whole < 2) {
      Invoke([this] { StopAnim(); }, 0);
      return;
    }
    time /= whole;
  }
  // No time to roll in: the step would be infinite, so the label lands at once.
  if (time <= 0) {
    Invoke([this] { StopAnim(); }, 0);
    return;
  }
  // Turns the whole difference into the step per tick: 100 over 2 s gives 100 * 0.1 / 2 = 5.
  numberAdd.Multiply(UPDATE_INTERVAL / time);
  Invoke([this] { StopAnim(); }, static_cast<float>(time));
}

void NumberAnim::StopAnim() {
  isEnable = false;
  numberLast.SetNumber(numberNow);
  Show(numberNow);
}

void NumberAnim::Update() {
  if (!isEnable) return;
  curTime += engine::Time::deltaTime();
  if (curTime < UPDATE_INTERVAL) return;
  curTime = 0;
  time -= UPDATE_INTERVAL;
  if (isPlus) {
    numberLast.Add(numberAdd);
  } else {
    numberLast.Minus(numberAdd);
  }
  Show(numberLast);
  // The ticks end here; the scheduled StopAnim still sets the exact value.
  if (time <= 0) isEnable = false;
}

void NumberAnim::Show(const BigNumber& value) {
  if (numberLabel) numberLabel->SetText(Format(value, utils));
}

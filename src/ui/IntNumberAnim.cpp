/*
 * Rolls a label's number towards a target by a fixed step per interval. StartAnim sets target,
 * direction and step, Update advances numberLast, and StopAnim lands on the exact target.
 */
#include "ui/IntNumberAnim.h"

#include <cstdlib>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/gui/Label.h"

void IntNumberAnim::Init(int last) {
  numberLast = last;
  Show(numberLast);
}

void IntNumberAnim::StartAnim(int now) {
  const int difference = std::abs(now - numberLast);
  if (difference < CHANGE_VALUE_MIN) {
    numberLast = numberNow = now;
    Show(now);
    return;
  }
  numberNow = now;
  isEnable = true;
  isPlus = numberNow >= numberLast;
  // Integer division: from 0 to 100 the step is 16, so six steps reach 96 and the seventh, 112, is
  // cut to 100. A difference of 11 gives step 1 and eleven steps.
  onceChangeValue = difference / CHANGE_VALUE_MIN;
}

void IntNumberAnim::StopAnim() {
  isEnable = false;
  numberLast = numberNow;
  Show(numberNow);
}

void IntNumberAnim::Update() {
  if (!isEnable) return;
  tempTime += engine::Time::deltaTime();
  if (tempTime < UPDATE_INTERVAL) return;
  // Drops any surplus time, so a long frame still makes one step.
  tempTime = 0;
  numberLast += isPlus ? onceChangeValue : -onceChangeValue;
  if (isPlus ? numberLast >= numberNow : numberLast <= numberNow) {
    StopAnim();
  } else {
    Show(numberLast);
  }
}

void IntNumberAnim::Show(int value) {
  if (!labelLooked) {
    labelLooked = true;
    numberLabel = gameObject()->GetComponent<gui::Label>();
  }
  if (numberLabel) numberLabel->SetText(std::to_string(value));
}

// AudioClipType: the sound manager's clips; each value is also the clip's index in the
// manager's clip list.
#pragma once

enum class AudioClipType {
  Bgm = 0,
  Click = 1,
  ClickTrainerUpgradeBtn = 2,
};

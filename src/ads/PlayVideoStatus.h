// PlayVideoStatus: the result of a video request waiting to be delivered.
#pragma once

enum class PlayVideoStatus {
  Default = 0,
  WatchVide_Success = 1,
  WatchVideo_Failure = 2,
};

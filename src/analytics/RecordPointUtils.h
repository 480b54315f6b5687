// RecordPointUtils: the attribution events of fixed moments of the start-up.
#pragma once

namespace RecordPointUtils {

// The first-start event (OPEN_APP_1), when OpenAppCount is exactly 1: the start-up calls it
// right after counting the start, so only the first start of an installation sends it.
void TrackOpenAppPoint();

}  // namespace RecordPointUtils

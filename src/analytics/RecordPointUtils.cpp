/*
 * Sends the first-start attribution event when the stored start count equals one.
 */
#include "analytics/RecordPointUtils.h"

#include "analytics/AttributionHelper.h"
#include "state/CommonDataHandler.h"

void RecordPointUtils::TrackOpenAppPoint() {
  if (CommonDataHandler::Instance().OpenAppCount() == 1)
    AttributionHelper::Instance().EventTrace(AttributionHelper::OPEN_APP_1());
}

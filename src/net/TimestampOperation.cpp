/*
 * Builds the clock request's route from the current UserBasicInfo values; ROUTE already ends in
 * the "?" that opens the query.
 */
#include "net/TimestampOperation.h"

#include "state/UserBasicInfo.h"

std::string TimestampOperation::Route() const {
  UserBasicInfo& info = UserBasicInfo::Instance();
  return std::string(ROUTE) + "app_id=" + info.GetAppId() + "&app_pkg=" + info.GetAppPkg() +
         "&country=" + info.GetCountry();
}

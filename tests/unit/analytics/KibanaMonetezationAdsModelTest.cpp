// The ad-impression record's JSON form, as the stored report queue holds it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "analytics/KibanaMonetezationAdsModel.h"

namespace {

TEST(KibanaMonetezationAdsModelTest, EveryFieldIsAMemberOfItsNameAndAnAbsentPlaceIsNull) {
  // Most fields are left unset on purpose: the loop below then shows that an empty field is still
  // written as a member.
  KibanaMonetezationAdsModel record;
  record.uid = "100234";
  record.timezone = "5";
  record.category = "interstitial";
  record.ad_platform = "8";
  record.ad_message = "impression";
  nlohmann::json json = record;
  for (const char* name : {"uid", "app_pkg", "app_id", "app_version", "platform", "country", "gaid", "idfa", "idfv",
                           "android_id", "language", "timezone", "timestamp_milli", "category", "ad_local_place",
                           "ad_placement_id", "ad_platform", "ad_unit", "ad_message"})
    EXPECT_TRUE(json.contains(name)) << name;
  // The list above has nineteen names, so this count rules out any further member.
  EXPECT_EQ(json.size(), 19u);
  EXPECT_EQ(json["uid"], "100234");
  EXPECT_EQ(json["ad_platform"], "8");
  EXPECT_TRUE(json["ad_local_place"].is_null());

  record.ad_local_place = "ShopFreeDiamond";
  // With the place now set, the record must survive writing and reading back unchanged, which
  // covers the optional field holding a value.
  EXPECT_EQ(nlohmann::json(record).get<KibanaMonetezationAdsModel>(), record);
}

TEST(KibanaMonetezationAdsModelTest, MissingAndNullMembersReadEmptyAndOtherTypesAreRejected) {
  // One text covers three rules: null reads as empty text, an unknown member is ignored, and a
  // missing place stays without a value.
  auto read =
      nlohmann::json::parse(R"({"uid": null, "ad_unit": "u-7", "unknown": 3})").get<KibanaMonetezationAdsModel>();
  EXPECT_EQ(read.uid, "");
  EXPECT_EQ(read.ad_unit, "u-7");
  EXPECT_FALSE(read.ad_local_place.has_value());
  // A number is not turned into the text "5", and an array is refused even when it holds a field's
  // name.
  EXPECT_ANY_THROW(nlohmann::json::parse(R"({"uid": 5})").get<KibanaMonetezationAdsModel>());
  EXPECT_ANY_THROW(nlohmann::json::parse(R"(["uid"])").get<KibanaMonetezationAdsModel>());
}

}  // namespace

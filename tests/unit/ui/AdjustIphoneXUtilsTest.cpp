// The notched models are recognised anywhere in the model text; their neighbours are not.
#include <gtest/gtest.h>

#include "ui/AdjustIphoneXUtils.h"

namespace {

TEST(AdjustIphoneXUtilsTest, RecognisesNotchedModels) {
  struct Case {
    const char* model;
    bool notched;
  };
  const Case cases[] = {
      {"iPhone10,3", true},  {"iPhone10,6", true},  {"iPhone11,2", true},           {"iPhone11,6", true},
      {"iPhone11,8", true},  {"iPhone12,1", true},  {"iPhone12,3", true},           {"iPhone12,5", true},
      {"iPhone10,1", false}, {"iPhone12,8", false}, {"Apple iPhone11,8 (A)", true}, {"", false},
      {"x86_64", false},
  };
  for (const Case& c : cases) EXPECT_EQ(AdjustIphoneXUtils::IsIphoneXScreen(c.model), c.notched) << c.model;
}

}  // namespace

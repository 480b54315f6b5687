// SVG images: their natural size comes from the root's width and height or its view box, and a
// resized copy draws the whole image stretched to the pixels asked for.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/render/SvgDocument.h"

namespace {

using render::SvgDocument;

// Parses small SVG texts and checks the size found, then resizes one and parses the result again.
// The table covers quotes of both kinds, a px suffix, a comma in the view box, and a percentage
// width, for which the view box supplies the size. Sizes on an inner element do not count, and a
// root merely beginning with svg is refused.
TEST(SvgDocumentTest, TheSizeComesFromWidthAndHeightOrTheViewBox) {
  struct Case {
    std::string text;
    std::optional<engine::Vec2> size;
  };
  const std::vector<Case> cases = {
      {R"(<svg width="64" height="32"><rect/></svg>)", engine::Vec2{64, 32}},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" width='10.5px' height="20px"/>)", engine::Vec2{10.5f, 20}},
      {R"(<?xml version="1.0"?><!-- art --><svg viewBox="0 0 40, 20"></svg>)", engine::Vec2{40, 20}},
      {R"(<svg width="100%" height="50" viewBox="-5 -5 80 50"></svg>)", engine::Vec2{80, 50}},
      {R"(<svg><rect width="4" height="4"/></svg>)", std::nullopt},
      {R"(<svgx width="4" height="4"/>)", std::nullopt},
      {"not an image", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<SvgDocument> image = SvgDocument::Parse(c.text);
    ASSERT_EQ(image.has_value(), c.size.has_value());
    if (image) {
      EXPECT_EQ(image->Size(), *c.size);
    }
  }
}

TEST(SvgDocumentTest, AResizedCopyStretchesTheWholeImageAndKeepsEverythingElse) {
  std::string source = R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" )"
                       R"(preserveAspectRatio="xMidYMid" fill='red'><rect width="64" height="64"/></svg>)";
  std::string resized = SvgDocument::Parse(source)->Resized(300, 100);
  // Parsing the output again shows that it is still a readable SVG and reports the new size.
  std::optional<SvgDocument> again = SvgDocument::Parse(resized);
  ASSERT_TRUE(again) << resized;
  EXPECT_EQ(again->Size(), (engine::Vec2{300, 100}));
  // The source has no view box, so one is made from its old 64 by 64 size. Together with the ratio
  // set to none, it maps 64 units to 300 pixels across and to 100 down.
  for (const char* kept :
       {R"(<?xml version="1.0"?>)", R"(xmlns="http://www.w3.org/2000/svg")", "fill='red'", R"(viewBox="0 0 64 64")",
        R"(preserveAspectRatio="none")", R"(<rect width="64" height="64"/>)"})
    EXPECT_NE(resized.find(kept), std::string::npos) << kept << " in " << resized;
  // The old ratio must be replaced, since an attribute given twice is not valid XML.
  EXPECT_EQ(resized.find("xMidYMid"), std::string::npos);
}

}  // namespace

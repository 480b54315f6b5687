#include <gtest/gtest.h>

#include <string>

#include "state/MD5Utils.h"

namespace {

TEST(MD5UtilsTest, DigestsAreLowercaseHexOfTheUtf8Bytes) {
  struct Case {
    std::string text;
    const char* digest;
  };
  const Case cases[] = {
      // The test suite of the algorithm's definition.
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      // Keys of the game and a text beyond ASCII (md5sum of the same bytes).
      {"Coin", "ff45bd9a024c61169a542316bd7b3b1a"},
      {"金币", "7402599bc6350c095fb3ca545d950480"},
  };
  for (const Case& c : cases) EXPECT_EQ(MD5Utils::Md5Encript(c.text), c.digest) << c.text;
}

}  // namespace

// The login envelope's cipher against the command-line tool whose salted format the client reads.
#include <gtest/gtest.h>

#include "PassphraseCipher.h"
#include "server/ServerFixture.h"

namespace {

TEST(PassphraseCipherTest, TheCommandLineToolOpensWhatTheServerSeals) {
  // The text holds non-ASCII letters, whose UTF-8 form takes more bytes than characters, so a
  // cipher that counted characters or altered bytes would fail the comparison below.
  const std::string plaintext = R"({"session_token":"0123abcd","user":{"uid":"ü-ñ"}})";
  std::string sealed = PassphraseCipher::Encrypt(plaintext, "trainer pass phrase");
  EXPECT_EQ(sealed.find('\n'), std::string::npos) << "one line, as -A reads it";
  EXPECT_EQ(servertest::OpensslDecrypt(sealed, "trainer pass phrase"), plaintext);
}

TEST(PassphraseCipherTest, OpensWhatTheCommandLineToolSeals) {
  std::string sealed = servertest::OpensslEncrypt("hello trainer", "another phrase");
  EXPECT_EQ(PassphraseCipher::Decrypt(sealed, "another phrase"), "hello trainer");
}

TEST(PassphraseCipherTest, EveryMessageHasItsOwnSalt) {
  std::string first = PassphraseCipher::Encrypt("same text", "phrase");
  std::string second = PassphraseCipher::Encrypt("same text", "phrase");
  EXPECT_NE(first, second);
  // The two sealed texts differ, yet the phrase alone opens both, so each message must carry the
  // salt needed to derive its key.
  EXPECT_EQ(PassphraseCipher::Decrypt(first, "phrase"), PassphraseCipher::Decrypt(second, "phrase"));
  // Empty input still gets a full padding block: 8 bytes of marker, 8 of salt and 16 of ciphertext
  // make 32 bytes, which Base64 writes as 11 groups of 4 characters, 44 in all.
  EXPECT_EQ(PassphraseCipher::Encrypt("", "phrase").size(), 44u) << "marker, salt and one padding block";
}

TEST(PassphraseCipherTest, RefusesDamagedTextAndTheWrongPhrase) {
  // A fixed salt: with a random one, a wrong key yields valid padding once in 256 runs.
  std::string sealed =
      servertest::OpensslEncrypt("a secret long enough to span two blocks", "right", "0102030405060708");
  EXPECT_THROW(PassphraseCipher::Decrypt(sealed, "wrong"), PassphraseCipher::CipherError);
  // Cutting the last four Base64 characters removes one to three bytes, so what is left of the
  // ciphertext is no longer a whole number of 16-byte blocks.
  for (std::string bad :
       {std::string(""), std::string("not base64!"), std::string("U2FsdGVkX18="), sealed.substr(0, sealed.size() - 4)})
    EXPECT_THROW(PassphraseCipher::Decrypt(bad, "right"), PassphraseCipher::CipherError) << bad;
}

}  // namespace

/*
 * Checks AES-CBC encryption and decryption, the Base64 around it and the MD5 key derivation, using
 * the openssl tool as an outside reference where it is installed and skipping those tests where it
 * is not. Encryption puts a UTF-8 byte order mark before the text, and decryption takes one off
 * again, so sizes and expected values count three extra bytes. The salted texts that
 * DecryptDataFromNet opens carry no such mark and derive key and IV from a pass phrase. Bad input
 * is expected to surface as exceptions, with separate types for empty arguments.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "net/AESUtils.h"
#include "net/CipherBackend.h"
#include "support/EngineFixture.h"

namespace {

using AESUtils::Bytes;

const std::string kBom = "\xEF\xBB\xBF";
// Used as its 32 raw bytes, not decoded, which makes it an AES-256 key; the IV below is Base64
// text instead.
const std::string kKey32 = "0123456789abcdefghijklmnopqrstuv";
const std::string kIV = "AAECAwQFBgcICQoLDA0ODw==";  // bytes 00 01 ... 0f

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

std::string Hex(AESUtils::ByteView bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  // High half first: 0x0f gives "0f", from 0x0f >> 4 = 0 and 0x0f & 15 = 15.
  for (uint8_t b : bytes) hex += {kDigits[b >> 4], kDigits[b & 15]};
  return hex;
}

// The openssl command-line tool, the reference the game's values must agree with. The input
// goes through a file so that any bytes survive the shell.
class OpensslTool {
 public:
  // The shell returns a non-zero status when the tool is missing, so 0 means that it was found and
  // ran.
  static bool Available() { return std::system("openssl version >/dev/null 2>&1") == 0; }

  std::string Run(const std::string& arguments, const std::string& input) {
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the shell opens it.
    std::ofstream(dir_.path() / "in", std::ios::binary) << input;
    std::string command = "openssl " + arguments + " < '" + (dir_.path() / "in").string() + "' 2>/dev/null";
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[4096];
      // Appends by count and not as a C string, so zero bytes in the output are kept. A count of 0
      // ends the loop.
      for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
      // Fails the test when the tool reports an error, which would otherwise look like a wrong
      // value, since its messages are discarded.
      EXPECT_EQ(::pclose(pipe), 0) << command;
    }
    return output;
  }

  // A pass phrase through a file, so that no byte of it meets the shell.
  std::string PassFile(const std::string& passphrase) {
    // The tool takes the first line of the file as the pass phrase, so a phrase containing a line
    // break would be cut.
    std::ofstream(dir_.path() / "pass", std::ios::binary) << passphrase;
    return "file:'" + (dir_.path() / "pass").string() + "'";
  }

 private:
  // Both files have fixed names and are overwritten by each call, so a PassFile result is good
  // until the next PassFile on the same object.
  testsupport::TempDir dir_;
};

class AESUtilsTest : public ::testing::Test {
 protected:
  // The same IV as kIV in decoded form, for the overloads that take bytes; results of the text and
  // byte forms can thus be compared.
  Bytes iv = CipherBackend::Base64Decode(kIV);
};

TEST_F(AESUtilsTest, EnciphersTheMarkAndTextLikeTheCommandLineTool) {
  if (!OpensslTool::Available()) GTEST_SKIP() << "no openssl tool";
  OpensslTool openssl;
  struct Case {
    std::string key;
    const char* cipher;
    std::string text;
  };
  // The key's length picks the cipher: 32 bytes for AES-256, 16 for AES-128 and 24 for AES-192.
  // The tool has to be told by name, so key and name must match in each row.
  const Case cases[] = {
      {kKey32, "aes-256-cbc", "abc"},
      {kKey32, "aes-256-cbc", "thirteen byte"},
      {kKey32, "aes-256-cbc", "{\"number\":1.25,\"units\":3}"},
      {kKey32, "aes-256-cbc", "金币 ×3 — 💪"},
      {kKey32, "aes-256-cbc", std::string(1000, 'x')},
      {"0123456789abcdef", "aes-128-cbc", "abc"},
      {"0123456789abcdefghijklmn", "aes-192-cbc", "abc"},
  };
  for (const Case& c : cases) {
    // The tool takes key and IV in hex, and -A keeps the Base64 on one line. The mark is added to
    // its input by hand because AESEncrtyptToStr adds it itself. With key and IV fixed the output
    // is the same every time, so the texts can be compared directly.
    std::string expected = openssl.Run(std::string("enc -") + c.cipher + " -K " + Hex(CipherBackend::AsBytes(c.key)) +
                                           " -iv " + Hex(iv) + " -base64 -A",
                                       kBom + c.text);
    EXPECT_EQ(AESUtils::AESEncrtyptToStr(c.text, c.key, kIV), expected) << c.cipher << " " << c.text;
  }
}

TEST_F(AESUtilsTest, TheCipherTextIsWholeBlocksOfMarkTextAndPadding) {
  struct Case {
    std::string text;
    size_t base64Size;
  };
  // Padding adds 1 to 16 bytes, so n bytes of text take (n + 3) / 16 + 1 blocks, rounded down
  // before the 1 is added. One, two and three blocks are 16, 32 and 48 bytes, or 24, 44 and 64
  // Base64 characters. Sizes count UTF-8 bytes: each 金 is three.
  const Case cases[] = {
      {"", 24},                    // the mark alone, 13 bytes of padding
      {"abc", 24},                 // 3 + 3 + 10 bytes of padding: one block
      {"twelve bytes", 24},        // 15 bytes and one of padding
      {"thirteen byte", 44},       // exactly 16 bytes: a whole block of padding follows
      {"金金金金", 24},            // 3 + 12 bytes: one block
      {"金金金金!", 44},           // 3 + 13 bytes: two
      {std::string(29, 'a'), 64},  // 32 bytes: three blocks
  };
  for (const Case& c : cases) {
    // EncrtyptToStr and not AESEncrtyptToStr, which refuses the empty text of the first case.
    std::string cipher = AESUtils::EncrtyptToStr(c.text, BytesOf(kKey32), iv);
    EXPECT_EQ(cipher.size(), c.base64Size) << c.text;
    EXPECT_EQ(CipherBackend::Base64Decode(cipher).size() % 16, 0u) << c.text;
  }
}

TEST_F(AESUtilsTest, DecryptionGivesBackTheTextWithoutTheMark) {
  const std::string texts[] = {
      "abc",
      "0",
      "-2147483648",
      "[\"a\",\"b\"]",
      "金币 — 💪",
      std::string(333, 'z'),
      "\xEF\xBB\xBF"
      "begins with its own mark",  // only the cipher's mark goes
  };
  for (const std::string& text : texts) {
    std::string cipher = AESUtils::AESEncrtyptToStr(text, kKey32, kIV);
    EXPECT_EQ(AESUtils::AESDecryptToStr(cipher, kKey32, kIV), text);
    // The byte form must agree with the text form above, and its byte array must lack the mark
    // just as its string does.
    DecryptionResultEntity result = AESUtils::DecryptToStr(CipherBackend::Base64Decode(cipher), BytesOf(kKey32), iv);
    EXPECT_EQ(result.ResultOfString, text);
    EXPECT_EQ(result.ResultOfByteArray, BytesOf(text));
  }
}

TEST_F(AESUtilsTest, EmptyArgumentsAreRefusedByName) {
  Bytes key = BytesOf(kKey32);
  Bytes none;
  // A valid cipher text, so that in the decryption cases the empty argument is the one thing
  // wrong.
  std::string cipher = AESUtils::AESEncrtyptToStr("abc", kKey32, kIV);
  struct Case {
    const char* what;
    std::function<void()> call;
    std::string message;
  };
  // The names in the messages differ by overload: text encryption says keyStr and IVStr, the other
  // forms key and iv. Callers may see these texts, so each form is listed separately.
  const Case cases[] = {
      {"text: empty plaintext", [&] { AESUtils::AESEncrtyptToStr("", kKey32, kIV); }, "plainText can not be null"},
      {"text: empty key", [&] { AESUtils::AESEncrtyptToStr("abc", "", kIV); }, "keyStr can not be null"},
      {"text: empty iv", [&] { AESUtils::AESEncrtyptToStr("abc", kKey32, ""); }, "IVStr can not be null"},
      {"bytes: empty plaintext", [&] { AESUtils::AESEncrtyptToStr("", key, iv); }, "plainText can not be null"},
      {"bytes: empty key", [&] { AESUtils::AESEncrtyptToStr("abc", none, iv); }, "key can not be null"},
      {"bytes: empty iv", [&] { AESUtils::AESEncrtyptToStr("abc", key, none); }, "iv can not be null"},
      {"decrypt text: empty key", [&] { AESUtils::AESDecryptToStr(cipher, "", kIV); }, "key can not be null"},
      {"decrypt text: empty iv", [&] { AESUtils::AESDecryptToStr(cipher, kKey32, ""); }, "iv can not be null"},
      {"decrypt bytes: empty key", [&] { AESUtils::AESDecryptToStr(cipher, none, iv); }, "key can not be null"},
      {"decrypt bytes: empty iv", [&] { AESUtils::AESDecryptToStr(cipher, key, none); }, "iv can not be null"},
  };
  for (const Case& c : cases) {
    // EXPECT_THROW would check the type alone; the message matters here too.
    try {
      c.call();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const CipherArgumentError& e) {
      EXPECT_EQ(e.what(), c.message) << c.what;
    }
  }
  // An empty cipher text has an exception type of its own, which carries the parameter's name. The
  // lambdas are wrapped in std::function because each has a different type and the list needs one.
  for (auto call : {std::function<void()>([&] { AESUtils::AESDecryptToStr("", kKey32, kIV); }),
                    std::function<void()>([&] { AESUtils::AESDecryptToStr("", key, iv); })}) {
    try {
      call();
      ADD_FAILURE() << "empty cipher text: no error";
    } catch (const CipherArgumentNullError& e) {
      EXPECT_EQ(e.ParamName(), "cipherText");
    }
  }
}

TEST_F(AESUtilsTest, TextsThatDoNotOpenAreCipherErrors) {
  // The mark and 13 bytes of text fill one block exactly, so a second block holds nothing but
  // padding: 32 bytes, 44 characters.
  std::string twoBlocks = AESUtils::AESEncrtyptToStr("thirteen byte", kKey32, kIV);
  Bytes raw = CipherBackend::Base64Decode(twoBlocks);
  // The first block alone ends in a text byte ('e'), never valid padding.
  std::string firstBlock = CipherBackend::Base64Encode(AESUtils::ByteView(raw).first(16));
  // 15 bytes encode to 20 characters without any "=", so the Base64 is valid and the length of the
  // data is what fails.
  std::string notWholeBlocks = CipherBackend::Base64Encode(AESUtils::ByteView(raw).first(15));
  struct Case {
    const char* what;
    std::string cipherText;
    // Key and IV default to the right ones, so a row names just the part it spoils.
    std::string key = kKey32;
    std::string ivText = kIV;
  };
  // Dropping one character leaves 43, no multiple of four, while putting "-" in its place keeps
  // 44, so that row tests the alphabet alone. The wrong key differs in its last letter; since all
  // inputs are fixed, its padding comes out the same on every run.
  const Case cases[] = {
      {"not Base64", "not base64!"},
      {"not whole groups of four", twoBlocks.substr(1)},
      {"padding inside", "YQ=a" + twoBlocks},
      {"a character outside the alphabet", "-" + twoBlocks.substr(1)},
      {"not whole blocks", notWholeBlocks},
      {"truncated to its first block", firstBlock},
      {"a wrong key", twoBlocks, "0123456789abcdefghijklmnopqrstuV"},
      {"a key of 31 bytes", twoBlocks, kKey32.substr(1)},
      {"an IV of 3 bytes", twoBlocks, kKey32, "AAAA"},
      {"an IV that is not Base64", twoBlocks, kKey32, "AAAA*AAA"},
  };
  for (const Case& c : cases)
    EXPECT_THROW(AESUtils::AESDecryptToStr(c.cipherText, c.key, c.ivText), CipherError) << c.what;
  // Encryption must refuse the same 31-byte key and 3-byte IV, not shorten or fill them up.
  EXPECT_THROW(AESUtils::AESEncrtyptToStr("abc", kKey32.substr(1), kIV), CipherError);
  EXPECT_THROW(AESUtils::AESEncrtyptToStr("abc", kKey32, "AAAA"), CipherError);
}

TEST_F(AESUtilsTest, Base64MayBeWrappedButNotMalformed) {
  // 100 letters and the mark are 103 bytes, padded to 112, which gives 152 characters. The wrapped
  // copy therefore has lines of 64 and 88, one ended by CR LF and one by LF.
  std::string cipher = AESUtils::AESEncrtyptToStr(std::string(100, 'q'), kKey32, kIV);
  std::string wrapped = cipher.substr(0, 64) + "\r\n" + cipher.substr(64) + "\n";
  EXPECT_EQ(AESUtils::AESDecryptToStr(wrapped, kKey32, kIV), std::string(100, 'q'));
  EXPECT_EQ(CipherBackend::Base64Decode("YQ=="), BytesOf("a"));
  EXPECT_EQ(CipherBackend::Base64Decode("YWI="), BytesOf("ab"));
  // Empty input is valid Base64 for no bytes; refusing an empty cipher text is left to
  // AESDecryptToStr.
  EXPECT_EQ(CipherBackend::Base64Decode(""), Bytes());
  // "Y Q=" is "YQ=" once the blank is skipped: short of a group.
  for (const char* bad : {"Y===", "====", "YQ", "Y Q=", "YQ==YQ=="})
    EXPECT_THROW(CipherBackend::Base64Decode(bad), CipherError) << bad;
}

TEST_F(AESUtilsTest, BytesThatAreNotUtf8ReadAsReplacementCharacters) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  struct Case {
    std::string plain;
    std::string text;
  };
  // A sequence that starts well and is cut short becomes one replacement, as E2 82 does. Where the
  // second byte cannot follow the first, each byte is replaced by itself: A0 is not allowed after
  // ED, so ED A0 80 gives three. Some literals are split because a hex escape would otherwise
  // swallow a following letter such as "b".
  const Case cases[] = {
      {"a\xFF"
       "b",
       "a" + r + "b"},
      {"\xC0\xAF", r + r},          // an overlong form: two bad bytes
      {"\xED\xA0\x80", r + r + r},  // a surrogate
      {"x\xE2\x82", "x" + r},       // cut short at the end: one piece
      {"\xF0\x9F\x98"
       "A",
       r + "A"},                            // cut short before a letter
      {"\xF4\x90\x80\x80", r + r + r + r},  // beyond U+10FFFF
      {"\xF0\x9F\x98\x80 ok", "\xF0\x9F\x98\x80 ok"},
      {"\xEF\xBB", r},  // half a mark is no mark
  };
  for (const Case& c : cases) {
    std::string cipher = AESUtils::EncrtyptToStr(c.plain, BytesOf(kKey32), iv);
    DecryptionResultEntity result = AESUtils::DecryptToStr(CipherBackend::Base64Decode(cipher), BytesOf(kKey32), iv);
    EXPECT_EQ(result.ResultOfString, c.text);
    // The byte array is the repaired text encoded again, not the raw plaintext: "a", FF, "b" goes
    // in as three bytes and comes back as five.
    EXPECT_EQ(result.ResultOfByteArray, BytesOf(c.text));
  }
}

TEST_F(AESUtilsTest, OpensTheSaltedTextOfTheCommandLineTool) {
  if (!OpensslTool::Available()) GTEST_SKIP() << "no openssl tool";
  OpensslTool openssl;
  struct Case {
    std::string passphrase;
    std::string text;
    bool wrapped;
  };
  // The empty text works here, unlike in AESEncrtyptToStr. The non-ASCII pass phrase checks that
  // its UTF-8 bytes are what gets hashed.
  const Case cases[] = {
      {"Ac4SxX2HNv05l7hXVc8zjZZc", "{\"session_token\":\"t0k3n\"}", false},
      {"p", "", false},
      {"pässwörd 金", "{\"user\":{\"uid\":\"42\"},\"config\":{}}", false},
      {"long", std::string(200, 'j'), true},  // the tool's 64-column lines
  };
  for (const Case& c : cases) {
    // The digest is named because the tool's default depends on its version, and the derivation
    // uses MD5. The salt is random, so the sealed text changes with every run and the test can
    // compare just what comes out of decryption.
    std::string sealed = openssl.Run("enc -aes-256-cbc -md md5 -salt -base64" + std::string(c.wrapped ? "" : " -A") +
                                         " -pass " + openssl.PassFile(c.passphrase),
                                     c.text);
    // Stops here if the tool gave nothing, so that its failure is not mistaken for a decryption
    // error.
    ASSERT_FALSE(sealed.empty());
    EXPECT_EQ(AESUtils::DecryptDataFromNet(sealed, c.passphrase), c.text) << c.passphrase;
  }
}

TEST_F(AESUtilsTest, SaltedTextsThatDoNotOpenAreCipherErrors) {
  if (!OpensslTool::Available()) GTEST_SKIP() << "no openssl tool";
  OpensslTool openssl;
  // A fixed salt keeps the wrong pass phrase's outcome (bad padding) the same on every run.
  std::string sealed =
      openssl.Run("enc -aes-256-cbc -md md5 -S 0102030405060708 -base64 -A -pass " + openssl.PassFile("right"),
                  "{\"session_token\":\"abc\"}");
  EXPECT_THROW(AESUtils::DecryptDataFromNet(sealed, "wrong"), CipherError);
  EXPECT_THROW(AESUtils::DecryptDataFromNet(sealed.substr(0, 20), "right"), CipherError);  // 15 bytes
  // 24 characters carry 18 bytes, which leaves two bytes after a 16-byte header, less than one
  // cipher block.
  EXPECT_THROW(AESUtils::DecryptDataFromNet(sealed.substr(0, 24), "right"), CipherError);  // header alone
  // Braces, quotes and the colon lie outside the Base64 alphabet, so plain JSON fails at decoding.
  EXPECT_THROW(AESUtils::DecryptDataFromNet("{\"not\":\"base64\"}", "right"), CipherError);
}

TEST_F(AESUtilsTest, DerivesTheKeyAndIVOfTheCommandLineTool) {
  if (!OpensslTool::Available()) GTEST_SKIP() << "no openssl tool";
  OpensslTool openssl;
  struct Case {
    std::string passphrase;
    std::string saltHex;  // empty: no salt
  };
  const Case cases[] = {{"pass", "0102030405060708"}, {"pass", ""}, {"Ac4SxX2HNv05l7hXVc8zjZZc", "fedcba9876543210"}};
  for (const Case& c : cases) {
    // -P prints the derived key and IV and exits without encrypting, so the input can be empty.
    std::string printed =
        openssl.Run("enc -aes-256-cbc -md md5 -P " + (c.saltHex.empty() ? std::string("-nosalt") : "-S " + c.saltHex) +
                        " -pass " + openssl.PassFile(c.passphrase),
                    "");
    Bytes salt;
    // Two hex digits make one byte, so "0102" becomes 1, 2. An empty string leaves the salt empty,
    // matching -nosalt.
    for (size_t i = 0; i < c.saltHex.size(); i += 2) salt.push_back(std::stoi(c.saltHex.substr(i, 2), nullptr, 16));
    Bytes key, iv;
    // The tool hashes once per digest in this mode, hence the count of 1.
    AESUtils::DeriveKeyAndIV(BytesOf(c.passphrase), salt, 1, key, iv);
    std::string upperKey, upperIv;
    // The tool prints upper-case hex, while Hex gives lower case.
    for (char ch : Hex(key)) upperKey += static_cast<char>(std::toupper(ch));
    for (char ch : Hex(iv)) upperIv += static_cast<char>(std::toupper(ch));
    // The label and the line break enclose the value, so a key that is too short or too long does
    // not match.
    EXPECT_NE(printed.find("key=" + upperKey + "\n"), std::string::npos) << printed;
    EXPECT_NE(printed.find("iv =" + upperIv + "\n"), std::string::npos) << printed;
  }
}

TEST_F(AESUtilsTest, MoreRoundsHashEachDigestAgain) {
  // D_i = MD5^count(D_(i-1) . data . salt), the later rounds over the previous digest alone.
  Bytes data = BytesOf("pass"), salt = {1, 2, 3, 4, 5, 6, 7, 8};
  const int count = 3;
  Bytes stream, previous;
  // 48 bytes are 32 of key and 16 of IV. MD5 gives 16 at a time, so the loop runs three times.
  while (stream.size() < 48) {
    // Empty on the first pass, so the first digest covers just data and salt; later ones chain on
    // the digest before.
    Bytes input = previous;
    input.insert(input.end(), data.begin(), data.end());
    input.insert(input.end(), salt.begin(), salt.end());
    auto digest = CipherBackend::Md5(input);
    // With a count of 3, the hash above is the first round and this loop adds two more.
    for (int round = 1; round < count; ++round) digest = CipherBackend::Md5(digest);
    previous.assign(digest.begin(), digest.end());
    stream.insert(stream.end(), digest.begin(), digest.end());
  }
  Bytes key, iv;
  AESUtils::DeriveKeyAndIV(data, salt, count, key, iv);
  EXPECT_EQ(key, Bytes(stream.begin(), stream.begin() + 32));
  EXPECT_EQ(iv, Bytes(stream.begin() + 32, stream.begin() + 48));
  // A salt has eight bytes or none, as the previous test shows; three are refused, and so is a
  // count of 0.
  EXPECT_THROW(AESUtils::DeriveKeyAndIV(data, Bytes{1, 2, 3}, 1, key, iv), CipherError);
  EXPECT_THROW(AESUtils::DeriveKeyAndIV(data, salt, 0, key, iv), CipherError);
}

}  // namespace

/*
 * Turns plaintext into Base64 text that carries its own salt, and back. Both directions derive key
 * and IV from the pass phrase and that salt, so the salt travels unencrypted in the 16-byte
 * header. Encrypt fills one buffer with header and ciphertext and encodes it last; Decrypt decodes
 * first, then reads both from the same offsets. A failing step throws CipherError, so no partial
 * output is returned.
 */
#include "PassphraseCipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <memory>
#include <vector>

namespace PassphraseCipher {
namespace {

constexpr std::string_view kSaltMarker = "Salted__";
constexpr size_t kSaltSize = 8;
constexpr size_t kHeaderSize = kSaltMarker.size() + kSaltSize;
constexpr size_t kBlockSize = 16;  // AES

struct CipherContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter>;

// The algorithms, fetched from the provider once: naming them per call (EVP_aes_256_cbc()) makes
// OpenSSL look them up again under a lock at every message, twice a login.
struct Algorithms {
  EVP_CIPHER* cipher = EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr);
  EVP_MD* digest = EVP_MD_fetch(nullptr, "MD5", nullptr);
};

// The static is initialised once, even when several threads arrive together. The null check runs
// at each call, so a failed fetch is reported every time and is not tried again.
const Algorithms& Fetched() {
  static const Algorithms algorithms;  // kept for the process's life
  if (!algorithms.cipher || !algorithms.digest) throw CipherError("AES-256-CBC or MD5 is not available");
  return algorithms;
}

// Key and IV of one message; wiped when it goes out of scope.
struct KeyMaterial {
  std::array<unsigned char, 32> key{};
  std::array<unsigned char, 16> iv{};
  ~KeyMaterial() {
    // The compiler may drop a plain memset on an object about to die, but not OPENSSL_cleanse. The
    // destructor also runs when a CipherError unwinds the caller.
    OPENSSL_cleanse(key.data(), key.size());
    OPENSSL_cleanse(iv.data(), iv.size());
  }
};

// Key and IV are cut from successive 16-byte MD5 digests: two make the 32-byte key, the third the
// IV. EVP_BytesToKey returns the key length, or 0 on failure.
void Derive(std::string_view passphrase, const unsigned char* salt, KeyMaterial& material) {
  int length = EVP_BytesToKey(Fetched().cipher, Fetched().digest, salt,
                              reinterpret_cast<const unsigned char*>(passphrase.data()),
                              static_cast<int>(passphrase.size()), 1, material.key.data(), material.iv.data());
  if (length != static_cast<int>(material.key.size())) throw CipherError("key derivation failed");
}

std::string EncodeBase64(const std::vector<unsigned char>& bytes) {
  // EVP_EncodeBlock also writes a terminating NUL, hence the extra byte: 32 bytes need 4 * 11 = 44
  // characters, the string gets 45, and the resize cuts it back to 44.
  std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int length =
      EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(static_cast<size_t>(length));
  return text;
}

std::vector<unsigned char> DecodeBase64(std::string_view text) {
  if (text.empty() || text.size() % 4 != 0) throw CipherError("not Base64 text");
  std::vector<unsigned char> bytes(text.size() / 4 * 3);
  int length =
      EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (length < 0) throw CipherError("not Base64 text");
  // EVP_DecodeBlock counts the padding as zero bytes.
  size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  // 44 characters ending in one '=' decode to 33 bytes, of which 32 are real.
  bytes.resize(static_cast<size_t>(length) - padding);
  return bytes;
}

}  // namespace

std::string Encrypt(std::string_view plaintext, std::string_view passphrase) {
  // Leaves room for the padding: 5 bytes of plaintext reserve 16 + 5 + 16 = 37 bytes and end as 16
  // + 16 = 32.
  std::vector<unsigned char> out(kHeaderSize + plaintext.size() + EVP_MAX_BLOCK_LENGTH);
  std::copy(kSaltMarker.begin(), kSaltMarker.end(), out.begin());
  unsigned char* salt = out.data() + kSaltMarker.size();
  if (RAND_bytes(salt, kSaltSize) != 1) throw CipherError("no random salt available");

  KeyMaterial material;
  Derive(passphrase, salt, material);
  CipherContext context(EVP_CIPHER_CTX_new());
  int written = 0;
  int finalWritten = 0;
  if (!context ||
      EVP_EncryptInit_ex(context.get(), Fetched().cipher, nullptr, material.key.data(), material.iv.data()) != 1 ||
      EVP_EncryptUpdate(context.get(), out.data() + kHeaderSize, &written,
                        reinterpret_cast<const unsigned char*>(plaintext.data()),
                        static_cast<int>(plaintext.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), out.data() + kHeaderSize + written, &finalWritten) != 1)
    throw CipherError("encryption failed");
  out.resize(kHeaderSize + static_cast<size_t>(written + finalWritten));
  return EncodeBase64(out);
}

std::string Decrypt(std::string_view base64Text, std::string_view passphrase) {
  std::vector<unsigned char> in = DecodeBase64(base64Text);
  // PKCS#7 pads even an empty plaintext to a full block, so the shortest message is 16 + 16 = 32
  // bytes. The check also keeps the salt read below inside the buffer.
  if (in.size() < kHeaderSize + kBlockSize) throw CipherError("text too short for a salted message");

  KeyMaterial material;
  Derive(passphrase, in.data() + kSaltMarker.size(), material);
  CipherContext context(EVP_CIPHER_CTX_new());
  std::string plaintext(in.size() - kHeaderSize + EVP_MAX_BLOCK_LENGTH, '\0');
  auto* out = reinterpret_cast<unsigned char*>(plaintext.data());
  int written = 0;
  int finalWritten = 0;
  // Update holds back the last block, which contains the padding; Final checks and strips it,
  // writing behind what Update wrote.
  if (!context ||
      EVP_DecryptInit_ex(context.get(), Fetched().cipher, nullptr, material.key.data(), material.iv.data()) != 1 ||
      EVP_DecryptUpdate(context.get(), out, &written, in.data() + kHeaderSize,
                        static_cast<int>(in.size() - kHeaderSize)) != 1 ||
      EVP_DecryptFinal_ex(context.get(), out + written, &finalWritten) != 1)
    throw CipherError("decryption failed (wrong pass phrase or damaged text)");
  plaintext.resize(static_cast<size_t>(written + finalWritten));
  return plaintext;
}

}  // namespace PassphraseCipher

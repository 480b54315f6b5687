#include "net/CipherBackend.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <iterator>
#include <memory>

#include "net/CipherError.h"
#include "platform/engine/Text.h"

namespace CipherBackend {
namespace {

// The AES block size, which is also the size of a CBC IV, whatever the key length.
constexpr size_t kBlockSize = 16;

// OpenSSL objects must go back through their own free functions, so each owning pointer type
// carries a matching deleter.
struct FreeCipher {
  void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};
struct FreeMd {
  void operator()(EVP_MD* md) const { EVP_MD_free(md); }
};
struct FreeCipherContext {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
struct FreeMdContext {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using CipherPtr = std::unique_ptr<EVP_CIPHER, FreeCipher>;
using MdPtr = std::unique_ptr<EVP_MD, FreeMd>;

// Drops the library's queued error records so that they do not pile up in the thread.
[[noreturn]] void Fail(const std::string& why) {
  ERR_clear_error();
  throw CipherError(why);
}

// The margin of two blocks keeps the output counts, which padding can make larger than the input,
// within an int as well.
int CheckedSize(size_t size) {
  if (size > static_cast<size_t>(INT_MAX - 2 * kBlockSize))
    Fail("input of " + std::to_string(size) + " bytes is too long");
  return static_cast<int>(size);
}

// Fetched once: a fetch per call is a name lookup through the providers, the slowest part of a
// short encryption.
const EVP_MD* Md5Algorithm() {
  // A function-local static is initialized once, even with several threads. A failed fetch is
  // therefore kept as null, and each later call fails as well.
  static const MdPtr md(EVP_MD_fetch(nullptr, "MD5", nullptr));
  if (!md) Fail("MD5 is not available from the crypto library");
  return md.get();
}

const EVP_CIPHER* AesCbc(size_t keySize) {
  // All three sizes are fetched on the first call, whichever one it asks for.
  static const CipherPtr aes128(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr));
  static const CipherPtr aes192(EVP_CIPHER_fetch(nullptr, "AES-192-CBC", nullptr));
  static const CipherPtr aes256(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
  const EVP_CIPHER* cipher = nullptr;
  switch (keySize) {
    case 16: cipher = aes128.get(); break;
    case 24: cipher = aes192.get(); break;
    case 32: cipher = aes256.get(); break;
    default: Fail("an AES key is 16, 24 or 32 bytes, not " + std::to_string(keySize));
  }
  if (!cipher) Fail("AES-CBC is not available from the crypto library");
  return cipher;
}

// One working context per direction and thread. It remembers the key it was set up with, so the
// next call with the same key (every call of the store) only resets the IV and keeps the
// expanded key schedule.
struct CipherContext {
  std::unique_ptr<EVP_CIPHER_CTX, FreeCipherContext> context{EVP_CIPHER_CTX_new()};
  // Null means that no usable key is remembered. The key array fits the longest AES key, and only
  // its first keySize bytes count.
  const EVP_CIPHER* cipher = nullptr;
  std::array<uint8_t, 32> key{};
  size_t keySize = 0;

  EVP_CIPHER_CTX* Begin(ByteView newKey, ByteView iv, bool encrypt) {
    const EVP_CIPHER* wanted = AesCbc(newKey.size());
    if (iv.size() != kBlockSize) Fail("an AES IV is 16 bytes, not " + std::to_string(iv.size()));
    if (!context) Fail("out of memory for a cipher context");
    // The key is compared by length and content. After a failure cipher is null, which never
    // equals wanted, so the full set-up runs.
    bool sameKey = cipher == wanted && std::equal(newKey.begin(), newKey.end(), key.begin(), key.begin() + keySize);
    // A null cipher and key tell OpenSSL to keep the ones it has. The fresh IV starts a new chain,
    // so nothing of the previous message carries over.
    int ok = sameKey ? EVP_CipherInit_ex2(context.get(), nullptr, nullptr, iv.data(), encrypt, nullptr)
                     : EVP_CipherInit_ex2(context.get(), wanted, newKey.data(), iv.data(), encrypt, nullptr);
    if (!ok) {
      cipher = nullptr;
      Fail("the cipher could not be set up");
    }
    // Remembered only once the library has accepted the key; a failed set-up must not count as a
    // match next time.
    if (!sameKey) {
      cipher = wanted;
      keySize = newKey.size();
      std::copy(newKey.begin(), newKey.end(), key.begin());
    }
    return context.get();
  }

  // After a failure the context's state is unknown: the next call sets it up afresh.
  [[noreturn]] void Abandon(const std::string& why) {
    cipher = nullptr;
    Fail(why);
  }
};

// The two must not be swapped: Begin's key comparison ignores the direction, and a key schedule
// expanded for encryption does not serve decryption.
thread_local CipherContext encryptContext;
thread_local CipherContext decryptContext;

bool IsBase64Letter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}
// The blanks a Base64 text may carry between its lines, which has no vertical tab or form feed.
constexpr std::string_view kBase64Blanks = " \t\r\n";
bool IsBlank(char c) { return engine::Text::IsSpace(c, kBase64Blanks); }

// The library's block decoder skips blanks at the ends and takes "=" anywhere, so the shape
// is checked here first. Returns the number of "=" at the end.
size_t CheckBase64(std::string_view text) {
  if (text.size() % 4 != 0)
    Fail("not Base64: " + std::to_string(text.size()) + " characters are not whole groups of four");
  // At most two "=" count as padding. "TQ==" gives 2, while "A===" is refused because its "=" at
  // offset 1 is not a letter.
  size_t padding = 0;
  while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
  for (size_t i = 0; i + padding < text.size(); ++i)
    if (!IsBase64Letter(text[i])) Fail("not Base64: unexpected character at offset " + std::to_string(i));
  return padding;
}

}  // namespace

std::array<uint8_t, 16> Md5(ByteView data) {
  // Reused by later calls on the thread; the init below clears whatever an earlier digest left
  // behind, finished or not.
  thread_local std::unique_ptr<EVP_MD_CTX, FreeMdContext> context(EVP_MD_CTX_new());
  if (!context) Fail("out of memory for a digest context");
  std::array<uint8_t, 16> digest{};
  unsigned int size = 0;
  if (!EVP_DigestInit_ex2(context.get(), Md5Algorithm(), nullptr) ||
      !EVP_DigestUpdate(context.get(), data.data(), data.size()) ||
      !EVP_DigestFinal_ex(context.get(), digest.data(), &size) || size != digest.size())
    Fail("MD5 failed");
  return digest;
}

Bytes AesCbcEncrypt(ByteView prefix, ByteView text, ByteView key, ByteView iv) {
  int prefixSize = CheckedSize(prefix.size());
  // Checks the sum, since both parts land in one output, and then takes the prefix off again: 3 +
  // 10 gives 13, less 3 is 10.
  int textSize = CheckedSize(text.size() + prefix.size()) - prefixSize;
  EVP_CIPHER_CTX* context = encryptContext.Begin(key, iv, true);
  // Padding adds 1 to 16 bytes, so one extra block is enough: 16 bytes of prefix and text become
  // exactly 32.
  Bytes out(prefix.size() + text.size() + kBlockSize);
  int written = 0;
  int part = 0;
  // The library holds back an incomplete block. A 3-byte prefix writes nothing yet and is
  // enciphered together with the start of the text.
  if (prefixSize > 0 && !EVP_EncryptUpdate(context, out.data(), &part, prefix.data(), prefixSize))
    encryptContext.Abandon("AES encryption failed");
  written += part;
  // Reset because an empty text skips the next call, and the prefix's count would then be added
  // twice.
  part = 0;
  if (textSize > 0 && !EVP_EncryptUpdate(context, out.data() + written, &part, text.data(), textSize))
    encryptContext.Abandon("AES encryption failed");
  written += part;
  if (!EVP_EncryptFinal_ex(context, out.data() + written, &part)) encryptContext.Abandon("AES encryption failed");
  out.resize(static_cast<size_t>(written + part));
  return out;
}

Bytes AesCbcDecrypt(ByteView cipher, ByteView key, ByteView iv) {
  // Padded ciphertext has at least one block, even for an empty plaintext, so empty input cannot
  // be valid.
  if (cipher.empty() || cipher.size() % kBlockSize != 0)
    Fail("the cipher text is " + std::to_string(cipher.size()) + " bytes, not whole 16-byte blocks");
  int size = CheckedSize(cipher.size());
  EVP_CIPHER_CTX* context = decryptContext.Begin(key, iv, false);
  Bytes out(cipher.size() + kBlockSize);
  int written = 0;
  int last = 0;
  if (!EVP_DecryptUpdate(context, out.data(), &written, cipher.data(), size))
    decryptContext.Abandon("AES decryption failed");
  // The last block is held back until this call, which checks and strips its padding. Of 32 cipher
  // bytes, the update writes 16 and this step adds 0 to 15.
  if (!EVP_DecryptFinal_ex(context, out.data() + written, &last))
    decryptContext.Abandon("the cipher text does not decrypt: bad padding (a wrong key or a damaged value)");
  out.resize(static_cast<size_t>(written + last));
  return out;
}

std::string Base64Encode(ByteView bytes) {
  if (bytes.empty()) return {};
  // The encoder counts its output in an int.
  if (bytes.size() > static_cast<size_t>(INT_MAX) / 4 * 3)
    Fail(std::to_string(bytes.size()) + " bytes are too many to encode");
  // The limit above is 1610612733 bytes, which make 2147483644 characters, so both counts fit an
  // int.
  int size = static_cast<int>(bytes.size());
  // Each started group of three bytes becomes four characters: 4 bytes need 8, plus 1 for the NUL,
  // which the resize then cuts off.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');  // the block encoder ends with a NUL
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(), size);
  out.resize(static_cast<size_t>(written));
  return out;
}

Bytes Base64Decode(std::string_view text) {
  // Declared outside the branch because text becomes a view of it there and is read to the end of
  // the function. Input without blanks is not copied.
  std::string compact;
  if (std::any_of(text.begin(), text.end(), IsBlank)) {
    compact.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(compact), [](char c) { return !IsBlank(c); });
    text = compact;
  }
  size_t padding = CheckBase64(text);
  // Empty text, or text of blanks alone, decodes to no bytes and is not an error.
  if (text.empty()) return {};
  int size = CheckedSize(text.size());
  // Sized for whole groups and cut afterwards: "TWE=" decodes to 3 bytes, and its padding of 1
  // leaves the two of "Ma".
  Bytes out(text.size() / 4 * 3);
  int decoded = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), size);
  if (decoded < 0) Fail("not Base64");
  // The block decoder counts the bytes behind "=" as zeros.
  out.resize(static_cast<size_t>(decoded) - padding);
  return out;
}

void DeriveAes256KeyAndIV(ByteView data, ByteView salt, int count, Bytes& key, Bytes& iv) {
  if (!salt.empty() && salt.size() != 8) Fail("the salt is empty or 8 bytes, not " + std::to_string(salt.size()));
  if (count < 1) Fail("the key derivation needs at least one round, not " + std::to_string(count));
  // The library writes straight into these buffers, so they need their full size beforehand.
  key.assign(32, 0);
  iv.assign(kBlockSize, 0);
  // The cipher is passed only for its sizes, a 32-byte key and a 16-byte IV. An MD5 digest has 16
  // bytes, so three chained digests fill the 48. The return value is the key length.
  int made = EVP_BytesToKey(AesCbc(32), Md5Algorithm(), salt.empty() ? nullptr : salt.data(), data.data(),
                            CheckedSize(data.size()), count, key.data(), iv.data());
  if (made != 32) Fail("the key derivation failed");
}

}  // namespace CipherBackend

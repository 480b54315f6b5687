/*
 * Keeps values in the engine's prefs as encrypted text under digested names, and turns floats and
 * doubles into text and back. A write changes the prefs in memory, then asks SaveToDisk whether a
 * flush is due. A read undoes the same steps with the same key and IV, so both must stay the same
 * for old saves to open.
 */
#include "state/CustomPlayerPrefes.h"

#include <charconv>
#include <system_error>

#include "config/CommonConfigLoader.h"
#include "net/AESUtils.h"
#include "net/CipherBackend.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"
#include "state/MD5Utils.h"
#include "state/StoreJsonImpl.h"
#include "ui/SaveFailedView.h"

// The lists the game stores; other complex types are instantiated beside their JSON form.
template struct StoreJson<std::vector<std::string>>;
template struct StoreJson<std::vector<int32_t>>;
template struct StoreJson<std::vector<int64_t>>;
template struct StoreJson<std::vector<double>>;

namespace StoredValue {
namespace {

template <class Number>
std::string Text(Number value) {
  // The longest shortest-form double, such as -1.7976931348623157e+308, takes 24 characters, so 64
  // leave ample room.
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

template <class Number>
Number Parse(std::string_view text) {
  Number value{};
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so the end check is what rejects
  // "12abc", where it would otherwise return 12. Empty text fails with an error code.
  if (error != std::errc() || end != text.data() + text.size())
    throw ConvertUtil::FormatError(engine::Text::Quoted(text) + " is not a number");
  return value;
}

}  // namespace

std::string NumberText(float value) { return Text(value); }
std::string NumberText(double value) { return Text(value); }
float ParseFloat(std::string_view text) { return Parse<float>(text); }
double ParseDouble(std::string_view text) { return Parse<double>(text); }

}  // namespace StoredValue

namespace {

engine::PlayerPrefs& Prefs() { return engine::Engine::Current().Prefs(); }

}  // namespace

const std::string& CustomPlayerPrefes::sKEY() { return CommonConfigLoader::Instance().configModel().sKEY; }
const std::string& CustomPlayerPrefes::sIV() { return CommonConfigLoader::Instance().configModel().sIV; }

// The IV is decoded once: the store encrypts on every write of every balance.
CustomPlayerPrefes::CustomPlayerPrefes() : key_(sKEY()), iv_(CipherBackend::Base64Decode(sIV())) {}

std::string CustomPlayerPrefes::MD5TheKey(std::string_view key) const { return MD5Utils::Md5Encript(key); }

void CustomPlayerPrefes::Save(std::string_view key, std::string_view value) {
  Prefs().SetString(MD5TheKey(key), AESUtils::AESEncrtyptToStr(value, CipherBackend::AsBytes(key_), iv_));
  SaveToDisk(false);
}

void CustomPlayerPrefes::SaveEmpty(std::string_view key) {
  // Left unencrypted so that GetValue can spot it before decoding. An emptied entry therefore
  // reads as the caller's default, not as "".
  Prefs().SetString(MD5TheKey(key), "");
  SaveToDisk(false);
}

std::string CustomPlayerPrefes::GetValue(std::string_view key, std::string_view strDefaultValue) const {
  std::string stored = Prefs().GetString(MD5TheKey(key), strDefaultValue);
  // A missing entry comes back as the plain default, say "0", which must return here because it is
  // not ciphertext.
  if (stored.empty() || stored == strDefaultValue) return std::string(strDefaultValue);
  DecryptionResultEntity opened = AESUtils::DecryptToStr(AESUtils::ByteView(CipherBackend::Base64Decode(stored)),
                                                         CipherBackend::AsBytes(key_), iv_);
  if (!opened.WasUtf8) throw StoredValueError("it decrypts to bytes that are not UTF-8 text");
  return std::move(opened.ResultOfString);
}

void CustomPlayerPrefes::SaveToDisk(bool forceSave) {
  float now = engine::Time::time();
  // No timer runs here: a write inside the window waits for a later call. After a flush at 5, a
  // call at 25 still waits and one at 25.5 flushes.
  if (!forceSave && !(now - lastSaveTime > AUTO_SAVE_TO_DISK_INTERVAL)) return;
  // Save must stay first in the condition below, since it does the flush. The flag takes Show's
  // result, so a false lets the next failure try again.
  engine::PlayerPrefs& prefs = Prefs();
  // A look-only store (a dump) refuses every save by design: nobody to tell.
  if (!prefs.Save() && !prefs.IsReadOnly() && !toldSaveFailure_) toldSaveFailure_ = SaveFailedView::Show();
  lastSaveTime = now;
}

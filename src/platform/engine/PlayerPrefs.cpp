/*
 * Keeps string preferences in a map and mirrors them to a JSON file. Load fills the map through
 * ReadFile, which gives back a reason only when a file is there but unusable; Load then tries to
 * move that file aside, while LoadReadOnly just reports it. The setters and deleters touch memory
 * alone and raise dirty_, which Save consults to decide whether to write. Both Save and
 * KeepDamagedCopy go through WriteAtomically, and both kinds of set-aside file take their name
 * from FreeDamagedName. The constructor reads nothing, so Load or LoadReadOnly has to run before
 * stored values can be seen.
 */
#include "platform/engine/PlayerPrefs.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/Log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// "20260101T093000Z": sorts by time and is safe in a file name.
std::string UtcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  // The stamp takes 16 characters plus the terminator, so 32 bytes leave room.
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// Fills `values` from the file's bytes, or says why they are not a JSON object of strings.
bool ParseObjectOfStrings(const std::string& bytes, std::map<std::string, std::string, std::less<>>& values,
                          std::string& why) {
  Json doc;
  try {
    doc = Json::parse(bytes);
  } catch (const Json::parse_error& e) {
    why = e.what();
    return false;
  }
  if (!doc.is_object()) {
    why = std::string("it holds a JSON ") + doc.type_name() + ", not an object";
    return false;
  }
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    if (!it.value().is_string()) {
      why = "the value of \"" + it.key() + "\" is a JSON " + it.value().type_name() + ", not a string";
      return false;
    }
    // The string is moved out of the parsed document, which is discarded on return. Entries before
    // a bad one are already in `values` when the function fails, so the caller has to clear them.
    values.emplace(it.key(), std::move(it.value().get_ref<std::string&>()));
  }
  return true;
}

// The text itself when it is valid UTF-8; otherwise with each bad sequence replaced by U+FFFD,
// since the JSON file cannot hold it and a value that changed on reload would be worse.
std::string ValidUtf8(std::string_view text, bool& replaced) {
  replaced = false;
  // Plain ASCII (every stored value of the game: digests and Base64) is valid as it stands.
  if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return std::string(text);
  // The JSON library serves as the validator: a strict dump throws type_error on bad UTF-8. The
  // fallback dumps again with the replace handler and parses the result, which undoes the quoting
  // and escaping and leaves the repaired text.
  Json value = std::string(text);
  try {
    (void)value.dump();
    return value.get<std::string>();
  } catch (const Json::type_error&) {
    replaced = true;
    return Json::parse(value.dump(-1, ' ', false, Json::error_handler_t::replace)).get<std::string>();
  }
}

}  // namespace

PlayerPrefs::PlayerPrefs(std::filesystem::path file, FileSystem& fs) : file_(std::move(file)), fs_(fs) {}

// --- the file

void PlayerPrefs::Load() {
  if (std::optional<std::string> why = ReadFile()) SetAsideUnreadable(*why);
}

std::optional<std::string> PlayerPrefs::LoadReadOnly() {
  // Set before the read, so it holds even when reading fails; no method sets it back.
  readOnly_ = true;
  return ReadFile();
}

std::optional<std::string> PlayerPrefs::ReadFile() {
  // Everything tied to the previous read is reset first, so each early return below leaves empty
  // prefs with no unsaved change.
  values_.clear();
  loadedBytes_.clear();
  damagedCopyKept_ = false;
  dirty_ = false;
  damagedInPlace_.reset();
  std::string bytes;
  FileResult read = fs_.ReadAll(file_, bytes);
  if (!read) {
    // A missing file is the normal first run, not damage: no reason is returned, and Load has
    // nothing to set aside.
    if (read.Error() == std::errc::no_such_file_or_directory) return std::nullopt;
    return read.Message();
  }
  std::string why;
  if (!ParseObjectOfStrings(bytes, values_, why)) {
    values_.clear();
    return why;
  }
  // Kept only after a full parse, so KeepDamagedCopy works from a readable file; an unreadable one
  // is moved aside whole instead.
  loadedBytes_ = std::move(bytes);
  return std::nullopt;
}

std::filesystem::path PlayerPrefs::KeepDamagedCopy() {
  if (readOnly_ || damagedCopyKept_ || loadedBytes_.empty()) return {};
  // Once a run even when the write fails: a retry at every damaged read would flood the log.
  damagedCopyKept_ = true;
  const std::filesystem::path copy = FreeDamagedName();
  if (copy.empty() || !WriteAtomically(copy, loadedBytes_)) {
    Log::Error("PlayerPrefs: no copy of ", QuotedPath(file_), " with its damaged value could be kept beside it");
    return {};
  }
  Log::Error("PlayerPrefs: kept a copy of ", QuotedPath(file_), " as it was read, with its damaged value, as ",
             QuotedPath(copy));
  return copy;
}

bool PlayerPrefs::Save() {
  if (readOnly_) return false;
  // Must come before the unchanged check: with nothing dirty and the damaged file still in place,
  // that check would report success. Once the file is moved, it is absent, so a new one is written
  // even if no value changed.
  if (damagedInPlace_ && !MoveDamagedAside(*damagedInPlace_, /*atLoad=*/false)) return false;
  damagedInPlace_.reset();
  bool exists = false;
  // A failed existence query falls through to a write, as an absent file does.
  if (!dirty_ && fs_.Exists(file_, exists) && exists) return true;
  // A bare file name has an empty parent path, so there is no folder to create.
  if (!Folder().empty()) {
    if (FileResult made = fs_.CreateDirectories(Folder()); !made) {
      Log::Error("PlayerPrefs: could not save ", QuotedPath(file_), ": ", made.Message());
      lastSaveFailure_ = made;
      return false;
    }
  }
  // dump throws on invalid UTF-8. The values cannot trigger that, since they come from the parser
  // or through SetString, which repairs them.
  Json doc = Json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  if (!WriteAtomically(file_, doc.dump() + "\n")) return false;
  // Cleared only after the whole write succeeded, so pending changes stay marked after a failure.
  dirty_ = false;
  lastSaveFailure_.reset();
  return true;
}

bool PlayerPrefs::WriteAtomically(const std::filesystem::path& target, const std::string& text) {
  // The suffix is appended, giving prefs.json.tmp for prefs.json, in the same folder so that the
  // rename does not cross file systems.
  std::filesystem::path temporary = target;
  temporary += ".tmp";
  FileHandle handle;
  FileResult result = fs_.OpenForWriting(temporary, handle);
  if (result) {
    result = fs_.Write(handle, text);
    if (result) result = fs_.Flush(handle);
    // Closed even after a failed write or flush, to release the handle; the earliest error is the
    // one kept.
    FileResult closed = fs_.Close(handle);
    if (result) result = closed;
  }
  if (result) result = fs_.Rename(temporary, target);
  if (!result) {
    // Also clears a temporary file left by an earlier crash when the open is what failed.
    (void)fs_.Remove(temporary);
    Log::Error("PlayerPrefs: could not save ", QuotedPath(target), ": ", result.Message(),
               "; the old file is kept and the next save tries again");
    lastSaveFailure_ = result;
    return false;
  }
  // Folder() is the parent of file_, which also suits the damaged copies because they are named
  // beside it.
  if (FileResult flushed = fs_.FlushFolder(Folder()); !flushed) {
    Log::Error("PlayerPrefs: saved ", QuotedPath(target), " but ", flushed.Message(),
               "; the rename may not survive a power loss, so the next save writes it again");
    lastSaveFailure_ = flushed;
    return false;
  }
  return true;
}

void PlayerPrefs::SetAsideUnreadable(std::string_view why) {
  // The reason is remembered so that Save can retry the move and log the same cause.
  if (!MoveDamagedAside(why, /*atLoad=*/true)) damagedInPlace_ = std::string(why);
}

bool PlayerPrefs::MoveDamagedAside(std::string_view why, bool atLoad) {
  const std::filesystem::path aside = FreeDamagedName();
  FileResult moved = aside.empty()
                         ? FileResult::Failure(FileStep::MoveAside, QuotedPath(file_) + " to a free name beside it",
                                               std::make_error_code(std::errc::file_exists))
                         : fs_.MoveAside(file_, aside);
  // Gone already (removed by hand since the load): nothing is left to protect.
  if (!atLoad && moved.Error() == std::errc::no_such_file_or_directory) return true;
  if (moved) {
    Log::Error("PlayerPrefs: ", QuotedPath(file_), " could not be read (", why, "); moved it aside to ",
               QuotedPath(aside), atLoad ? " and started empty" : " before saving");
    return true;
  }
  Log::Error("PlayerPrefs: ", QuotedPath(file_), " could not be read (", why, ") nor moved aside: ", moved.Message(),
             "; it stays in place", atLoad ? ", the prefs start empty," : "",
             " and no save replaces it until it can be moved aside");
  return false;
}

std::filesystem::path PlayerPrefs::FreeDamagedName() const {
  const std::string base = file_.string() + ".damaged-" + UtcStamp();
  // Several files set aside within one second share a stamp, so the second gets "-2", the third
  // "-3", up to "-100"; after that the empty path tells callers to give up.
  for (int n = 1; n <= 100; ++n) {
    std::filesystem::path candidate = n == 1 ? base : base + "-" + std::to_string(n);
    bool exists = true;
    // A name counts as free only when the query succeeds and finds nothing, so an unreadable
    // answer never risks an overwrite.
    if (fs_.Exists(candidate, exists) && !exists) return candidate;
  }
  return {};
}

std::filesystem::path PlayerPrefs::Folder() const { return file_.parent_path(); }

// --- values

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  return it != values_.end() ? it->second : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  bool keyReplaced = false;
  bool valueReplaced = false;
  std::string validKey = ValidUtf8(key, keyReplaced);
  std::string validValue = ValidUtf8(value, valueReplaced);
  if (keyReplaced || valueReplaced)
    Log::Error("PlayerPrefs: the ", keyReplaced ? "key" : "value of", " \"", validKey,
               "\" is not valid UTF-8; its bad bytes are stored as U+FFFD");
  auto it = values_.find(validKey);
  // Storing an equal value leaves dirty_ alone, which spares the next Save a rewrite.
  if (it != values_.end() && it->second == validValue) return;
  values_.insert_or_assign(std::move(validKey), std::move(validValue));
  dirty_ = true;
}

bool PlayerPrefs::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PlayerPrefs::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

}  // namespace engine

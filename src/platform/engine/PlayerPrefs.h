// PlayerPrefs: the platform's key/value preferences, UTF-8 strings under UTF-8 strings, kept
// in memory and written by Save() to one file (prefs.json in the data folder) as a JSON object.
// A save is atomic: a temporary file beside it, flushed to disk, renamed over the old one, then
// the folder flushed, so a crash at any moment leaves the old file or the new one, never a mix.
// A file that cannot be read is moved aside with its bytes kept, reported, and the prefs start
// empty. One value that the game finds damaged inside a readable file keeps a copy of the file
// as it was read (KeepDamagedCopy), once a run. The file and its copies are the owner's only.
// Main thread only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/FileSystem.h"

namespace engine {

class PlayerPrefs {
 public:
  // `fs` must outlive the prefs.
  explicit PlayerPrefs(std::filesystem::path file, FileSystem& fs = FileSystem::Real());

  // --- the file
  // Replaces what is in memory with the file's contents; a missing file reads as empty.
  void Load();
  // As Load, but for looking only: a damaged file stays where it is, and from now on nothing is
  // written (Save and KeepDamagedCopy refuse). Says why the file could not be read, if so.
  std::optional<std::string> LoadReadOnly();
  bool IsReadOnly() const { return readOnly_; }
  // Writes the file when something changed since the last successful save, or when the file is
  // absent. False when a step failed (logged); the old file is then untouched, or already the
  // new one when only the final folder flush failed, and the next Save tries again.
  bool Save();
  const std::filesystem::path& FilePath() const { return file_; }
  // Why the last save failed; empty after a save that succeeded (or before the first).
  const std::optional<FileResult>& LastSaveFailure() const { return lastSaveFailure_; }
  // Keeps a copy of the file's bytes as Load read them beside it (prefs.json.damaged-<time>),
  // the first time after a load (once a run) it is asked; later calls do nothing. The path of the copy, empty when none
  // was written (read-only, nothing was read, or the write failed: logged).
  std::filesystem::path KeepDamagedCopy();

  // --- values
  std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
  // Text that is not valid UTF-8 cannot go into the file: its bad bytes become U+FFFD (logged).
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();
  size_t Count() const { return values_.size(); }

 private:
  bool WriteAtomically(const std::filesystem::path& target, const std::string& text);
  void SetAsideUnreadable(std::string_view why);
  bool MoveDamagedAside(std::string_view why, bool atLoad);
  std::filesystem::path FreeDamagedName() const;
  // Fills the values from the file; why it could not be read, if so. Writes nothing.
  std::optional<std::string> ReadFile();
  std::filesystem::path Folder() const;

  std::filesystem::path file_;
  FileSystem& fs_;
  std::map<std::string, std::string, std::less<>> values_;
  bool dirty_ = false;
  bool readOnly_ = false;
  std::optional<FileResult> lastSaveFailure_;
  // The file as Load read it, for the copy a damaged value keeps; empty when no file was read.
  std::string loadedBytes_;
  bool damagedCopyKept_ = false;
  // A damaged file that could not be moved aside at Load: Save moves it before replacing it,
  // so its bytes are never lost to an overwrite.
  // Holds why it could not be read.
  std::optional<std::string> damagedInPlace_;
};

}  // namespace engine

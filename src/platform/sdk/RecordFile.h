// RecordFile: where an SDK stand-in writes down every call it receives, one JSON object per
// line, appended to a file in the data folder, so that a test or a person can read what the
// game sent. Each line is flushed to the operating system at once but never synced to disk:
// a frame must not wait for the disk, and losing the last lines to a power cut is harmless.
// Main thread only.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace sdk {

class RecordFile {
 public:
  explicit RecordFile(std::filesystem::path file);

  // Appends `jsonObject` (one line's text, without the newline). The folder and the file are
  // made on first use. False when it could not be written; the first failure of a run of them
  // is logged, the rest stay quiet until a write succeeds again.
  bool Append(std::string_view jsonObject);
  const std::filesystem::path& Path() const { return file_; }

  // The time stamp of a record: the device clock's UTC milliseconds (the machine's clock when
  // no engine runs), so that tests moving the device clock see it in the records.
  static int64_t StampMilliseconds();

 private:
  bool Open();

  std::filesystem::path file_;
  std::ofstream out_;
  bool failing_ = false;
};

}  // namespace sdk

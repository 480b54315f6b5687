/*
 * Appends records as lines to one file, opening it lazily and reopening it after a failed write.
 * Append runs the whole cycle: open, write, flush, check, and log when a run of failures begins.
 */
#include "platform/sdk/RecordFile.h"

#include <chrono>
#include <system_error>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace sdk {

RecordFile::RecordFile(std::filesystem::path file) : file_(std::move(file)) {}

bool RecordFile::Open() {
  if (out_.is_open()) return true;
  std::error_code error;
  // The error code is not examined: if the folder cannot be made, the open below fails and reports
  // it.
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), error);
  out_.clear();
  out_.open(file_, std::ios::out | std::ios::app | std::ios::binary);
  return out_.is_open();
}

bool RecordFile::Append(std::string_view jsonObject) {
  bool written = Open();
  if (written) {
    out_ << jsonObject << '\n';
    // Flushing before the check brings buffered write errors into good().
    out_.flush();
    written = out_.good();
    // Reopen next time: the failure may have been the file going away under us.
    if (!written) out_.close();
  }
  if (!written && !failing_)
    engine::Log::Error("SDK record file \"", file_.string(),
                       "\" could not be written; its records are lost until it can");
  failing_ = !written;
  return written;
}

int64_t RecordFile::StampMilliseconds() {
  using namespace std::chrono;
  engine::Engine* engine = engine::Engine::TryCurrent();
  system_clock::time_point now = engine ? engine->DeviceTime().UtcNow() : system_clock::now();
  return duration_cast<milliseconds>(now.time_since_epoch()).count();
}

}  // namespace sdk

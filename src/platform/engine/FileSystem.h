// FileSystem: the few POSIX steps that the engine's durable saves and its reads go through,
// behind an interface so that a test can make any one step fail (a full disk, an I/O error)
// and check what the caller does. FileSystem::Real() is the machine's; it holds no state.
// Every step answers with a FileResult: success, or the system error with a message that names
// the step and the path, ready for a log line. Nothing here throws.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

enum class FileStep {
  Open,
  Write,
  Flush,
  Close,
  Rename,
  FlushFolder,
  Read,
  MoveAside,
  Exists,
  CreateDirectories,
  Remove,
};

// "open", "write", "fsync", …: the words the failure messages use.
std::string_view FileStepName(FileStep step);
// A path as the messages show it: in double quotes, bytes as they are.
std::string QuotedPath(const std::filesystem::path& path);

class FileResult {
 public:
  static FileResult Success() { return FileResult(); }
  // `subject` is what the step worked on, already quoted ("\"a\"" or "\"a\" to \"b\"").
  static FileResult Failure(FileStep step, std::string_view subject, std::error_code error);
  static FileResult Failure(FileStep step, const std::filesystem::path& path, int errnoValue);

  bool Ok() const { return !error_; }
  explicit operator bool() const { return Ok(); }
  FileStep Step() const { return step_; }
  const std::error_code& Error() const { return error_; }
  // "fsync \"/data/prefs.json.tmp\" failed: Input/output error (errno 5)"; empty on success.
  const std::string& Message() const { return message_; }

 private:
  FileStep step_ = FileStep::Open;
  std::error_code error_;
  std::string message_;
};

// An open file. The path rides along so that later steps can name it when they fail.
struct FileHandle {
  int descriptor = -1;
  std::filesystem::path path;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  static FileSystem& Real();

  // --- writing a file: open (create or truncate), write all, flush to disk, close
  // A file it creates is the owner's only (0600).
  virtual FileResult OpenForWriting(const std::filesystem::path& path, FileHandle& handle) = 0;
  // Writes every byte, going on after short writes and interruptions.
  virtual FileResult Write(FileHandle& handle, std::string_view bytes) = 0;
  virtual FileResult Flush(FileHandle& handle) = 0;
  // Releases the handle even when it reports an error.
  virtual FileResult Close(FileHandle& handle) = 0;

  // --- directory entries
  // Replaces `to` atomically when it exists.
  virtual FileResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Makes the folder's entries (a rename into it) durable: open the folder and fsync it.
  virtual FileResult FlushFolder(const std::filesystem::path& folder) = 0;
  // A rename too, kept apart so that a test can fail it without failing a save's rename.
  virtual FileResult MoveAside(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  virtual FileResult Remove(const std::filesystem::path& path) = 0;
  // Folders it creates are the owner's only (0700); existing ones are left as they are.
  virtual FileResult CreateDirectories(const std::filesystem::path& folder) = 0;
  // `exists` is set only on success; a missing path is a success with false.
  virtual FileResult Exists(const std::filesystem::path& path, bool& exists) = 0;

  // --- reading
  // A missing file fails with ENOENT (std::errc::no_such_file_or_directory).
  virtual FileResult ReadAll(const std::filesystem::path& path, std::string& bytes) = 0;
};

}  // namespace engine

/*
 * Turns each file step into POSIX calls and packs a failing errno into a FileResult. A save
 * threads one FileHandle through opening, writing, flushing and closing; renaming and flushing the
 * folder then work on paths alone. A step reports the error that stopped it and leaves recovery to
 * the caller. Where a descriptor must be closed after a failure, errno is saved first, because the
 * close may overwrite it.
 */
#include "platform/engine/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace engine {
namespace {

// Retries a system call that was interrupted by a signal before it did anything.
template <class Call>
auto Retrying(Call call) {
  // The call must follow the POSIX convention of -1 plus errno. Any other outcome, including a
  // different error, goes straight back with errno still set for the caller to read.
  for (;;) {
    auto result = call();
    if (result != -1 || errno != EINTR) return result;
  }
}

class RealFileSystem final : public FileSystem {
 public:
  FileResult OpenForWriting(const std::filesystem::path& path, FileHandle& handle) override {
    // Owner only: what the engine writes holds the player's session and identity.
    int fd = Retrying([&] { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600); });
    if (fd < 0) return FileResult::Failure(FileStep::Open, path, errno);
    // Assigned only after a successful open, so a failed one leaves the caller's handle as it was.
    handle = FileHandle{fd, path};
    return FileResult::Success();
  }

  FileResult Write(FileHandle& handle, std::string_view bytes) override {
    // Drops what each call accepted and offers the rest: if 4 of 10 bytes are taken, the next call
    // starts at byte 4 with 6 left. Empty input succeeds without a system call.
    while (!bytes.empty()) {
      ssize_t written = Retrying([&] { return ::write(handle.descriptor, bytes.data(), bytes.size()); });
      if (written < 0) return FileResult::Failure(FileStep::Write, handle.path, errno);
      // A regular file only writes nothing when it cannot write at all; do not spin on it.
      if (written == 0) return FileResult::Failure(FileStep::Write, handle.path, EIO);
      bytes.remove_prefix(static_cast<size_t>(written));
    }
    return FileResult::Success();
  }

  FileResult Flush(FileHandle& handle) override {
    // After a failed fsync the kernel may have dropped the dirty pages, so a retry could
    // falsely succeed: callers start the file over instead of flushing again.
    if (Retrying([&] { return ::fsync(handle.descriptor); }) != 0)
      return FileResult::Failure(FileStep::Flush, handle.path, errno);
    return FileResult::Success();
  }

  FileResult Close(FileHandle& handle) override {
    int fd = handle.descriptor;
    // Cleared before closing, so a second Close on this handle does nothing and succeeds.
    handle.descriptor = -1;
    // Never retried: on Linux the descriptor is gone even when close reports EINTR, and a retry
    // could close a descriptor another part of the program has just opened.
    if (fd >= 0 && ::close(fd) != 0 && errno != EINTR) return FileResult::Failure(FileStep::Close, handle.path, errno);
    return FileResult::Success();
  }

  FileResult Rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return RenameAs(FileStep::Rename, from, to);
  }

  FileResult FlushFolder(const std::filesystem::path& folder) override {
    // The parent of a bare file name such as prefs.json is an empty path, which open would reject;
    // it stands for the current folder.
    const std::filesystem::path dir = folder.empty() ? std::filesystem::path(".") : folder;
    int fd = Retrying([&] { return ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); });
    if (fd < 0) return FileResult::Failure(FileStep::FlushFolder, dir, errno);
    int synced = Retrying([&] { return ::fsync(fd); });
    int error = errno;
    ::close(fd);
    if (synced != 0) return FileResult::Failure(FileStep::FlushFolder, dir, error);
    return FileResult::Success();
  }

  FileResult MoveAside(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return RenameAs(FileStep::MoveAside, from, to);
  }

  FileResult Remove(const std::filesystem::path& path) override {
    if (::unlink(path.c_str()) != 0) return FileResult::Failure(FileStep::Remove, path, errno);
    return FileResult::Success();
  }

  FileResult CreateDirectories(const std::filesystem::path& folder) override {
    // Each missing level is made owner-only; levels that exist keep the mode they have.
    std::filesystem::path level;
    // For /a/b the levels are /, /a and /a/b. EEXIST also comes back when a plain file holds the
    // name, so it does not yet prove a folder.
    for (const std::filesystem::path& part : folder) {
      level /= part;
      if (::mkdir(level.c_str(), 0700) == 0 || errno == EEXIST) continue;
      return FileResult::Failure(FileStep::CreateDirectories, level, errno);
    }
    // Settles that doubt for the last level. stat follows symbolic links, so a link to a folder
    // passes. An empty path skips the loop and fails here with ENOENT.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return FileResult::Failure(FileStep::CreateDirectories, folder, errno);
    if (!S_ISDIR(info.st_mode)) return FileResult::Failure(FileStep::CreateDirectories, folder, ENOTDIR);
    return FileResult::Success();
  }

  FileResult Exists(const std::filesystem::path& path, bool& exists) override {
    struct stat info {};
    // lstat looks at the link itself, so a dangling symbolic link counts as existing. ENOTDIR
    // means that a parent in the path is no folder, so nothing can exist below it.
    if (::lstat(path.c_str(), &info) == 0) {
      exists = true;
    } else if (errno == ENOENT || errno == ENOTDIR) {
      exists = false;
    } else {
      return FileResult::Failure(FileStep::Exists, path, errno);
    }
    return FileResult::Success();
  }

  FileResult ReadAll(const std::filesystem::path& path, std::string& bytes) override {
    int fd = Retrying([&] { return ::open(path.c_str(), O_RDONLY | O_CLOEXEC); });
    if (fd < 0) return FileResult::Failure(FileStep::Read, path, errno);
    // Collected apart from the output, so a read that fails halfway leaves the caller's bytes
    // untouched.
    std::string text;
    char buffer[64 * 1024];
    for (;;) {
      ssize_t got = Retrying([&] { return ::read(fd, buffer, sizeof buffer); });
      if (got < 0) {
        int error = errno;
        ::close(fd);
        return FileResult::Failure(FileStep::Read, path, error);
      }
      if (got == 0) break;
      text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    bytes = std::move(text);
    return FileResult::Success();
  }

 private:
  // Shared by Rename and MoveAside; the step only changes how a failure is labelled. rename
  // replaces an existing target file and cannot cross file systems, where it fails with EXDEV.
  static FileResult RenameAs(FileStep step, const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
      return FileResult::Failure(step, QuotedPath(from) + " to " + QuotedPath(to),
                                 std::error_code(errno, std::generic_category()));
    return FileResult::Success();
  }
};

}  // namespace

std::string QuotedPath(const std::filesystem::path& path) {
  std::string text;
  text.reserve(path.native().size() + 2);
  text.append(1, '"').append(path.native()).append(1, '"');
  return text;
}

std::string_view FileStepName(FileStep step) {
  switch (step) {
    case FileStep::Open: return "open";
    case FileStep::Write: return "write";
    case FileStep::Flush: return "fsync";
    case FileStep::Close: return "close";
    case FileStep::Rename: return "rename";
    case FileStep::FlushFolder: return "fsync folder";
    case FileStep::Read: return "read";
    case FileStep::MoveAside: return "move aside";
    case FileStep::Exists: return "stat";
    case FileStep::CreateDirectories: return "create folders";
    case FileStep::Remove: return "remove";
  }
  return "file step";
}

// The error must be non-zero, because Ok() looks at nothing else.
FileResult FileResult::Failure(FileStep step, std::string_view subject, std::error_code error) {
  FileResult result;
  result.step_ = step;
  result.error_ = error;
  result.message_.append(FileStepName(step)).append(" ").append(subject).append(" failed: ");
  result.message_.append(error.message()).append(" (errno ").append(std::to_string(error.value())).append(")");
  return result;
}

FileResult FileResult::Failure(FileStep step, const std::filesystem::path& path, int errnoValue) {
  return Failure(step, QuotedPath(path), std::error_code(errnoValue, std::generic_category()));
}

FileSystem& FileSystem::Real() {
  // Built on the first call and shared by every caller afterwards.
  static RealFileSystem real;
  return real;
}

}  // namespace engine

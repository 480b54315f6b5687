// FaultyFileSystem: the real file layer with one planned failure, for tests of code that must
// survive a full disk or an I/O error at any step of a save: the Nth call of a chosen step
// fails once with a chosen errno. A failing step leaves what the system would: a write puts part
// of its bytes down first, a close still releases the file; the others do nothing.
// It also counts the calls of each step, so a test can tell whether a save touched the disk.
#pragma once

#include <map>
#include <optional>

#include "platform/engine/FileSystem.h"

namespace testsupport {

class FaultyFileSystem : public engine::FileSystem {
 public:
  using Path = std::filesystem::path;
  using FileResult = engine::FileResult;
  using FileStep = engine::FileStep;
  using FileHandle = engine::FileHandle;

  explicit FaultyFileSystem(engine::FileSystem& inner = engine::FileSystem::Real()) : inner_(inner) {}

  // The `nth` call of `step` from now on fails once with `errnoValue` (EIO, ENOSPC, …).
  void FailOnce(FileStep step, int errnoValue, int nth = 1) { fault_ = Fault{step, errnoValue, nth}; }
  // True once the planned failure has happened.
  bool Fired() const { return fired_; }
  int Calls(FileStep step) const {
    auto it = calls_.find(step);
    return it == calls_.end() ? 0 : it->second;
  }

  FileResult OpenForWriting(const Path& path, FileHandle& handle) override {
    if (auto error = Due(FileStep::Open)) return FileResult::Failure(FileStep::Open, path, *error);
    return inner_.OpenForWriting(path, handle);
  }
  FileResult Write(FileHandle& handle, std::string_view bytes) override {
    if (auto error = Due(FileStep::Write)) {
      (void)inner_.Write(handle, bytes.substr(0, bytes.size() / 2));
      return FileResult::Failure(FileStep::Write, handle.path, *error);
    }
    return inner_.Write(handle, bytes);
  }
  FileResult Flush(FileHandle& handle) override {
    if (auto error = Due(FileStep::Flush)) return FileResult::Failure(FileStep::Flush, handle.path, *error);
    return inner_.Flush(handle);
  }
  FileResult Close(FileHandle& handle) override {
    if (auto error = Due(FileStep::Close)) {
      Path path = handle.path;
      (void)inner_.Close(handle);
      return FileResult::Failure(FileStep::Close, path, *error);
    }
    return inner_.Close(handle);
  }
  FileResult Rename(const Path& from, const Path& to) override {
    if (auto error = Due(FileStep::Rename)) return FileResult::Failure(FileStep::Rename, from, *error);
    return inner_.Rename(from, to);
  }
  FileResult FlushFolder(const Path& folder) override {
    if (auto error = Due(FileStep::FlushFolder)) return FileResult::Failure(FileStep::FlushFolder, folder, *error);
    return inner_.FlushFolder(folder);
  }
  FileResult MoveAside(const Path& from, const Path& to) override {
    if (auto error = Due(FileStep::MoveAside)) return FileResult::Failure(FileStep::MoveAside, from, *error);
    return inner_.MoveAside(from, to);
  }
  FileResult Remove(const Path& path) override {
    if (auto error = Due(FileStep::Remove)) return FileResult::Failure(FileStep::Remove, path, *error);
    return inner_.Remove(path);
  }
  FileResult CreateDirectories(const Path& folder) override {
    if (auto error = Due(FileStep::CreateDirectories))
      return FileResult::Failure(FileStep::CreateDirectories, folder, *error);
    return inner_.CreateDirectories(folder);
  }
  FileResult Exists(const Path& path, bool& exists) override {
    if (auto error = Due(FileStep::Exists)) return FileResult::Failure(FileStep::Exists, path, *error);
    return inner_.Exists(path, exists);
  }
  FileResult ReadAll(const Path& path, std::string& bytes) override {
    if (auto error = Due(FileStep::Read)) return FileResult::Failure(FileStep::Read, path, *error);
    return inner_.ReadAll(path, bytes);
  }

 private:
  struct Fault {
    FileStep step;
    int errnoValue;
    int callsLeft;
  };

  // Counts the call; the errno to fail it with when it is the planned one.
  std::optional<int> Due(FileStep step) {
    ++calls_[step];
    if (!fault_ || fault_->step != step || --fault_->callsLeft > 0) return std::nullopt;
    int error = fault_->errnoValue;
    fault_.reset();
    fired_ = true;
    return error;
  }

  engine::FileSystem& inner_;
  std::optional<Fault> fault_;
  bool fired_ = false;
  std::map<FileStep, int> calls_;
};

}  // namespace testsupport

// WebDownLoadUtils: avatar pictures of server accounts. Each is downloaded once, kept in memory
// for the run and cached in the data folder as a PNG ("HeadTexture_<rid>"), with the URL it came
// from in the plain key/value preferences under the same name; a later run loads the file when
// the account's URL is unchanged. Loads run as routines on the MainThreadDispatcher. Main thread
// only (queue from other threads through the dispatcher).
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/engine/Coroutine.h"
#include "ui/Texture2D.h"

namespace gui {
class Image;
}

class WebDownLoadUtils {
 public:
  static constexpr const char* NATIVE_SAVE_KEY = "HeadTexture_";

  // --- pictures
  // Account id → picture loaded in this run; a picture once loaded stays for the run.
  static std::map<std::string, std::shared_ptr<const Texture2D>>& textureDic();
  // Shows the loaded picture of `rid` on `texture`, or the default avatar when `rid` is empty or
  // has none loaded. A missing default is logged by the resource pool and leaves the widget as is.
  static void SetUserHeadIcon(const std::string& rid, gui::Image* texture);
  // Queues the load of `rid`'s picture: from the cached file when it came from `avatarUrl`,
  // otherwise from `avatarUrl`. Nothing when either is empty, the picture is loaded already, or
  // `rid` is not a plain file name (refused with a log line).
  static void CheckHeadTexture(const std::string& rid, const std::string& avatarUrl);

  // --- the cached URL of an account's file
  static std::string GetUrlWithUserId(const std::string& rid);
  static void SaveUrlWithUserId(const std::string& rid, const std::string& url);

  // --- the loading routines (parameters by value: they outlive the caller's frame)
  // Reads the PNG at `path`; an unreadable file is logged and its cached URL forgotten, so the
  // next check downloads again.
  static engine::Routine LoadHeadTexture(std::string path, std::string rid);
  // GETs `url` through the game's HTTP client; a 2xx image is re-encoded as PNG over
  // `textureSavePath` (replaced whole or not at all), kept, and `url` saved as its source.
  // Anything else is logged and stores nothing.
  static engine::Routine WebLoadTexture(std::string url, std::string rid, std::string textureSavePath);

  // The cache file of `rid`; empty (logged) when `rid` could leave the data folder or is not a
  // name the file system takes as is. Letters, digits, '-' and '_' only.
  static std::filesystem::path HeadTexturePath(const std::string& rid);
};

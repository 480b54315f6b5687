#include "net/WebDownLoadUtils.h"

#include <optional>
#include <system_error>
#include <utility>

#include "net/MainThreadDispatcher.h"
#include "net/NetworkManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/gui/Image.h"
#include "platform/http/HttpResponse.h"
#include "platform/render/PixelImage.h"
#include "ui/ResourceConst.h"
#include "ui/ResourcePool.h"

namespace {

// Far beyond any server id; keeps the file name under the file system's limit.
constexpr size_t kMaxRidLength = 128;

bool IsPlainName(const std::string& rid) {
  if (rid.empty() || rid.size() > kMaxRidLength) return false;
  for (char c : rid) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!plain) return false;
  }
  return true;
}

std::string PrefKey(const std::string& rid) { return WebDownLoadUtils::NATIVE_SAVE_KEY + rid; }

// Writes beside the target and renames over it, so a failed or cut write keeps the old picture.
bool WritePngReplacing(const render::PixelImage& image, const std::filesystem::path& target) {
  std::filesystem::path part = target;
  part += ".part";
  std::error_code error;
  if (image.SavePng(part)) {
    // The player's own files are the owner's only, as the rest of the data folder.
    std::filesystem::permissions(part, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, error);
    if (!error) std::filesystem::rename(part, target, error);
    if (!error) return true;
    engine::Log::Error("avatar file ", target.string(), " could not be replaced: ", error.message());
  }
  std::filesystem::remove(part, error);
  return false;
}

void KeepDownloaded(const http::HttpResponse& response, const std::string& url, const std::string& rid,
                    const std::string& textureSavePath) {
  if (!response.IsHttpSuccess()) {
    engine::Log::Warning("avatar of ", rid, " not downloaded from ", url, ": ", http::ToString(response.state), " ",
                         response.statusCode, " ", response.errorMessage);
    return;
  }
  std::optional<render::PixelImage> image = render::PixelImage::Decode(response.body);
  if (!image) {
    engine::Log::Warning("avatar of ", rid, " from ", url, " is not an image");
    return;
  }
  // Another routine got there first; the picture shown stays the one for the run.
  if (WebDownLoadUtils::textureDic().contains(rid)) return;
  if (!WritePngReplacing(*image, textureSavePath)) return;
  WebDownLoadUtils::textureDic()[rid] = std::make_shared<Texture2D>(textureSavePath, image->Width(), image->Height());
  WebDownLoadUtils::SaveUrlWithUserId(rid, url);
}

}  // namespace

std::map<std::string, std::shared_ptr<const Texture2D>>& WebDownLoadUtils::textureDic() {
  static std::map<std::string, std::shared_ptr<const Texture2D>> pictures;
  return pictures;
}

void WebDownLoadUtils::SetUserHeadIcon(const std::string& rid, gui::Image* texture) {
  if (!texture) return;
  if (!rid.empty()) {
    auto it = textureDic().find(rid);
    if (it != textureDic().end()) {
      // Absolute: the image is in the data folder, which may have been named relative to the start folder.
      texture->SetTexture(std::filesystem::absolute(it->second->File()).string());
      return;
    }
  }
  if (ResourcePool::Instance().GetTexture2D(ResourceConst::HEAD_ICON))
    texture->SetTexture(std::string(ResourcePool::DEFAULT_TEXTURE_PATH) + ResourceConst::HEAD_ICON);
}

void WebDownLoadUtils::CheckHeadTexture(const std::string& rid, const std::string& avatarUrl) {
  if (rid.empty() || avatarUrl.empty() || textureDic().contains(rid)) return;
  std::filesystem::path path = HeadTexturePath(rid);
  if (path.empty()) return;
  std::error_code error;
  if (GetUrlWithUserId(rid) == avatarUrl && std::filesystem::is_regular_file(path, error)) {
    MainThreadDispatcher::Enqueue(LoadHeadTexture(path.string(), rid));
    return;
  }
  MainThreadDispatcher::Enqueue(WebLoadTexture(avatarUrl, rid, path.string()));
}

std::string WebDownLoadUtils::GetUrlWithUserId(const std::string& rid) {
  return engine::Engine::Current().Prefs().GetString(PrefKey(rid));
}

void WebDownLoadUtils::SaveUrlWithUserId(const std::string& rid, const std::string& url) {
  engine::Engine::Current().Prefs().SetString(PrefKey(rid), url);
}

engine::Routine WebDownLoadUtils::LoadHeadTexture(std::string path, std::string rid) {
  if (textureDic().contains(rid)) co_return;
  std::optional<render::PixelImage> image = render::PixelImage::Load(path);
  if (!image) {
    engine::Log::Warning("avatar file ", path, " of ", rid, " does not read; it will be downloaded again");
    engine::Engine::Current().Prefs().DeleteKey(PrefKey(rid));
    co_return;
  }
  textureDic()[rid] = std::make_shared<Texture2D>(path, image->Width(), image->Height());
}

engine::Routine WebDownLoadUtils::WebLoadTexture(std::string url, std::string rid, std::string textureSavePath) {
  // Shared with the completion, which may run after this routine was stopped.
  auto response = std::make_shared<std::optional<http::HttpResponse>>();
  // Straight to the transport: the game server's header set (its bearer token) is not for other hosts.
  NetworkManager::Instance().Transport().Send({.method = http::HttpMethod::Get, .url = url},
                                              [response](http::HttpResponse done) { *response = std::move(done); });
  // A frame-by-frame loop, not WaitUntil: this compiler destroys a capturing predicate's copy
  // in a co_await expression twice, which would drop the shared response early.
  while (!response->has_value()) co_await engine::NextFrame{};
  KeepDownloaded(**response, url, rid, textureSavePath);
}

std::filesystem::path WebDownLoadUtils::HeadTexturePath(const std::string& rid) {
  if (!IsPlainName(rid)) {
    engine::Log::Warning("avatar of account \"", rid, "\" refused: the id is not a plain file name");
    return {};
  }
  return engine::Application::persistentDataPath() / (NATIVE_SAVE_KEY + rid);
}

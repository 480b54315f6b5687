/*
 * Turns short asset names into resource paths and hands out shared assets, loading on a miss and
 * answering from a map after that. The getters choose the folder, map, key and error text, while
 * one helper does the lookup, load and store. The maps have no lock, so calls must not overlap
 * across threads. The sound manager bypasses the maps and becomes a new scene object.
 */
#include "ui/ResourcePool.h"

#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "ui/SoundManager.h"

namespace {

// The cached-load steps every getter shares: map hit, else load and remember, else log and null.
template <class Asset, class Loader>
Asset CachedLoad(std::map<std::string, Asset, std::less<>>& dic, const std::string& key, Loader load,
                 const std::string& missingText) {
  if (auto it = dic.find(key); it != dic.end()) return it->second;
  Asset asset = load();
  if (!asset) {
    engine::Log::Error(key, missingText);
    return nullptr;
  }
  // Null has already returned above, so the map holds only loaded assets and a hit needs no check.
  // The stored pointer keeps the asset alive after callers drop theirs.
  dic.emplace(key, asset);
  return asset;
}

template <class T>
auto Loader(const std::string& path) {
  return [path] { return engine::Resources::LoadFromCurrent<T>(path); };
}

}  // namespace

std::shared_ptr<const engine::Template> ResourcePool::GetTemplate(const std::string& name) {
  std::string path = DEFAULT_TEMPLATE_PATH + name;
  // Uses a different map from GetItemTemplate, so one path requested through both is loaded once
  // for each.
  return CachedLoad(peopleTemplateDic, path, Loader<engine::Template>(path), " this prefab doesn't exit");
}

std::shared_ptr<const engine::Template> ResourcePool::GetItemTemplate(const std::string& name, bool isWindowTemplate) {
  // The parentheses keep the name attached to both folders: without them + would bind to the
  // second alone, and a window "Foo" would ask for "Windows/" instead of "Windows/Foo".
  return GetItemTemplate((isWindowTemplate ? DEFAULT_TEMPLATE_FOLD : ITEM_TEMPLATE_PATH) + name);
}

std::shared_ptr<const engine::Template> ResourcePool::GetItemTemplate(const std::string& path) {
  auto found = CachedLoad(templateDic, path, Loader<engine::Template>(path), " this prefab doesn't exit");
  if (!found) engine::Log::Error(path, "return null");
  return found;
}

std::shared_ptr<const Texture2D> ResourcePool::GetTexture2D(const std::string& textureName) {
  return CachedLoad(texture2dDic, textureName, Loader<Texture2D>(DEFAULT_TEXTURE_PATH + textureName),
                    " this texture doesn't exit");
}

std::shared_ptr<const render::Atlas> ResourcePool::GetAtlas(const std::string& atlasName) {
  std::string path = DEFAULT_ATLAS_PATH + atlasName;
  return CachedLoad(
      atalsDic, atlasName, [path] { return render::Atlas::Find(path); }, " this prefab doesn't exit");
}

// The material is not const and callers using the same name share one object, so a change made by
// one shows for the others.
std::shared_ptr<engine::Material> ResourcePool::GetMaterial(const std::string& maName) {
  std::string path = DEFAULT_MA_PATH + maName;
  return CachedLoad(
      meterialDic, maName, [path] { return engine::Material::Load(path); }, " this material doesn't exit");
}

std::shared_ptr<const engine::AudioClip> ResourcePool::GetAudioClip(const std::string& clipName) {
  return CachedLoad(audioClipDic, clipName, Loader<engine::AudioClip>(DEFAULT_AUDIOS_PATH + clipName),
                    " this audio clip doesn't exit");
}

std::shared_ptr<const PositionDefine> ResourcePool::GetPosConfig(const std::string& defineName) {
  return CachedLoad(posDefineDic, defineName, Loader<PositionDefine>(POS_DEFINE_PATH + defineName),
                    " this PositionDefine doesn't exit");
}

SoundManager* ResourcePool::LoadSoundManager() {
  auto source = engine::Resources::LoadFromCurrent<engine::Template>(MUSIC_MANAGER_PATH);
  if (!source) {
    engine::Log::Error(MUSIC_MANAGER_PATH, " this prefab doesn't exit");
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(*source);
  if (auto* manager = copy->GetComponent<SoundManager>()) return manager;
  engine::Log::Error(MUSIC_MANAGER_PATH, " has no SoundManager");
  // The copy is already in the scene when the component proves missing, so it has to be removed
  // before returning null.
  engine::Object::Destroy(copy);
  return nullptr;
}

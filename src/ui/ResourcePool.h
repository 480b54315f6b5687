// ResourcePool: the one cache in front of asset loads. Each kind of asset has its folder and its
// own map; an asset is loaded once and then served from the map for the rest of the run. A
// missing asset logs an error line, is not remembered (the next call tries again), and comes
// back as null: callers must cope with null.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Material.h"
#include "platform/engine/Template.h"
#include "platform/render/Atlas.h"
#include "ui/PositionDefine.h"
#include "ui/Singleton.h"
#include "ui/Texture2D.h"

class SoundManager;

class ResourcePool : public Singleton<ResourcePool> {
 public:
  static constexpr const char* DEFAULT_TEMPLATE_FOLD = "Windows/";
  static constexpr const char* DEFAULT_ATLAS_PATH = "Atlas/";
  static constexpr const char* DEFAULT_TEXTURE_PATH = "Textures/";
  static constexpr const char* DEFAULT_AUDIOS_PATH = "Audio/";
  static constexpr const char* DEFAULT_MA_PATH = "Material/";
  static constexpr const char* DEFAULT_TEMPLATE_PATH = "Prefabs/";
  static constexpr const char* MUSIC_MANAGER_PATH = "Music/SoundManager";
  static constexpr const char* POS_DEFINE_PATH = "Config/PathConfig/";
  static constexpr const char* ITEM_TEMPLATE_PATH = "Windows/ItemPrefab/";

  // "Prefabs/" + name.
  std::shared_ptr<const engine::Template> GetTemplate(const std::string& name);
  // "Windows/" + name for a window, "Windows/ItemPrefab/" + name for a list item.
  std::shared_ptr<const engine::Template> GetItemTemplate(const std::string& name, bool isWindowTemplate);
  // Any template by its full resource path.
  std::shared_ptr<const engine::Template> GetItemTemplate(const std::string& path);
  std::shared_ptr<const Texture2D> GetTexture2D(const std::string& textureName);
  std::shared_ptr<const render::Atlas> GetAtlas(const std::string& atlasName);
  std::shared_ptr<engine::Material> GetMaterial(const std::string& maName);
  std::shared_ptr<const engine::AudioClip> GetAudioClip(const std::string& clipName);
  std::shared_ptr<const PositionDefine> GetPosConfig(const std::string& defineName);
  // A fresh copy of the "Music/SoundManager" template at the scene's top level, and its sound
  // manager; null (and no copy left behind) when the template or the component is missing.
  // Not cached: the start-up makes one and keeps it.
  SoundManager* LoadSoundManager();

 private:
  friend class Singleton<ResourcePool>;
  ResourcePool() = default;

  std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>> templateDic;
  std::map<std::string, std::shared_ptr<const render::Atlas>, std::less<>> atalsDic;
  std::map<std::string, std::shared_ptr<const Texture2D>, std::less<>> texture2dDic;
  std::map<std::string, std::shared_ptr<const engine::AudioClip>, std::less<>> audioClipDic;
  std::map<std::string, std::shared_ptr<engine::Material>, std::less<>> meterialDic;
  std::map<std::string, std::shared_ptr<const engine::Template>, std::less<>> peopleTemplateDic;
  std::map<std::string, std::shared_ptr<const PositionDefine>, std::less<>> posDefineDic;
};

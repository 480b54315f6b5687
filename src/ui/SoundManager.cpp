/*
 * Keeps two switch flags and a map from clip type to loaded clip, and plays sound through them.
 * Init fills both; until then the flags are false and the map is empty, so PlayOneShot and
 * ChangeBackgroundMuisc return without playing. The two Change...State methods write a switch to
 * the flag and to player data, then let the matching Check method push it to the sources. The
 * repeat player only gets its volume set here; starting it is left to callers of RepeatPlayer().
 */
#include "ui/SoundManager.h"

#include "platform/engine/FieldVisitor.h"
#include "state/CommonDataHandler.h"

void SoundManager::Init() {
  CommonDataHandler& data = CommonDataHandler::Instance();
  musicIsOpen = data.GameMusicState();
  sourceIsOpen = data.GameSourceState();
  dicAudioClip.clear();
  // The list index is the enum value, so a clip that fails to load leaves a gap and does not shift
  // the others: if entry 2 fails, entry 3 is still type 3.
  for (size_t i = 0; i < _AudioClipList.size(); ++i)
    if (auto clip = engine::AudioClip::Load(_AudioClipList[i])) dicAudioClip[static_cast<AudioClipType>(i)] = clip;
  if (engine::AudioSource* music = _MusicPlayer.Get()) {
    music->SetClip(Clip(AudioClipType::Bgm));
    music->SetVolume(musicVolume);
  }
  for (engine::AudioSource* source : EffectSources()) source->SetVolume(sourceVolume);
  // Comes last because it may call Play, which needs the clip set above.
  CheckMusicState();
}

void SoundManager::CheckMusicState() {
  engine::AudioSource* music = _MusicPlayer.Get();
  if (!music) return;
  if (musicIsOpen) {
    music->SetVolume(musicVolume);
    music->Play();
  } else {
    music->SetVolume(0);
    music->Stop();
  }
}

void SoundManager::CheckSourceState() {
  for (engine::AudioSource* source : EffectSources()) source->SetVolume(sourceIsOpen ? sourceVolume : 0);
}

void SoundManager::ChangeMusicState(bool isOpen) {
  CommonDataHandler& data = CommonDataHandler::Instance();
  // Without this check, switching on music that is already on would restart the track through
  // CheckMusicState.
  if (isOpen == data.GameMusicState()) return;
  musicIsOpen = isOpen;
  data.SetGameMusicState(isOpen);
  CheckMusicState();
}

void SoundManager::ChangeSourceState(bool isOpen) {
  CommonDataHandler& data = CommonDataHandler::Instance();
  if (isOpen == data.GameSourceState()) return;
  sourceIsOpen = isOpen;
  data.SetGameSourceState(isOpen);
  CheckSourceState();
}

void SoundManager::PlayOneShot(AudioClipType type, float volume, bool isCanCover) {
  auto clip = Clip(type);
  if (!sourceIsOpen || !clip) return;
  engine::AudioSource* first = _SourcePlayer.Get();
  engine::AudioSource* second = _SourcePlayer1.Get();
  if (isCanCover) {
    if (first) first->PlayOneShot(clip, volume);
    return;
  }
  // If the first source is busy or missing and the second is idle, the second plays.
  if (first && !first->isPlaying())
    first->PlayOneShot(clip, volume);
  else if (second && !second->isPlaying())
    second->PlayOneShot(clip, volume);
}

void SoundManager::ChangeBackgroundMuisc(AudioClipType type) {
  engine::AudioSource* music = _MusicPlayer.Get();
  auto clip = Clip(type);
  // A request made while music is off is dropped, not remembered: switching music on later plays
  // the clip the source already had.
  if (!musicIsOpen || !clip || !music) return;
  music->SetVolume(musicVolume);
  music->SetClip(clip);
  music->Play();
}

void SoundManager::ChangeMusicSpeed(bool speedUp) {
  // The pitch stays until the next call; changing the track does not reset it.
  if (engine::AudioSource* music = _MusicPlayer.Get()) music->SetPitch(speedUp ? MUSIC_SPEED_UP_PITCH : 1.0f);
}

std::shared_ptr<const engine::AudioClip> SoundManager::Clip(AudioClipType type) const {
  auto it = dicAudioClip.find(type);
  return it == dicAudioClip.end() ? nullptr : it->second;
}

std::vector<engine::AudioSource*> SoundManager::EffectSources() const {
  std::vector<engine::AudioSource*> sources;
  for (const auto* handle : {&_SourcePlayer, &_SourcePlayer1, &_RepeatPlayer})
    if (engine::AudioSource* source = handle->Get()) sources.push_back(source);
  return sources;
}

void SoundManager::VisitFields(engine::FieldVisitor& visitor) {
  visitor.Field("_MusicPlayer", _MusicPlayer);
  visitor.Field("_SourcePlayer", _SourcePlayer);
  visitor.Field("_SourcePlayer1", _SourcePlayer1);
  visitor.Field("_RepeatPlayer", _RepeatPlayer);
  visitor.Field("_AudioClipList", _AudioClipList);
}

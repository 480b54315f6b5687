// SoundManager: background music and short effects, under the player's two switches (music,
// effects), which are kept in player data. Made from the "Music/SoundManager" template (one
// music source, two effect sources, an optional looping source, the clip list as resource paths
// in AudioClipType order). Nothing plays until Init. Main thread.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "ui/AudioClipType.h"
#include "ui/SceneSingleton.h"

class SoundManager : public SceneSingleton<SoundManager> {
 public:
  static constexpr float MUSIC_SPEED_UP_PITCH = 1.5f;

  // Reads the switches, maps the clips, gives the sources their clip and volumes, applies the
  // music switch.
  void Init();
  // Music on: full volume, restarted from the beginning; off: volume 0 and stopped.
  void CheckMusicState();
  // Effects on: sourceVolume on every effect source; off: volume 0.
  void CheckSourceState();
  // Only a value that differs from the stored switch is stored and applied.
  void ChangeMusicState(bool musicIsOpen);
  void ChangeSourceState(bool sourceIsOpen);
  // With isCanCover, over whatever the first effect source plays; without, on the first silent
  // effect source, or dropped when both are busy. Nothing while effects are off.
  void PlayOneShot(AudioClipType type, float volume, bool isCanCover);
  void ChangeBackgroundMuisc(AudioClipType type);
  void ChangeMusicSpeed(bool speedUp);

  bool MusicIsOpen() const { return musicIsOpen; }
  bool SourceIsOpen() const { return sourceIsOpen; }
  float MusicVolume() const { return musicVolume; }
  float SourceVolume() const { return sourceVolume; }
  engine::AudioSource* MusicPlayer() const { return _MusicPlayer.Get(); }
  engine::AudioSource* SourcePlayer() const { return _SourcePlayer.Get(); }
  engine::AudioSource* SourcePlayer1() const { return _SourcePlayer1.Get(); }
  engine::AudioSource* RepeatPlayer() const { return _RepeatPlayer.Get(); }
  // Null before Init and for a type the clip list lacks.
  std::shared_ptr<const engine::AudioClip> Clip(AudioClipType type) const;

  void VisitFields(engine::FieldVisitor& visitor) override;

 private:
  // The effect sources that exist: both effect players and the repeat player.
  std::vector<engine::AudioSource*> EffectSources() const;

  engine::Handle<engine::AudioSource> _MusicPlayer;
  engine::Handle<engine::AudioSource> _SourcePlayer;
  engine::Handle<engine::AudioSource> _SourcePlayer1;
  engine::Handle<engine::AudioSource> _RepeatPlayer;
  std::vector<std::string> _AudioClipList;
  bool musicIsOpen = false;
  bool sourceIsOpen = false;
  float musicVolume = 1;
  float sourceVolume = 1;
  std::map<AudioClipType, std::shared_ptr<const engine::AudioClip>> dicAudioClip;
};

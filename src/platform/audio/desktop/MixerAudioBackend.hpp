// Sound through SDL2_mixer: the synthesised clips made one by one after start and loaded once,
// one-shots on free channels so they overlap, music looping on channels of its own, and the master
// volume. Played clip names still go to the state dump's record, as with the null backend. The
// browser build has no threads: there the clips are made between frames (makeClips).
#pragma once

#include <cstdint>
#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/ClipMaker.hpp"
#include "platform/audio/ClipRecipes.hpp"

struct Mix_Chunk;

namespace varnok {

class MixerAudioBackend : public AudioBackend {
 public:
  // Opens the audio device and starts making the clips one by one on a worker thread (a sound
  // asked for before its clip is made has it made at once); nullptr (with the reason in `why`) when
  // the device cannot open, so the game carries on with the silent null backend.
  static std::unique_ptr<MixerAudioBackend> open(std::string& why);
  ~MixerAudioBackend() override;

  void playOnce(AudioSourceId source, const AudioClip& clip, float volume) override;
  void startMusic(AudioSourceId source, const AudioClip& clip, float volume) override;
  void stopMusic(AudioSourceId source) override;
  void setMasterVolume(float volume) override;
  float masterVolume() const override { return masterVolume_; }

  // Channels sounding right now (one-shots and music).
  int playingChannels() const;

  // Makes and loads clips for about `seconds` (at least one step while any is left); a no-op
  // where a worker thread makes them. The front end calls it once a frame.
  void makeClips(double seconds);
  // True once every clip is loaded.
  bool clipsReady() const;

 private:
  MixerAudioBackend() = default;
  Mix_Chunk* chunk(const std::string& name);
  void loadMadeClips();
  void load(const std::string& name, const std::vector<uint8_t>& wav);
  void applyVolume(int channel, float volume) const;
  void playMusic(AudioSourceId source, Mix_Chunk* c, float volume);

#ifdef __EMSCRIPTEN__
  void load(const std::string& name, const SoundBuffer& clip);
  std::size_t nextClip_ = 0;             // the next of synthesizedClipNames() to start
  std::optional<ClipSynthesis> making_;  // the one under way
  struct PendingMusic {
    std::string clip;
    float volume = 1;
  };
  std::map<AudioSourceId, PendingMusic> pendingMusic_;  // asked for before its clip was made
#else
  std::unique_ptr<ClipMaker> maker_;  // the clips not loaded yet
  std::thread worker_;                // makes them in turn
  std::atomic<bool> stopMaking_{false};
#endif
  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<AudioSourceId, int> musicChannels_;
  std::map<int, float> channelVolumes_;  // as asked, before the master volume
  float masterVolume_ = 1;
};

}  // namespace varnok

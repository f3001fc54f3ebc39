// The clips are WAV files in memory, made one by one on a worker thread (a sound that comes
// before its clip has it made at once; in the browser, without threads, between frames a few
// milliseconds at a time) and converted to the device's format on the main thread. The first
// channels are kept for music; one-shots take any other.
#include "platform/audio/desktop/MixerAudioBackend.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/audio/PlayedSounds.hpp"
#include "platform/audio/WavFile.hpp"
#include "platform/base/DebugLog.hpp"
#include "platform/base/QuietStderr.hpp"

namespace varnok {

namespace {

// Plays clips through SDL_mixer's channels. open sets up the device and sends the synthesis to a
// worker; the first lookup of a clip waits for that work and loads it into chunks_, which later
// sounds read. The volume asked for each channel is kept apart from the master volume, so the
// product can be worked out afresh when the master changes.
constexpr int kMusicChannels = 2;
constexpr int kChannels = 32;

// clamp lets NaN through, and rounding NaN to an integer has no defined result, so it becomes
// silence.
float unitRange(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }

// The 1 hands rw to the mixer to close, even when loading fails.
Mix_Chunk* loadWav(const std::vector<uint8_t>& wav) {
  SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
  return rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(std::string& why) {
  {
    // ALSA prints a screenful while it looks for a card that is not there; the caller says in one
    // line why the sound is off.
    QuietStderr probing;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      why = std::string("no audio: ") + SDL_GetError();
      return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      why = std::string("the audio device does not open: ") + Mix_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return nullptr;
    }
  }
  Mix_AllocateChannels(kChannels);
  Mix_ReserveChannels(kMusicChannels);
  std::unique_ptr<MixerAudioBackend> backend(new MixerAudioBackend());
#ifndef __EMSCRIPTEN__
  // Pure arithmetic, off the main thread: the window opens meanwhile.
  MixerAudioBackend* made = backend.get();
  backend->maker_ = std::make_unique<ClipMaker>();
  backend->worker_ = std::thread([made] {
    while (!made->stopMaking_ && made->maker_->makeNext()) {
    }
  });
#endif
  return backend;
}

void MixerAudioBackend::load(const std::string& name, const std::vector<uint8_t>& wav) {
  if (Mix_Chunk* c = loadWav(wav)) chunks_.emplace(name, c);
  else debugLog("sound \"" + name + "\" could not be loaded: " + Mix_GetError());
}

#ifdef __EMSCRIPTEN__

void MixerAudioBackend::load(const std::string& name, const SoundBuffer& clip) {
  load(name, wavFile(clip));
}

void MixerAudioBackend::makeClips(double seconds) {
  using Clock = std::chrono::steady_clock;
  const auto until = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                        std::chrono::duration<double>(seconds));
  const std::vector<std::string>& names = synthesizedClipNames();
  do {
    if (!making_) {
      while (nextClip_ < names.size() && chunks_.count(names[nextClip_]))
        ++nextClip_;  // made on demand already
      if (nextClip_ == names.size()) return;
      making_.emplace(names[nextClip_++]);
    }
    if (!making_->done()) {
      making_->step();
      // Converting a long clip to the device's format takes a frame's time of its own: a clip
      // whose last step took the time left is loaded in the next frame.
      if (making_->done() && Clock::now() >= until) return;
    }
    if (making_->done()) {
      std::string name = making_->name();
      if (!chunks_.count(name)) load(name, making_->take());
      making_.reset();
      for (auto it = pendingMusic_.begin(); it != pendingMusic_.end();) {
        if (it->second.clip != name) {
          ++it;
          continue;
        }
        auto [source, pending] = *it;
        it = pendingMusic_.erase(it);
        playMusic(source, chunk(name), pending.volume);
      }
    }
  } while (Clock::now() < until);
}

bool MixerAudioBackend::clipsReady() const {
  return !making_ && nextClip_ >= synthesizedClipNames().size();
}

// A clip asked for before its turn is made at once, whole.
void MixerAudioBackend::loadMadeClips() {}

#else

void MixerAudioBackend::makeClips(double) {}

bool MixerAudioBackend::clipsReady() const { return !maker_ || maker_->left() == 0; }

void MixerAudioBackend::loadMadeClips() {
  if (!maker_) return;
  for (const auto& [name, wav] : maker_->takeMade()) load(name, wav);
}

#endif

MixerAudioBackend::~MixerAudioBackend() {
#ifndef __EMSCRIPTEN__
  stopMaking_ = true;
  if (worker_.joinable()) worker_.join();
#endif
  Mix_HaltChannel(-1);
  for (auto& [name, c] : chunks_) Mix_FreeChunk(c);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudioBackend::chunk(const std::string& name) {
  loadMadeClips();
  auto it = chunks_.find(name);
  if (it != chunks_.end()) return it->second;
#ifdef __EMSCRIPTEN__
  const std::vector<std::string>& names = synthesizedClipNames();
  if (std::find(names.begin(), names.end(), name) != names.end()) {
    if (making_ && making_->name() == name) making_.reset();  // started again, whole
    load(name, synthesizeClip(name));
    if ((it = chunks_.find(name)) != chunks_.end()) return it->second;
  }
#else
  if (std::optional<std::vector<uint8_t>> wav = maker_ ? maker_->take(name) : std::nullopt) {
    load(name, *wav);  // asked for before the worker got to it: made now
    if ((it = chunks_.find(name)) != chunks_.end()) return it->second;
  }
#endif
  debugLog("sound \"" + name + "\" has no clip; nothing is heard");
  chunks_.emplace(name, nullptr);  // said once
  return nullptr;
}

void MixerAudioBackend::applyVolume(int channel, float volume) const {
  Mix_Volume(channel,
             static_cast<int>(std::lround(unitRange(volume) * masterVolume_ * MIX_MAX_VOLUME)));
}

void MixerAudioBackend::playOnce(AudioSourceId, const AudioClip& clip, float volume) {
  if (!clip.isSet()) return;
  // Recorded before the lookup, so a name counts as played even without a clip or a free channel.
  PlayedSounds::get().record(clip.name);
  Mix_Chunk* c = chunk(clip.name);
  if (!c) return;
  int channel = Mix_PlayChannel(-1, c, 0);
  if (channel < 0) return;  // every channel busy: this one is dropped
  channelVolumes_[channel] = volume;
  applyVolume(channel, volume);
}

void MixerAudioBackend::startMusic(AudioSourceId source, const AudioClip& clip, float volume) {
  if (!clip.isSet()) return;
  stopMusic(source);
#ifdef __EMSCRIPTEN__
  // The tune takes longer to make than a frame may: it is made next, in steps, and starts when
  // ready.
  const std::vector<std::string>& names = synthesizedClipNames();
  if (!chunks_.count(clip.name) &&
      std::find(names.begin(), names.end(), clip.name) != names.end()) {
    pendingMusic_[source] = {clip.name, volume};
    if (!making_ || making_->name() != clip.name) {
      making_.reset();  // a clip begun is begun again later
      nextClip_ = 0;
      making_.emplace(clip.name);
    }
    return;
  }
#endif
  playMusic(source, chunk(clip.name), volume);
}

void MixerAudioBackend::playMusic(AudioSourceId source, Mix_Chunk* c, float volume) {
  if (!c) return;
  int channel = -1;
  for (int i = 0; i < kMusicChannels && channel < 0; ++i)
    if (!Mix_Playing(i)) channel = i;
  if (channel < 0) channel = 0;
  if (Mix_PlayChannel(channel, c, -1) < 0) return;
  musicChannels_[source] = channel;
  channelVolumes_[channel] = volume;
  applyVolume(channel, volume);
}

void MixerAudioBackend::stopMusic(AudioSourceId source) {
#ifdef __EMSCRIPTEN__
  pendingMusic_.erase(source);
#endif
  auto it = musicChannels_.find(source);
  if (it == musicChannels_.end()) return;
  Mix_HaltChannel(it->second);
  musicChannels_.erase(it);
}

void MixerAudioBackend::setMasterVolume(float volume) {
  masterVolume_ = unitRange(volume);
  // Works from the volumes as asked, so nothing compounds: 0.5 gives 13 at a master of 0.2 and 64
  // again at 1.
  for (const auto& [channel, asked] : channelVolumes_) applyVolume(channel, asked);
}

int MixerAudioBackend::playingChannels() const { return Mix_Playing(-1); }

}  // namespace varnok

// The one sound player of the game: every short effect is a named clip from its table, played
// once on its object's audio source. Other components reach it through `instance`.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class soundsEngine : public Component {
 public:
  // The value is the clip's index in `soundToPlay`; scene content depends on the order.
  enum class Sound : int {
    none = -1,
    menu,
    level,
    valid,
    invalid,
    whistle,
    win,
    lose,
    woodDestroy,
    friction,
    woodHit,
    woodHit2,
    ropeJump,
    rolingBall,
    winner,
    coinflic,
    metal,
    trampolin,
    box,
    introWings,
    notfy,
    pinpon,
    tires,
  };
  static constexpr int kClipCount = 22;

#define SOUNDSENGINE_STATICS(X) X(Handle<soundsEngine>, instance, )
  VARNOK_STATIC_STATE(SOUNDSENGINE_STATICS)

  // Unless a scene says otherwise, clip i is the asset named after the i-th sound.
  std::vector<AudioClip> soundToPlay = defaultClips();
  float volume = 1.0f;
  Handle<AudioSource> audio;

  void Awake() override;
  void Start() override;

  void PlaySound(Sound sound);
  void PlayMenuSound() { PlaySound(Sound::menu); }
  void PlayValidSound() { PlaySound(Sound::valid); }
  void PlayNotfySound() { PlaySound(Sound::notfy); }

  static std::vector<AudioClip> defaultClips();
  static void describe(TypeBuilder<soundsEngine>& t);

 private:
  // What scene handlers and the runner's `call` reach: the sound by its name ("valid").
  void playSoundNamed(const std::string& name);
};

// The name of a sound as scene files and the state dump write it ("valid"), "none" for none.
const char* soundName(soundsEngine::Sound sound);

template <>
struct EnumNames<soundsEngine::Sound> {
  static const std::array<std::pair<soundsEngine::Sound, const char*>,
                          soundsEngine::kClipCount + 1>&
  list();
};

}  // namespace varnok

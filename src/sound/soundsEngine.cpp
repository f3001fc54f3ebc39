// The sound player: singleton rule at creation, its audio source taken on the first frame, and
// one-shots from the clip table. A request it cannot serve is dropped; the game never waits on it.
#include "sound/soundsEngine.hpp"

#include "platform/base/DebugLog.hpp"
#include "platform/engine/GameObject.hpp"
#include "platform/engine/Singleton.hpp"

namespace varnok {

using Sound = soundsEngine::Sound;

// Plays short effects by their Sound value, which is also the index into `soundToPlay`. The table
// below links each value to its name and serves soundName, playSoundNamed and the default clips
// alike. Awake settles which object is `instance` and Start finds the audio source; PlaySound
// needs that source and drops requests made before it is there.
const std::array<std::pair<Sound, const char*>, soundsEngine::kClipCount + 1>&
EnumNames<Sound>::list() {
  // The size is fixed at 22 clips plus `none`, so a new sound needs an enum value, a row here and
  // a higher `kClipCount` together.
  static const std::array<std::pair<Sound, const char*>, soundsEngine::kClipCount + 1> names{{
      {Sound::none, "none"},
      {Sound::menu, "menu"},
      {Sound::level, "level"},
      {Sound::valid, "valid"},
      {Sound::invalid, "invalid"},
      {Sound::whistle, "whistle"},
      {Sound::win, "win"},
      {Sound::lose, "lose"},
      {Sound::woodDestroy, "woodDestroy"},
      {Sound::friction, "friction"},
      {Sound::woodHit, "woodHit"},
      {Sound::woodHit2, "woodHit2"},
      {Sound::ropeJump, "ropeJump"},
      {Sound::rolingBall, "rolingBall"},
      {Sound::winner, "winner"},
      {Sound::coinflic, "coinflic"},
      {Sound::metal, "metal"},
      {Sound::trampolin, "trampolin"},
      {Sound::box, "box"},
      {Sound::introWings, "introWings"},
      {Sound::notfy, "notfy"},
      {Sound::pinpon, "pinpon"},
      {Sound::tires, "tires"},
  }};
  return names;
}

const char* soundName(Sound sound) {
  for (const auto& [value, name] : EnumNames<Sound>::list())
    if (value == sound) return name;
  // A value outside the table also gives "none", so PlaySound can build its log line for such a
  // number.
  return "none";
}

std::vector<AudioClip> soundsEngine::defaultClips() {
  std::vector<AudioClip> clips;
  // Clips are added in table order, while PlaySound looks them up by enum value. The rows must
  // therefore follow the enum: valid is 2 and has to be the third clip added.
  for (const auto& [value, name] : EnumNames<Sound>::list())
    if (value != Sound::none) clips.push_back({name});
  return clips;
}

void soundsEngine::Awake() { adoptSingleton(instance, *this); }

void soundsEngine::Start() { audio = gameObject().getComponent<AudioSource>(); }

void soundsEngine::PlaySound(Sound sound) {
  if (sound == Sound::none) return;
  AudioSource* source = audio.get();
  if (!source) return;
  int index = static_cast<int>(sound);
  // A scene may supply a shorter table: with 10 clips, ropeJump (11) is logged and dropped. The
  // range is tested first because isSet reads the entry itself.
  if (index < 0 || index >= static_cast<int>(soundToPlay.size()) || !soundToPlay[index].isSet()) {
    debugLog("soundsEngine: no clip for sound " + std::to_string(index) + " (" + soundName(sound) +
             ") in a table of " + std::to_string(soundToPlay.size()));
    return;
  }
  source->PlayOneShot(soundToPlay[index], volume);
}

void soundsEngine::playSoundNamed(const std::string& name) {
  for (const auto& [value, soundName] : EnumNames<Sound>::list())
    if (name == soundName) return PlaySound(value);
  // "none" is in the table and plays nothing, so only a name that no row has ends up here.
  throw ArgumentError("no sound is named \"" + name + "\"");
}

void soundsEngine::describe(TypeBuilder<soundsEngine>& t) {
  // The name "PlaySound" is bound to playSoundNamed, so a call by name passes a sound such as
  // "valid" and not its number.
  t.field("soundToPlay", &soundsEngine::soundToPlay)
      .field("volume", &soundsEngine::volume)
      .field("audio", &soundsEngine::audio)
      .method("PlaySound", &soundsEngine::playSoundNamed)
      .method("PlayMenuSound", &soundsEngine::PlayMenuSound)
      .method("PlayValidSound", &soundsEngine::PlayValidSound)
      .method("PlayNotfySound", &soundsEngine::PlayNotfySound);
}

}  // namespace varnok

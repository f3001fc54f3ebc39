// Makes an object sound when something touches it: the first of its name prefixes that the
// other object's name starts with plays the clip once on the object's own audio source.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class hitObjSound : public Component {
 public:
  std::vector<std::string> items;  // name prefixes that sound
  AudioClip soundToPlay;
  float volume = 0;
  Handle<AudioSource> audio;  // the object's own source, taken on the first frame

  void Start() override;
  void OnCollisionEnter(const Collision& contact) override;

  static void describe(TypeBuilder<hitObjSound>& t);
};

}  // namespace varnok

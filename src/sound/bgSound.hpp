// The background music player: one object kept across every scene load. Its object carries the
// music's audio source, which plays by itself; this component only keeps it unique.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class bgSound : public Component {
 public:
#define BGSOUND_STATICS(X) X(Handle<bgSound>, instance, )
  VARNOK_STATIC_STATE(BGSOUND_STATICS)

  void Awake() override;

  static void describe(TypeBuilder<bgSound>&) {}
};

}  // namespace varnok

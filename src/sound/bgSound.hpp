// The background music player: one object kept across every scene load. Its object carries the
// music's audio source, which plays by itself; this component only keeps it unique.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class bgSound : public Component {
 public:
  static Handle<bgSound> instance;

  void Awake() override;

  static void describe(TypeBuilder<bgSound>& t) { t.staticField("instance", &bgSound::instance); }
};

}  // namespace varnok

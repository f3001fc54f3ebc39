// The start-up screen: counts and reports the opening, then after a short splash starts the
// music and leaves for the home menu, or for the online home when the player was last there.
#pragma once

#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/Task.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class gameSplash : public Component {
 public:
  static constexpr double kSplashSeconds = 2.0;

  // The music player's object, kept inactive in the scene so the music starts with the splash's
  // end.
  ObjectRef bgSound;

  static void describe(TypeBuilder<gameSplash>& t);
  void Start() override;
  void loadMainScene();

 private:
  Task splashs();
};

}  // namespace varnok

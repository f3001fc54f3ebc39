// A volume that boxes stand in at the start: one hit once enough different boxes have left it.
// In free play it also clears away the balls thrown into it.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "targets/NameList.hpp"

namespace varnok {

class validNoStayTrigger : public Component {
 public:
  static constexpr double kBallDestroyDelay = 2.0;
#define VALIDNOSTAYTRIGGER_STATICS(X) X(std::string, startPrefix, "Box_")
  VARNOK_STATIC_STATE(VALIDNOSTAYTRIGGER_STATICS)

  NameList myList;  // boxes already seen leaving
  bool isEnjoy = false;
  bool canScore = true;
  int constBox = 3;  // boxes that still have to leave

  void Start() override;
  void OnTriggerEnter(GameObject& other) override;
  void OnTriggerExit(GameObject& other) override;

  static void describe(TypeBuilder<validNoStayTrigger>& t);
};

}  // namespace varnok

// A solid object that balls bounce off on their way to a basket: it writes down every object
// that touched it, so that the basket can ask whether a ball bounced first.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"

namespace varnok {

class basketJumpObj : public Component {
 public:
  // Shared by all jump objects; each one's first frame starts it afresh for its scene.
#define BASKETJUMPOBJ_STATICS(X) X(std::vector<std::string>, jumpedObj, )
  VARNOK_STATIC_STATE(BASKETJUMPOBJ_STATICS)

  void Start() override;
  void OnCollisionEnter(const Collision& contact) override;

  // Whether the named object has touched a jump object.
  static bool canScore(std::string name);

  static void describe(TypeBuilder<basketJumpObj>& t);
};

}  // namespace varnok

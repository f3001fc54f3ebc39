// Every contact is written down, repeats included, with the rope sound; the list is only read
// by name.
#include "targets/basketJumpObj.hpp"

#include <algorithm>

#include "platform/engine/GameObject.hpp"
#include "targets/TargetRules.hpp"

namespace varnok {

void basketJumpObj::Start() { jumpedObj.clear(); }

void basketJumpObj::OnCollisionEnter(const Collision& contact) {
  if (!contact.other) return;
  jumpedObj.push_back(contact.other->name());
  targets::play(soundsEngine::Sound::ropeJump);
}

bool basketJumpObj::canScore(std::string name) {
  return std::find(jumpedObj.begin(), jumpedObj.end(), name) != jumpedObj.end();
}

void basketJumpObj::describe(TypeBuilder<basketJumpObj>& t) {
  t.action("canScore", &basketJumpObj::canScore);
}

}  // namespace varnok

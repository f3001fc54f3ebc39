// A catcher that counts objects with its prefix once each, and forgets what it counted every
// `step` hits so that the same names can count again. What enters goes after 4.0 seconds.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "targets/NameList.hpp"

namespace varnok {

class bottomTriggerStep : public Component {
 public:
  static constexpr double kDestroyDelay = 4.0;

  std::string scoreText;  // name prefix that counts
  NameList scoredName;
  bool playSound = false;
  bool canScore = false;  // the catcher counts at all
  int step = 0;           // hits per step
  int realoadScore = 0;   // the hits must pass this for the next step

  void Start() override;
  void Update() override;
  void OnTriggerEnter(GameObject& other) override;

  bool isAgain(std::string _name) const;
  void reloadArray();

  static void describe(TypeBuilder<bottomTriggerStep>& t);

 protected:
  virtual double destroyDelay() const { return kDestroyDelay; }
};

}  // namespace varnok

// A catcher under the targets: removes everything that falls in after 5.0 seconds and, in
// games about knocking things down, counts each object with its prefix once.
#pragma once

#include <string>

#include "platform/engine/Component.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "targets/NameList.hpp"

namespace varnok {

class bottomTrigger : public Component {
 public:
  static constexpr double kDestroyDelay = 5.0;

  std::string scoreText;  // name prefix that counts
  NameList scoredName;
  bool playSound = false;
  bool canScore = false;  // the catcher counts at all

  void Start() override;
  void OnTriggerEnter(GameObject& other) override;

  bool isAgain(std::string _name) const;

  static void describe(TypeBuilder<bottomTrigger>& t);

 protected:
  virtual double destroyDelay() const { return kDestroyDelay; }
};

}  // namespace varnok

// The avatar picker of the online home: pages through every avatar of the atlas, wrapping at
// both ends, and saves the chosen one on the server; the online home shows it at once.
#pragma once

#include <string>
#include <vector>

#include "duels/resCharSprites.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

struct RequestScreen;

class charEngine : public Component {
 public:
  static constexpr int kLastAvatar = 48;

  ObjectRef panelNewChar;
  ObjectRef panelWsLoading;
  Handle<resCharSprites> charSprites;
  std::vector<std::string> sprites;
  Handle<Image> imageWsMainUserChar;
  Handle<Image> imageNewChar;
  Handle<Button> btnNewChar;
  Handle<Label> btnNewCharText;
  Handle<Label> textPage;
  Handle<Label> textInfo;
  Handle<Label> textTotalPoint;
  ObjectRef btnLeft;
  ObjectRef btnRight;
  int current = 0;
  bool isRunning = false;

  void Start() override;

  void actionNewCharPanel(bool isOpen);
  void navigation(int step);
  void actionNewChar();
  void newCharRequest();
  void wsUpdate();
  void responseAction(std::string data);
  void updateApp();
  void updateLayers();

  static void describe(TypeBuilder<charEngine>& t);

 private:
  RequestScreen requestScreen();
  static int wrapped(int avatar);
};

}  // namespace varnok

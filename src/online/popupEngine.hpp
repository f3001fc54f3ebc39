// The one modal popup of an online scene: server errors, lost connections and finished actions,
// raised from any component of the scene through static operations, with an optional action.
#pragma once

#include <functional>
#include <string>

#include "online/WSModels.hpp"
#include "platform/engine/Component.hpp"
#include "platform/engine/Handle.hpp"
#include "platform/engine/StaticState.hpp"
#include "platform/engine/TypeRegistry.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Widgets.hpp"

namespace varnok {

class popupEngine : public Component {
 public:
  // What the centre button does after hiding the popup; empty for nothing.
  using Call = std::function<void()>;

  // Set by the scene's popupEngine on its first frame, from the objects of these names.
#define POPUPENGINE_STATICS(X)                                            \
  X(ObjectRef, panelPopup, )                /* "PanelPopup" */            \
  X(ObjectRef, bottomLayer, )               /* "BottomLayer" */           \
  X(Handle<Button>, buttonPopupCenter, )    /* "ButtonPopupCenter" */     \
  X(Handle<Label>, textPopupTitle, )        /* "TextPopupTitle" */        \
  X(Handle<Label>, textPopupText, )         /* "TextPopupText" */         \
  X(Handle<Label>, textButtonPopupCenter, ) /* "TextButtonPopupCenter" */ \
  X(ObjectRef, buttonClose, )               /* "ButtonClosePopup" */      \
  X(bool, isOpen, false)
  VARNOK_STATIC_STATE(POPUPENGINE_STATICS)

  void Start() override;

  static void showPopup(const ErrorModel& error, bool canClose, Call call);
  static void connectionError(Call call);
  static void newGameOpenedMessage(const std::string& message, Call call);
  static void invatedMessage(Call call);
  static void friendMessage(Call call, const std::string& title, const std::string& message);
  static void hidePopup();

  void actionClose();
  void actionYes();

  // A call of `method` on `self` that does nothing once the component is gone.
  template <class C>
  static Call callOf(C* self, void (C::*method)()) {
    Handle<C> target(self);
    return [target, method] {
      if (C* c = target.get()) (c->*method)();
    };
  }

  static void describe(TypeBuilder<popupEngine>& t);

 private:
  static ErrorModel clientMessage(const std::string& titleKey, std::string message,
                                  const std::string& buttonKey);
};

}  // namespace varnok

#include "platform/gui/GuiComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/Button.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Panel.h"
#include "platform/gui/Root.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/Widget.h"

namespace gui {

void RegisterGuiComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Root>("Root");
  ComponentRegistry::Register<Panel>("Panel");
  ComponentRegistry::Register<Widget>("Widget");
  ComponentRegistry::Register<Sprite>("Sprite");
  ComponentRegistry::Register<Label>("Label");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<BoxCollider>("BoxCollider");
  ComponentRegistry::Register<Button>("Button");
  ComponentRegistry::Register<ClickListener>("ClickListener");
}

}  // namespace gui

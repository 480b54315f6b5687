/*
 * Binds type name strings to component classes in the engine's registry, through one function that
 * makes one Register call per type. The strings are separate from the C++ class names, so renaming
 * a class leaves its registered name as it was, while changing a string changes the name that
 * templates have to use.
 */
#include "platform/gui/GuiComponents.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/gui/AlphaTween.h"
#include "platform/gui/BoxCollider.h"
#include "platform/gui/Button.h"
#include "platform/gui/ClickListener.h"
#include "platform/gui/ColorTween.h"
#include "platform/gui/DragArea.h"
#include "platform/gui/Grid.h"
#include "platform/gui/Image.h"
#include "platform/gui/Label.h"
#include "platform/gui/Localize.h"
#include "platform/gui/Panel.h"
#include "platform/gui/ParticleWidget.h"
#include "platform/gui/PopupList.h"
#include "platform/gui/PositionTween.h"
#include "platform/gui/Root.h"
#include "platform/gui/RotationTween.h"
#include "platform/gui/ScaleTween.h"
#include "platform/gui/ScrollView.h"
#include "platform/gui/Sprite.h"
#include "platform/gui/Stretch.h"
#include "platform/gui/Table.h"
#include "platform/gui/Toggle.h"
#include "platform/gui/TweenGroup.h"
#include "platform/gui/Typewriter.h"
#include "platform/gui/Widget.h"

namespace gui {

// A new component needs its header included above and a line here; the template argument picks the
// class and the string is the name it goes by. Keep the names distinct, because they are what
// tells the types apart.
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
  // Motion
  ComponentRegistry::Register<AlphaTween>("AlphaTween");
  ComponentRegistry::Register<ScaleTween>("ScaleTween");
  ComponentRegistry::Register<PositionTween>("PositionTween");
  ComponentRegistry::Register<RotationTween>("RotationTween");
  ComponentRegistry::Register<ColorTween>("ColorTween");
  ComponentRegistry::Register<TweenGroup>("TweenGroup");
  ComponentRegistry::Register<Typewriter>("Typewriter");
  // Controls and layout
  ComponentRegistry::Register<Toggle>("Toggle");
  ComponentRegistry::Register<PopupList>("PopupList");
  ComponentRegistry::Register<Grid>("Grid");
  ComponentRegistry::Register<Table>("Table");
  ComponentRegistry::Register<ScrollView>("ScrollView");
  ComponentRegistry::Register<DragArea>("DragArea");
  ComponentRegistry::Register<Stretch>("Stretch");
  // Localization and effects (the particle simulation is the engine's, drawn by ParticleWidget)
  ComponentRegistry::Register<Localize>("Localize");
  // The one class here from outside the gui namespace; it is registered beside ParticleWidget so
  // that a template can name both the simulation and the widget that draws it.
  ComponentRegistry::Register<engine::ParticleSystem>("ParticleSystem");
  ComponentRegistry::Register<ParticleWidget>("ParticleWidget");
}

}  // namespace gui

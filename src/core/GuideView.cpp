#include "core/GuideView.h"

#include <algorithm>
#include <cstdint>

#include "core/GuideManager.h"
#include "platform/engine/Log.h"
#include "platform/gui/ClickListener.h"
#include "ui/AdapterUtils.h"
#include "ui/GameUIUtils.h"
#include "ui/MessageManager.h"
#include "ui/UICenterMasterManager.h"

namespace {

// The child of _BottomWidget that carries the overlays and moves with the screen's bottom edge.
constexpr const char* kBottomAnchor = "BottomAnchor";

}  // namespace

void GuideView::VisitFields(engine::FieldVisitor& visitor) {
  WindowBase::VisitFields(visitor);
  visitor.Field("_BottomWidget", _BottomWidget);
  visitor.Field("_ClickColiders", _ClickColiders);
  visitor.Field("_GuideSteps", _GuideSteps);
}

void GuideView::OnCreatWindow() {
  engine::Handle<GuideView> self(this);
  for (const auto& area : _ClickColiders) {
    if (!area) {
      engine::Log::Error("GuideView: a touch area of the template is missing");
      continue;
    }
    gui::ClickListener::Get(*area).SetOnClick([self](engine::GameObject&) {
      if (self) self->OnClickColider();
    });
  }
}

void GuideView::ShowStep(const ContextData& contextData) {
  const int64_t* step = contextData ? contextData->parameter[0].TryAs<int64_t>() : nullptr;
  guideStep = step ? static_cast<int>(*step) : 0;
  completed = false;
  if (guideStep < 1 || guideStep > static_cast<int>(_GuideSteps.size()))
    engine::Log::Error("GuideView: no overlay for guide step ", guideStep);
  for (size_t i = 0; i < _GuideSteps.size(); ++i)
    if (_GuideSteps[i]) _GuideSteps[i]->SetActive(static_cast<int>(i) == guideStep - 1);
  if (_BottomWidget) _BottomWidget->SetLocalPosition({0, 0, 0});
  FollowBottomEdge();
}

void GuideView::FollowBottomEdge() {
  auto anchor = allObjects.find(kBottomAnchor);
  if (anchor == allObjects.end() || !anchor->second) return;
  const float extra = std::max(0.0f, AdapterUtils::GetAddHight());
  anchor->second->SetLocalPosition({0, -extra / 2, 0});
}

void GuideView::OnClickColider() {
  // Two touches in one frame must not buy the guided upgrade twice.
  if (completed || guideStep <= 0) return;
  completed = true;
  GuideManager::Instance().SetGuideStep(guideStep);
  MessageManager::Instance().SendMessage(MessageName::GuideStepClick, {});
  // The action may have levelled the trainer into the next step, which has already replaced
  // this window; only this one is closed here.
  UICenterMasterManager* manager = UICenterMasterManager::Instance();
  if (manager && manager->GetGameWindowScript(WindowID::GuideView) == this)
    GameUIUtils::CloseWindow(WindowID::GuideView);
}

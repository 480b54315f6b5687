/*
 * Binds each quiz component class to a string key equal to its class name, for lookup by name.
 */
#include "core/QuizComponents.h"

#include "core/AnswerComponent.h"
#include "core/AnswerItem.h"
#include "core/AnswerView.h"
#include "platform/engine/ComponentRegistry.h"

void RegisterQuizComponents() {
  engine::ComponentRegistry::Register<AnswerView>("AnswerView");
  engine::ComponentRegistry::Register<AnswerComponent>("AnswerComponent");
  engine::ComponentRegistry::Register<AnswerItem>("AnswerItem");
}

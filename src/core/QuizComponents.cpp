#include "core/QuizComponents.h"

#include "platform/engine/ComponentRegistry.h"

void RegisterQuizComponents() {}

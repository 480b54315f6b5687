/*
 * Compares the current engine's platform setting, read anew at each call, with one enumerator per
 * function, so at most one check holds.
 */
#include "net/PlatformUtils.h"

#include "platform/engine/Application.h"

namespace PlatformUtils {

bool IsAndoridPlatform() { return engine::Application::platform() == engine::RuntimePlatform::Android; }

bool IsIOSPlatform() { return engine::Application::platform() == engine::RuntimePlatform::IPhonePlayer; }

bool IsEditorPlatform() { return engine::Application::platform() == engine::RuntimePlatform::Editor; }

}  // namespace PlatformUtils

// PlatformUtils: which platform the game runs on, as the running application reports it
// (Android by default for the simulated device; the editor with --platform editor).
#pragma once

namespace PlatformUtils {

bool IsAndoridPlatform();
bool IsIOSPlatform();
// The engine's editor (a desktop), not a device.
bool IsEditorPlatform();

}  // namespace PlatformUtils

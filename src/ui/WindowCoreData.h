// WindowCoreData: how the window manager treats one window (layer, collider background, show
// and navigation modes). One per window component; the layer and collider mode come from the
// window's template, the rest keep their defaults in the game as shipped.
#pragma once

enum class UIWindowType { Normal = 0, Fixed = 1, PopUp = 2 };
enum class UIWindowShowMode { DoNothing = 0, HideOtherWindow = 1, DestoryOtherWindow = 2 };
enum class UIWindowNavigationMode { IgnoreNavigation = 0, NormalNavigation = 1 };
enum class UIWindowColliderMode { None = 0, Normal = 1, WithBg = 2 };

struct WindowCoreData {
  bool forceClearNavigation = false;
  UIWindowType windowType = UIWindowType::Normal;
  UIWindowShowMode showMode = UIWindowShowMode::DoNothing;
  UIWindowColliderMode colliderMode = UIWindowColliderMode::None;
  UIWindowNavigationMode navigationMode = UIWindowNavigationMode::IgnoreNavigation;
};

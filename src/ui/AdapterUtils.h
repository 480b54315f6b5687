// AdapterUtils: how far the device screen's shape is from the 1080 × 1920 reference layout, and
// the stretch of scroll lists on screens taller than it. Reads engine::Screen; main thread only.
#pragma once

namespace gui {
class DragArea;
class ScrollView;
class Widget;
}  // namespace gui

namespace AdapterUtils {

// True when the screen is relatively wider than the reference (width / height > 1080 / 1920).
bool IsAdaptToWidth();
// (1920 / 1080) / (screen height / screen width): 1 on a reference-shaped screen, below 1 on
// taller ones.
float GetRevertScaleValue();
// The extra height, in UI units, of a screen taller than the reference.
float GetAddHight();

// Lengthens the list's clip by the extra height on tall screens; the drag area follows it.
// `isNeedRestOffset` moves the drag area and the clip offset instead of the view.
void AdaptScrollView(gui::ScrollView& view, gui::DragArea& dragArea, bool isNeedRestOffset);
// The same, with a background widget that grows by the extra height too.
void AdaptScrollView(gui::ScrollView& view, gui::Widget& background, gui::DragArea& dragArea);

}  // namespace AdapterUtils

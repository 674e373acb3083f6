#pragma once
// The tray icons: the product's mark while the receiver is plugged in, and a dimmed mark
// with an unplugged sign while it is not; the mark with a battery gauge per level step.

#include <QImage>
#include <vector>

namespace skingen {

// The sizes of one icon file, smallest first.
std::vector<QImage> connectedIcon();
std::vector<QImage> unpluggedIcon();
// Step 0 is the low state (a red sliver), steps 1 to 4 fill a quarter of the gauge each.
std::vector<QImage> batteryIcon(int step);

}  // namespace skingen

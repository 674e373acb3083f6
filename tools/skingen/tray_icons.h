#pragma once
// The tray icons: the product's mark while the receiver is plugged in, and a dimmed mark
// with an unplugged sign while it is not.

#include <QImage>
#include <vector>

namespace skingen {

// The sizes of one icon file, smallest first.
std::vector<QImage> connectedIcon();
std::vector<QImage> unpluggedIcon();

}  // namespace skingen

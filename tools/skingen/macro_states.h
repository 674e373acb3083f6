#pragma once
// The state pictures of the macro manager's key-sequence list.

#include <QImage>

namespace skingen {

// Five square cells side by side: key press, key release, unused, mouse-button press,
// mouse-button release, on the list's field colour; `scale` times the logical size.
QImage macroStatePictures(int scale);

}  // namespace skingen

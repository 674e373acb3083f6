/*
 * Paints the shared top of a main-window page: the whole page in the card colour, then a bold
 * title with a smaller subtitle below it.
 */
#include "page_chrome.h"

#include "frame_geometry.h"
#include "paint.h"
#include "theme.h"

namespace skingen {

void pageHeading(QPainter& p, const QString& title, const QString& subtitle) {
    using namespace theme;
    p.fillRect(QRect(QPoint(0, 0), geometry::Page), Card);
    paint::text(p, QRect(20, 14, 600, 24), title, font(19, QFont::Bold), Text);
    paint::text(p, QRect(20, 40, 600, 18), subtitle, font(13), TextSecondary);
}

}  // namespace skingen

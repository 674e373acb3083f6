#pragma once
// The common parts of the main window's pages: the card background and the title block.

#include <QPainter>
#include <QString>

namespace skingen {

// Fills the page with the card colour and writes its title and one line below it.
void pageHeading(QPainter& p, const QString& title, const QString& subtitle);

}  // namespace skingen

#pragma once
// The looks of element kinds: each returns a painter that draws an element in one of the four
// states. Toggles (check boxes, radio buttons, tabs) show their checked look in the Down
// picture, since the program draws checked elements from it.

#include <QColor>
#include <QFont>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "glyphs.h"
#include "skin_spec.h"

namespace skingen::look {

enum class Tone { Primary, Secondary, Quiet, Danger };

Look button(const QString& text, Tone tone = Tone::Secondary, std::optional<Glyph> glyph = {});
Look titleButton(Glyph glyph, bool danger = false);
Look link(const QString& text, Glyph glyph);
Look navItem(const QString& text, Glyph glyph);
Look numberPill(const QString& text);
Look segment(const QString& text);
Look checkBox(const QString& text);
Look radio(const QString& text);
// White inside, so that the program can paint the element's colour there.
Look swatch();
Look paletteCell(const QColor& colour);
// Where the program lays an edit box or list over the element: an inset field whose frame
// lies just outside the element.
Look field();
// A field whose text the program draws (a value, a name).
Look valueField();
// A field that opens a menu; the program draws the chosen item's name in it.
Look dropdown();
// A slider track; `ticks` are x offsets of the thumb's centre at each position.
Look slider(const std::vector<int>& ticks, int thumbWidth);
Look spin();
// The caption box of a mouse button; the program writes the function's name right of the
// number.
Look callout(int number);
Look assignmentRow(int number);
Look recordButton();
Look label(const QString& text, const QFont& font, const QColor& colour,
           int flags = Qt::AlignVCenter | Qt::AlignLeft);
// Drawn the same in every state.
Look still(std::function<void(QPainter&, const QRect&)> paint);
// Space for a device picture the program paints in at run time.
Look placeholder();

}  // namespace skingen::look

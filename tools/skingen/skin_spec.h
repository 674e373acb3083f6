#pragma once
// The declarative description of one skin: its pictures' size and outline, the static
// background, and the table of elements. The description file and all state pictures are
// produced from this one table.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace skingen {

// The four state pictures of a skin, in the order the description file names them.
enum class State { Normal, Over, Down, Disable };
inline constexpr State States[] = {State::Normal, State::Over, State::Down, State::Disable};

// Paints one element's look for one state. It may paint only inside the element's rectangle,
// except for parts that look the same in every state (frames around edit fields).
using Look = std::function<void(QPainter&, const QRect&, State)>;

struct Element {
    std::string name;
    QRect rect;
    Look look;
};

// What the review pictures show beyond the resting look: which elements are hovered or
// checked, and sample captions the program would draw at run time.
struct ReviewCaption {
    std::string element{};
    QString text{};
    int leftInset = 4;   // the caption box starts this far right of the element
    int rightInset = 4;  // and ends this far left of its right edge
    int pointSize = 10;
    bool bold = false;
    QColor colour{};  // invalid: the element's own text colour (inverse of its background)
    bool centred = false;
    // Shown instead of `text` where the element `checkedBy` is checked.
    std::string checkedBy{};
    QString checkedText{};
};

// A slider at a position, as the program lays it out.
struct ReviewSlider {
    std::string element;
    int minimum = 0;
    int maximum = 0;
    int position = 0;
    bool reversed = false;
    int arrow = 0;  // arrow slot of the enabled thumb picture
};

// A swatch painted in a colour, as the program tints it.
struct ReviewSwatch {
    std::string element;
    QColor colour;
};

struct Review {
    std::vector<std::string> hovered;
    std::vector<std::string> checked;
    std::vector<ReviewCaption> captions;
    std::vector<ReviewSlider> sliders;
    std::vector<ReviewSwatch> swatches;
};

struct SkinSpec {
    std::string file;  // description file name, e.g. "skin_config.ini"
    QSize size;
    bool window = true;  // a window gets a rounded outline; a page is a plain rectangle
    std::function<void(QPainter&)> background;
    std::vector<Element> elements;
    Review review;

    // Prefix of its picture files: the file name without "skin_" and ".ini".
    std::string stem() const {
        std::string s = file;
        if (s.starts_with("skin_")) s.erase(0, 5);
        if (s.ends_with(".ini")) s.resize(s.size() - 4);
        return s;
    }
};

}  // namespace skingen

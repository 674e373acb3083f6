#pragma once
// The colour panel of the colour page and its brightness bar: hue runs across the panel
// (right to left) and saturation up it, drawn at the brightness the bar holds; a white cross
// marks the colour on the panel and a white arrow its brightness on the bar, both on black.

#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>

#include "mainwindow/colour_page.h"

namespace korvane {

// Hue 0 to 359, saturation and value 0 to 255.
struct HsvColour {
    int hue = 0;
    int saturation = 0;
    int value = 0;
};

class ColourPanel : public QWidget {
public:
    // `picked` runs for every colour the user picks, on the panel or on its bar.
    ColourPanel(QWidget* parent, std::function<void(TColor)> picked);

    HsvColour hsv() const { return hsv_; }
    TColor colour() const;
    // Moves the cross and the bar's arrow; reports nothing.
    void setHsv(HsvColour hsv);
    // The bar calls this while the user drags its arrow.
    void PickValue(int value);
    void setBar(QWidget* bar) { bar_ = bar; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void Pick(QPoint at);
    QRect Plane() const;

    std::function<void(TColor)> picked_;
    HsvColour hsv_;
    QWidget* bar_ = nullptr;
    QImage plane_;  // drawn again when the brightness or the size changes
    int planeValue_ = -1;
};

class ColourTrackBar : public QWidget {
public:
    ColourTrackBar(QWidget* parent, ColourPanel& panel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Pick(int y);
    QRect Track() const;

    ColourPanel& panel_;
};

// The pair as the colour page sees it, laid over "color_select" and "color_select_bar".
class ColourPicker : public ColourPanelPort {
public:
    // `picked` hears every colour the user picks, with the page the pair was laid over.
    using Picked = std::function<void(TSkin& page, TColor colour)>;
    ColourPicker(QWidget* parent, Picked picked);

    void Place(TSkin& page) override;
    void MoveTo(TColor colour) override;
    void Withdraw() override;

    ColourPanel& panel() { return *panel_; }
    ColourTrackBar& bar() { return *bar_; }

private:
    ColourPanel* panel_;  // owned by the parent widget
    ColourTrackBar* bar_;
    TSkin* placedOn_ = nullptr;  // the page's skin, owned by the main window; none before Place
};

}  // namespace korvane

#pragma once
// The battery chart on the help page: the levels of the last days with the estimate drawn on,
// laid over the page's "Battery chart" element while the help page is in front. Screen readers
// read it as its text ("Battery 65 %, about 4 days left"). The drawing is BatteryChartLayout's.

#include <QWidget>

#include "configuration/device_config.h"
#include "mainwindow/battery_chart_layout.h"
#include "mainwindow/main_window_ports.h"
#include "ui/language_lists.h"

namespace korvane {

class BatteryChart : public QWidget, public PlainPage {
public:
    // Created hidden; `settings` outlive the chart.
    BatteryChart(QWidget* parent, const BatterySettings& settings, Language language);

    const BatteryChartData& data() const { return data_; }
    void setData(BatteryChartData data);

    // PagePort of the help page: the chart takes its place there.
    void Shown(TSkin& page) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const BatterySettings& settings_;
    Language language_;
    BatteryChartData data_;
    QString text_;
};

}  // namespace korvane

/*
 * Stands in for a desktop's pointer settings in tests: a test fills accepted and targets, the code
 * under test reads targets by index, and each write is kept in writes as one text line.
 */
#pragma once
// A desktop for the pointer tests: targets with values to read, and every write recorded.

#include <cstdio>
#include <string>
#include <vector>

#include "pointer/desktop_pointer.h"

namespace korvane::test {

class FakeDesktopPointer : public DesktopPointer {
public:
    std::string Name() const override { return "Fake"; }
    AcceptedPointerSettings Accepts() const override { return accepted; }
    std::size_t TargetCount() override { return targets.size(); }
    DesktopPointerValues Read(std::size_t target) override { return targets.at(target); }
    // Only the fields present go into the line, speed with three decimals, so target 0 with speed
    // 1.0, acceleration off and 900 ms gives "0 speed 1.000 flat double-click 900".
    void Write(std::size_t target, const DesktopPointerValues& values) override {
        std::string line = std::to_string(target);
        char speed[32];
        if (values.speed) std::snprintf(speed, sizeof speed, " speed %.3f", *values.speed);
        if (values.speed) line += speed;
        if (values.acceleration) line += *values.acceleration ? " adaptive" : " flat";
        if (values.doubleClickMs) line += " double-click " + std::to_string(*values.doubleClickMs);
        writes.push_back(line);
    }

    AcceptedPointerSettings accepted{true, true, true};
    std::vector<DesktopPointerValues> targets;
    std::vector<std::string> writes;
};

}  // namespace korvane::test

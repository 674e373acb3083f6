#pragma once
// GNOME's mouse settings through GSettings: speed, acceleration profile and double-click time
// of org.gnome.desktop.peripherals.mouse, for every mouse of the desktop.

#include <memory>

#include "pointer/desktop_pointer.h"

namespace korvane {

class GSettingsPointer : public DesktopPointer {
public:
    // None when the schema is not installed (GLib would abort on opening it).
    static std::unique_ptr<GSettingsPointer> Open();
    // Whether the schema is installed, without opening it.
    static bool SchemaInstalled();
    ~GSettingsPointer() override;
    GSettingsPointer(const GSettingsPointer&) = delete;
    GSettingsPointer& operator=(const GSettingsPointer&) = delete;

    std::string Name() const override { return "GNOME"; }
    AcceptedPointerSettings Accepts() const override { return accepted_; }
    std::size_t TargetCount() override { return 1; }
    DesktopPointerValues Read(std::size_t target) override;
    void Write(std::size_t target, const DesktopPointerValues& values) override;

private:
    struct Handles;
    explicit GSettingsPointer(std::unique_ptr<Handles> handles);

    std::unique_ptr<Handles> handles_;
    AcceptedPointerSettings accepted_;
};

}  // namespace korvane

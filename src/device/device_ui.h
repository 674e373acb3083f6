#pragma once
// What the device link asks of the main window; the main window implements these.

#include "configuration/profile_record.h"

namespace korvane {

class KeyboardHook {
public:
    virtual ~KeyboardHook() = default;
    virtual void SetKeyHook(bool on, bool remember) = 0;
};

class PointerSettingsSink {
public:
    virtual ~PointerSettingsSink() = default;
    // Applies a profile's pointer settings to the desktop.
    virtual void ApplyPointerSettings(const PointerSettings& settings) = 0;
};

class MainWindowControl {
public:
    virtual ~MainWindowControl() = default;
    // Disabled: the tray ignores clicks, the hourglass shows, every control is disabled and
    // the skins' hover and press states are cleared. Enabled: the reverse.
    virtual void SetUserInterfaceEnabled(bool enabled) = 0;
    // Reloads the profiles, refreshes the pages, and shows the window when `show` is true or
    // hides it otherwise.
    virtual void ShowMainWindow(bool show) = 0;
    // Closes the window; unless an exit was asked for, this hides it to the tray.
    virtual void CloseMainWindow() = 0;
    virtual void RefreshDpiLevelDisplay() = 0;
};

// The three together, as the main window provides them.
struct DeviceUi {
    KeyboardHook& keyboardHook;
    PointerSettingsSink& pointerSettings;
    MainWindowControl& mainWindow;
};

// For programs without a window, keyboard hook or pointer settings (the command line tool).
class HeadlessUi : public KeyboardHook, public PointerSettingsSink, public MainWindowControl {
public:
    void SetKeyHook(bool, bool) override {}
    void ApplyPointerSettings(const PointerSettings&) override {}
    void SetUserInterfaceEnabled(bool) override {}
    void ShowMainWindow(bool) override {}
    void CloseMainWindow() override {}
    void RefreshDpiLevelDisplay() override {}
};

}  // namespace korvane

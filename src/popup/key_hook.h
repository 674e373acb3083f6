#pragma once
// The keyboard tap of the pop-up window: while our window that shows a key edit is active,
// every key goes to the edit and reaches nothing else; while the macro manager records, every
// key becomes entries of its key sequence and reaches nothing else. The platform delivers each key
// as a Windows virtual-key code with the extended and release bits; the decision is made here.
// While keys are taken, the platform also holds the keyboard, so that desktop shortcuts come to
// the tap instead of the window manager.

#include <cstdint>
#include <string_view>

#include "ui/action_keys.h"

namespace korvane {

inline constexpr unsigned KeyFlagExtended = 0x01;
inline constexpr unsigned KeyFlagRelease = 0x80;

// What the tap asks of the window.
class KeyHookWindow {
public:
    virtual ~KeyHookWindow() = default;
    // The window that shows the mode is the active window.
    virtual bool HookWindowActive() const = 0;
    // The key edit is visible and has the input focus.
    virtual bool Capturing() const = 0;
    // A pressed key for the key edit, with the modifiers held while it was pressed (none for a
    // modifier's own press).
    virtual void ShowCapturedKey(std::string_view name, std::uint8_t code,
                                 const HeldModifiers& held) = 0;
    // The macro manager is recording.
    virtual bool Recording() const = 0;
    virtual void RecordKey(std::string_view name, std::uint8_t code, bool press) = 0;
};

class KeyHook {
public:
    explicit KeyHook(KeyHookWindow& window) : window_(window) {}

    // Switches the tap; with `remember` it is also what the tap returns to when the
    // application becomes active again. Either way the repeat filter and the held modifiers
    // start afresh.
    void SetKeyHook(bool on, bool remember);
    // The application became active or inactive: the tap follows what was wanted, off while
    // another application has the keyboard.
    void ApplicationActivated(bool active);

    bool installed() const { return installed_; }
    bool wanted() const { return wanted_; }

    // One key event; true when it is to reach no widget. A held key's repeated presses pass
    // once; keys without a code of the key table are swallowed all the same.
    bool OnHookedKey(unsigned vk, unsigned flags);
    // Whether a key arriving now would be swallowed: the tap is on, the window active (never
    // while another application is), and the key edit capturing or the manager recording. The
    // platform keeps shortcuts from acting on such keys and holds the keyboard exactly then.
    bool Swallowing() const;

private:
    KeyHookWindow& window_;
    bool installed_ = false;
    bool wanted_ = false;
    unsigned lastKey_ = 0;
    unsigned lastFlags_ = 0;
    HeldModifiers held_{};
};

}  // namespace korvane

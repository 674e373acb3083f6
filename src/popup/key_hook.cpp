/*
 * Decides for each hooked key whether it reaches widgets, passing swallowed keys to the window's
 * key edit while it captures, otherwise to the manager's recording. SetKeyHook resets the repeat
 * filter and held modifiers that OnHookedKey relies on.
 */
#include "popup/key_hook.h"

#include "configuration/button_functions.h"

namespace korvane {

void KeyHook::SetKeyHook(bool on, bool remember) {
    lastKey_ = lastFlags_ = 0;
    held_ = {};
    if (remember) wanted_ = on;
    installed_ = on;
}

void KeyHook::ApplicationActivated(bool active) {
    SetKeyHook(active && wanted_, false);
}

bool KeyHook::Swallowing() const {
    return installed_ && window_.HookWindowActive() && (window_.Capturing() || window_.Recording());
}

bool KeyHook::OnHookedKey(unsigned vk, unsigned flags) {
    if (!installed_) return false;
    const bool swallow = Swallowing();
    const unsigned kept = flags & (KeyFlagExtended | KeyFlagRelease);
    // A held key's auto-repeat arrives with identical code and flags; a release differs by
    // KeyFlagRelease, so it still passes.
    if (vk == lastKey_ && kept == lastFlags_) return swallow;
    lastKey_ = vk;
    lastFlags_ = kept;
    const KeyName key = KeyFromVirtualKey(vk, (flags & KeyFlagExtended) != 0);
    if (key.code == 0) return swallow;
    const bool press = (flags & KeyFlagRelease) == 0;
    const std::optional<std::size_t> modifier = ModifierOfCode(key.code);
    // Modifier state is tracked even when not swallowing, so it stays correct once capture starts.
    if (modifier) held_[*modifier] = press;
    if (!swallow) return false;
    if (window_.Capturing()) {
        // A modifier's own press is shown without held modifiers, e.g. Ctrl alone, not Ctrl+Ctrl.
        if (press) window_.ShowCapturedKey(key.name, key.code, modifier ? HeldModifiers{} : held_);
    } else {
        window_.RecordKey(key.name, key.code, press);
    }
    return true;
}

}  // namespace korvane

// A pointer and a keyboard for a Wayland compositor that has no input device (a headless
// sway): a virtual pointer (wlr-virtual-pointer-unstable-v1) and a virtual keyboard
// (virtual-keyboard-unstable-v1) with the default xkb keymap (us), so that a program reading
// key codes sees the keys a real keyboard gives; and activation tokens (xdg-activation-v1), as
// a launcher hands them to the programs it starts.
//
//   e2e_wayland_input WIDTH HEIGHT     (the size of the compositor's layout)
//
// Reads one command a line from the standard input and answers each with "ok" once the
// compositor has handled it, or "error: TEXT":
//   move X Y                 the pointer to layout point (X, Y)
//   button N down|up         button N: 1 left, 2 middle, 3 right
//   key NAME down|up         the key giving keysym NAME ("a", "Return", "Control_L", "F5")
//   token                    a new activation token, answered as "ok TOKEN"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"
#include "xdg-activation-v1-client-protocol.h"

namespace {

struct Globals {
    wl_seat* seat = nullptr;
    zwlr_virtual_pointer_manager_v1* pointers = nullptr;
    zwp_virtual_keyboard_manager_v1* keyboards = nullptr;
    xdg_activation_v1* activation = nullptr;
};

void Announce(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t) {
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !globals->seat) {
        globals->seat =
            static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    } else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
        globals->pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
    } else if (std::strcmp(interface, zwp_virtual_keyboard_manager_v1_interface.name) == 0) {
        globals->keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
            wl_registry_bind(registry, name, &zwp_virtual_keyboard_manager_v1_interface, 1));
    } else if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0) {
        globals->activation = static_cast<xdg_activation_v1*>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
    }
}

void Remove(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener RegistryListener = {Announce, Remove};

std::uint32_t Now() {
    using namespace std::chrono;
    return std::uint32_t(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using Context = std::unique_ptr<xkb_context, Deleter<xkb_context, xkb_context_unref>>;
using Keymap = std::unique_ptr<xkb_keymap, Deleter<xkb_keymap, xkb_keymap_unref>>;
using State = std::unique_ptr<xkb_state, Deleter<xkb_state, xkb_state_unref>>;

// The keymap as the protocol takes it: text in a file the compositor maps, with its final NUL.
bool SendKeymap(zwp_virtual_keyboard_v1* keyboard, xkb_keymap* keymap) {
    const std::unique_ptr<char, decltype(&std::free)> text(
        xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1), &std::free);
    if (!text) return false;
    const std::size_t size = std::strlen(text.get()) + 1;
    const int fd = memfd_create("keymap", MFD_CLOEXEC);
    if (fd < 0) return false;
    const bool written = write(fd, text.get(), size) == ssize_t(size);
    if (written) {
        zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd,
                                       std::uint32_t(size));
    }
    close(fd);
    return written;
}

// The key code (xkb's, evdev + 8) whose first layout gives the keysym at some level, or 0.
xkb_keycode_t KeyOf(xkb_keymap* keymap, xkb_keysym_t wanted) {
    for (xkb_keycode_t code = xkb_keymap_min_keycode(keymap);
         code <= xkb_keymap_max_keycode(keymap); ++code) {
        const xkb_level_index_t levels = xkb_keymap_num_levels_for_key(keymap, code, 0);
        for (xkb_level_index_t level = 0; level < levels; ++level) {
            const xkb_keysym_t* syms = nullptr;
            const int count = xkb_keymap_key_get_syms_by_level(keymap, code, 0, level, &syms);
            for (int i = 0; i < count; ++i) {
                if (syms[i] == wanted) return code;
            }
        }
    }
    return 0;
}

void TokenDone(void* data, xdg_activation_token_v1*, const char* token) {
    *static_cast<std::string*>(data) = token;
}

const xdg_activation_token_v1_listener TokenListener = {TokenDone};

// A token of the compositor's, without a surface or an input event behind it: what a launcher
// without a window of its own hands over. Empty when the compositor gives none.
std::string NewToken(wl_display* display, xdg_activation_v1* activation) {
    std::string token;
    xdg_activation_token_v1* request = xdg_activation_v1_get_activation_token(activation);
    xdg_activation_token_v1_add_listener(request, &TokenListener, &token);
    xdg_activation_token_v1_commit(request);
    while (token.empty() && wl_display_roundtrip(display) >= 0) {
    }
    xdg_activation_token_v1_destroy(request);
    return token;
}

std::uint32_t ButtonCode(int number) {
    switch (number) {
        case 1:
            return BTN_LEFT;
        case 2:
            return BTN_MIDDLE;
        case 3:
            return BTN_RIGHT;
        default:
            return 0;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT\n", argv[0]);
        return 2;
    }
    const std::uint32_t width = std::uint32_t(std::stoul(argv[1]));
    const std::uint32_t height = std::uint32_t(std::stoul(argv[2]));
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    Globals globals;
    wl_registry* registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &RegistryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.seat || !globals.pointers || !globals.keyboards) {
        std::fprintf(stderr, "the compositor lacks a seat or the virtual input protocols\n");
        return 1;
    }
    zwlr_virtual_pointer_v1* pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers, globals.seat);
    zwp_virtual_keyboard_v1* keyboard =
        zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.keyboards, globals.seat);

    const Context context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
    const Keymap keymap(
        context ? xkb_keymap_new_from_names(context.get(), nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS)
                : nullptr);
    const State state(keymap ? xkb_state_new(keymap.get()) : nullptr);
    if (!state || !SendKeymap(keyboard, keymap.get())) {
        std::fprintf(stderr, "no default xkb keymap\n");
        return 1;
    }
    if (wl_display_roundtrip(display) < 0) {
        std::fprintf(stderr, "the compositor refused the virtual devices\n");
        return 1;
    }

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command, what, direction;
        words >> command;
        std::string error;
        std::string answer = "ok";
        if (command == "token") {
            const std::string token =
                globals.activation ? NewToken(display, globals.activation) : std::string();
            if (token.empty()) error = "no activation token";
            answer += " " + token;
        } else if (command == "move") {
            long x = -1, y = -1;
            words >> x >> y;
            if (x < 0 || y < 0 || x >= long(width) || y >= long(height)) {
                error = "point outside the layout";
            } else {
                zwlr_virtual_pointer_v1_motion_absolute(pointer, Now(), std::uint32_t(x),
                                                        std::uint32_t(y), width, height);
                zwlr_virtual_pointer_v1_frame(pointer);
            }
        } else if (command == "button") {
            int number = 0;
            words >> number >> direction;
            const std::uint32_t code = ButtonCode(number);
            if (!code || (direction != "down" && direction != "up")) {
                error = "usage: button 1|2|3 down|up";
            } else {
                zwlr_virtual_pointer_v1_button(pointer, Now(), code,
                                               direction == "down"
                                                   ? WL_POINTER_BUTTON_STATE_PRESSED
                                                   : WL_POINTER_BUTTON_STATE_RELEASED);
                zwlr_virtual_pointer_v1_frame(pointer);
            }
        } else if (command == "key") {
            words >> what >> direction;
            const xkb_keysym_t sym = xkb_keysym_from_name(what.c_str(), XKB_KEYSYM_NO_FLAGS);
            const xkb_keycode_t code = sym == XKB_KEY_NoSymbol ? 0 : KeyOf(keymap.get(), sym);
            if (!code || (direction != "down" && direction != "up")) {
                error = "no key gives " + what + " (or not down|up)";
            } else {
                const bool down = direction == "down";
                zwp_virtual_keyboard_v1_key(
                    keyboard, Now(), code - 8,
                    down ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
                // A virtual keyboard's modifier state is the client's to tell.
                xkb_state_update_key(state.get(), code, down ? XKB_KEY_DOWN : XKB_KEY_UP);
                zwp_virtual_keyboard_v1_modifiers(
                    keyboard, xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_DEPRESSED),
                    xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_LATCHED),
                    xkb_state_serialize_mods(state.get(), XKB_STATE_MODS_LOCKED),
                    xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE));
            }
        } else {
            error = "unknown command: " + command;
        }
        if (error.empty() && wl_display_roundtrip(display) < 0) error = "the compositor is gone";
        std::cout << (error.empty() ? answer : "error: " + error) << std::endl;
        if (error == "the compositor is gone") return 1;
    }
    zwp_virtual_keyboard_v1_destroy(keyboard);
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}

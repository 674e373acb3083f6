/*
 * Follows the active X11 window and turns it into the executable of the process that made it. Open
 * makes a connection of its own, finds the screen and checks the X Resource extension. The
 * constructor then asks for property changes on the root window and lets a socket notifier wake
 * ReadEvents. Each change of _NET_ACTIVE_WINDOW runs ActiveExecutable, which reads the window id
 * from the root, asks the server for the client's PID and reads /proc/PID/exe, and the result goes
 * to the listener. An empty path stands for a failure at any of these steps.
 */
#include "platform/desktop/x11_active_window.h"

#include <xcb/res.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include "platform/display/window_system.h"

namespace korvane {

namespace {

// xcb allocates its replies with malloc and leaves them to the caller, so Reply owns them with
// free as its deleter.
template <typename T>
struct FreeReply {
    void operator()(T* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply<T>>;

// What the kernel appends to the link of a program whose file was replaced (an update).
constexpr std::string_view DeletedSuffix = " (deleted)";

// The process's executable, or an empty path when the link cannot be read.
std::filesystem::path ExecutableOf(std::uint32_t pid) {
    std::error_code error;
    std::string path =
        std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error).string();
    if (error) return {};
    // Trimming the suffix keeps the path comparable with the file as installed: "/usr/bin/app
    // (deleted)" becomes "/usr/bin/app".
    if (path.ends_with(DeletedSuffix)) path.resize(path.size() - DeletedSuffix.size());
    return path;
}

// Whether the server answers QueryClientIds, new in version 1.2 of the X Resource extension.
bool TellsClientProcesses(xcb_connection_t* connection) {
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_res_id);
    if (extension == nullptr || extension->present == 0) return false;
    // The request names 1.2 and the server answers with the version it has, so major and minor are
    // both checked: 1.1 fails, 2.0 passes.
    const Reply<xcb_res_query_version_reply_t> version(
        xcb_res_query_version_reply(connection, xcb_res_query_version(connection, 1, 2), nullptr));
    return version && (version->server_major > 1 ||
                       (version->server_major == 1 && version->server_minor >= 2));
}

}  // namespace

bool X11ActiveWindow::Supported() {
    return CurrentWindowSystem() == WindowSystem::X11;
}

std::unique_ptr<X11ActiveWindow> X11ActiveWindow::Open() {
    if (!Supported()) return nullptr;
    int screenNumber = 0;
    // A null display name means $DISPLAY, and screenNumber receives the screen that name selects.
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns a connection object even when it fails, and that object still has to be
    // disconnected.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Steps to the selected screen. If the display names a screen the server lacks, rem reaches 0
    // and Open fails.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) xcb_screen_next(&screens);
    if (screens.rem == 0 || !TellsClientProcesses(connection)) {
        xcb_disconnect(connection);
        return nullptr;
    }
    // The constructor is private, hence the plain new instead of make_unique.
    return std::unique_ptr<X11ActiveWindow>(new X11ActiveWindow(connection, screens.data->root));
}

X11ActiveWindow::X11ActiveWindow(xcb_connection_t* connection, std::uint32_t root)
    : connection_(connection), root_(root) {
    // The atom is interned before the event mask is set, so every notification that follows can be
    // matched against it.
    activeWindowAtom_ = Atom("_NET_ACTIVE_WINDOW");
    const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
    // Only property changes on the root are asked for; _NET_ACTIVE_WINDOW lives there.
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    // The notifier only sees data on the socket. Events xcb has already buffered are drained by
    // ReadEvents through polling.
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_),
                                                  QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &X11ActiveWindow::ReadEvents);
}

X11ActiveWindow::~X11ActiveWindow() {
    // The notifier goes first, so it never watches a descriptor that xcb_disconnect has closed.
    notifier_.reset();
    xcb_disconnect(connection_);
}

void X11ActiveWindow::setListener(Listener listener) {
    listener_ = std::move(listener);
    // The new listener hears the current application at once instead of waiting for the next
    // change of focus.
    if (listener_) listener_(ActiveExecutable());
}

void X11ActiveWindow::ReadEvents() {
    // Replies read while telling a change may bring further events along: read until none.
    for (;;) {
        bool changed = false;
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
            // The high bit of response_type marks an event that a client sent with SendEvent.
            // Masking it treats such events like the server's own.
            if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
                const auto* property = reinterpret_cast<xcb_property_notify_event_t*>(event);
                // Any number of matching notifications in one batch lead to a single lookup.
                changed |= property->window == root_ && property->atom == activeWindowAtom_;
            }
            std::free(event);
        }
        if (xcb_connection_has_error(connection_)) {
            notifier_->setEnabled(false);  // the display has gone; nothing more will come
            return;
        }
        if (!changed) return;
        if (listener_) listener_(ActiveExecutable());
    }
}

std::filesystem::path X11ActiveWindow::ActiveExecutable() {
    // The property holds a single WINDOW item. 0 means no active window, or a property that is
    // missing or malformed.
    const std::uint32_t window = Cardinal(root_, activeWindowAtom_, XCB_ATOM_WINDOW);
    if (window == 0) return {};
    const std::uint32_t pid = ClientProcess(window);
    if (pid == 0) return {};
    return ExecutableOf(pid);
}

std::uint32_t X11ActiveWindow::Atom(const char* name) {
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        connection_,
        xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr));
    // XCB_ATOM_NONE (0) on failure. No property notification carries it, so nothing matches.
    return reply ? reply->atom : std::uint32_t{XCB_ATOM_NONE};
}

std::uint32_t X11ActiveWindow::Cardinal(std::uint32_t window, std::uint32_t property,
                                        std::uint32_t type) {
    // Offset 0 and length 1 ask for one 32-bit unit, which is enough for the single item wanted.
    const Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection_, xcb_get_property(connection_, 0, window, property, type, 0, 1), nullptr));
    // A reply of another type or format, or one shorter than four bytes, gives 0 instead of
    // reading past the value.
    if (!reply || reply->type != type || reply->format != 32 ||
        xcb_get_property_value_length(reply.get()) < 4) {
        return 0;
    }
    std::uint32_t value = 0;
    // memcpy reads the four bytes without relying on the alignment of the value pointer.
    std::memcpy(&value, xcb_get_property_value(reply.get()), sizeof value);
    return value;
}

// The server knows the process of a client on this machine from its socket; for a remote
// client, or a window that has gone, it tells none.
std::uint32_t X11ActiveWindow::ClientProcess(std::uint32_t window) {
    // One spec asks for the local PID of the client that owns this window.
    xcb_res_client_id_spec_t spec{window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    const Reply<xcb_res_query_client_ids_reply_t> reply(xcb_res_query_client_ids_reply(
        connection_, xcb_res_query_client_ids(connection_, 1, &spec), nullptr));
    if (!reply) return 0;
    // The reply may list several ids. The first one with the PID mask and at least one value word
    // holds the PID.
    for (auto ids = xcb_res_query_client_ids_ids_iterator(reply.get()); ids.rem > 0;
         xcb_res_client_id_value_next(&ids)) {
        if ((ids.data->spec.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID) != 0 &&
            xcb_res_client_id_value_value_length(ids.data) >= 1) {
            return *xcb_res_client_id_value_value(ids.data);
        }
    }
    return 0;
}

}  // namespace korvane

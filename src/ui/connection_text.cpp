/*
 * Maps the connection state to the tray's localised reason text, taken from the extra text lists;
 * the final return covers values outside the enumerators.
 */
#include "ui/connection_text.h"

#include "ui/extra_texts.h"

namespace korvane {

std::u16string_view ConnectionStateText(Language list, ConnectionState state) {
    switch (state) {
        case ConnectionState::Connected:
            return {};
        case ConnectionState::NoReceiver:
            return ExtraLocalText(list, ExtraText::ReceiverNotPluggedIn);
        case ConnectionState::InUse:
            return ExtraLocalText(list, ExtraText::ReceiverInUse);
        case ConnectionState::NoPermission:
            return ExtraLocalText(list, ExtraText::ReceiverNoPermission);
    }
    return {};
}

}  // namespace korvane

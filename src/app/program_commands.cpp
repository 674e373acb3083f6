// The running program's side of korvanectl's requests.

#include "app/instance_commands.h"
#include "app/program.h"
#include "platform/core/process_paths.h"
#include "pointer/pointer_session.h"

namespace korvane {

CommandReply Program::ServeCommand(const CommandRequest& request) {
    const bool editing = form_->isVisible() || form_->dialogRunning() || !inputEnabled_;
    const std::string pointerNote =
        "Pointer settings to the desktop: " +
        PointerSessionText(config_.pointerSettingsToDesktop, pointerDesktop_.kind,
                           pointerDesktop_.desktop.get()) +
        "\n";
    return korvane::ServeCommand(
        request,
        {config_, *link_, editing, ComparableFolder(config_.paths.settingsDir), pointerNote});
}

}  // namespace korvane

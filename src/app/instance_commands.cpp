/*
 * Serves one command request against the program's own link and configuration. ServeCommand checks
 * the request and the settings folder, and answers Status whatever the program is doing. Every
 * other verb is refused while an apply runs or the window is being edited. Apply sends and saves
 * through the link and reports on both. Import and Reset go through ChangeProfile, which saves one
 * profile and restores the one in memory when the save fails. Each reply carries an outcome,
 * output for the sender and error text.
 */
#include "app/instance_commands.h"

#include "configuration/file_notices.h"
#include "configuration/profile_files.h"
#include "device/receiver_status.h"

namespace korvane {

namespace {

// The index is 0-based, the name 1-based: ProfileName(0) is "Profile1".
std::string ProfileName(int p) {
    return "Profile" + std::to_string(p + 1);
}

// Adds the line end, so each error is a finished line for the sender to print.
CommandReply Refused(std::string error) {
    return {ReplyOutcome::Refused, {}, std::move(error) + "\n"};
}

// The output can still carry text, as Status passes its "not found" line here.
CommandReply NoReceiver(std::string output = {}) {
    return {ReplyOutcome::NoReceiver, std::move(output),
            "korvane has no receiver connected; is it plugged in?\n"};
}

// Every file of `result` that could not be written, one line each.
std::string SaveErrors(const SaveResult& result) {
    std::string text;
    for (const FileError& error : result.errors()) text += WriteFailureText(error) + "\n";
    return text;
}

CommandReply Apply(const CommandRequest& request, CommandHost& host) {
    if (!host.link.connected()) return NoReceiver();
    // Without a profile in the request, the current profile is applied.
    const int p = request.profile.value_or(host.config.currentProfile);
    host.config.editedProfile = p;
    const bool sent = host.link.ApplyProfile(true) == ApplyResult::Acknowledged;
    const SaveResult& save = host.link.lastSave();
    // The four cases give three replies. Say p is 1 and the receiver stops answering: the reply
    // ends "Profile2 was saved and not completely sent", or "not saved" when the save failed too.
    // A sent but unsaved profile is refused all the same, and only both succeeding gives "Applied
    // Profile2".
    if (!sent) {
        return Refused(SaveErrors(save) + "the receiver stopped answering; " + ProfileName(p) +
                       " was " + (save.ok() ? "saved" : "not saved") + " and not completely sent");
    }
    if (!save.ok()) {
        return Refused(SaveErrors(save) + ProfileName(p) +
                       " was sent to the receiver but not saved");
    }
    return {ReplyOutcome::Done, "Applied " + ProfileName(p) + "\n", {}};
}

// Changes profile p in memory and saves it; when the file cannot be written the profile is
// put back, so memory and file do not part.
template <typename Change>
CommandReply ChangeProfile(CommandHost& host, int p, Change change, const std::string& done,
                           const std::string& notDone) {
    const auto index = static_cast<std::size_t>(p);
    const ProfileRecord before = host.config.profiles[index];
    const auto standInBefore = host.config.standInProfiles[index];
    // A change that reports false is refused with notDone and nothing is written.
    if (!change()) return Refused(notDone);
    const SaveResult save = SaveProfiles(host.config, p);
    if (!save.ok()) {
        host.config.profiles[index] = before;
        host.config.standInProfiles[index] = standInBefore;
        return Refused(SaveErrors(save) + ProfileName(p) + " was not changed");
    }
    return {ReplyOutcome::Done, done + "\n", {}};
}

// Status is the only verb answered while busy or editing, and every answer ends with statusNote.
CommandReply Status(CommandHost& host) {
    // The receiver of an arrival counts as connected only once its apply has ended.
    if (host.link.applyRunning()) {
        return {
            ReplyOutcome::Done, "Receiver: found, busy sending a profile\n" + host.statusNote, {}};
    }
    if (!host.link.connected()) return NoReceiver("Receiver: not found\n" + host.statusNote);
    return {ReplyOutcome::Done,
            ReceiverStatusText(host.config, host.link.firmwareText(), host.link.batteryLevel(),
                               host.batteryNote) +
                host.statusNote,
            {}};
}

}  // namespace

// The checks run in this order. Status is answered before the busy and editing checks, so it
// always gets an answer.
CommandReply ServeCommand(const CommandRequest& request, CommandHost host) {
    if (!IsWellFormed(request)) return Refused("korvane could not read the request");
    // The reply carries no text at all, only the OtherFolder outcome.
    if (request.settingsFolder != host.settingsFolder) return {ReplyOutcome::OtherFolder, {}, {}};
    if (request.verb == CommandVerb::Status) return Status(host);
    // An apply disables the window's input too: it is told first, as what it is.
    if (host.link.applyRunning()) {
        return Refused("korvane is sending a profile to the receiver; try again when it is done");
    }
    if (host.editing) {
        return Refused(
            "korvane's window is open; make the change there, or close the window and try again");
    }
    switch (request.verb) {
        case CommandVerb::Apply:
            return Apply(request, host);
        case CommandVerb::Import: {
            // Unlike Apply, Import and Reset read the profile without any fallback.
            const int p = *request.profile;
            return ChangeProfile(
                host, p, [&] { return ImportProfileImage(host.config, p, request.profileImage); },
                "Imported into " + ProfileName(p),
                "the file is not a valid profile file (it must be 1811 bytes with a correct "
                "checksum); nothing was changed");
        }
        case CommandVerb::Reset: {
            const int p = *request.profile;
            // Reset cannot fail as a change, so its notDone text is empty and only a failed save
            // refuses it.
            return ChangeProfile(host, p,
                                 [&] {
                                     ResetProfile(host.config, p);
                                     return true;
                                 },
                                 ProfileName(p) + " reset to its defaults", {});
        }
        // Status was answered before the switch, so it falls through to the refusal at the end,
        // like an unknown verb.
        case CommandVerb::Status:
            break;
    }
    return Refused("korvane could not read the request");
}

}  // namespace korvane

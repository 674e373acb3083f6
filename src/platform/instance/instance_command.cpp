/*
 * Checks and codes the fields of korvanectl's command requests and of the replies to them.
 * Encoding always writes the verb or outcome and leaves out empty parts. Decoding reads one field
 * at a time, each checked on its own, and a request is judged whole only afterwards by
 * IsWellFormed, since a single field cannot tell what its verb needs.
 */
#include "platform/instance/instance_command.h"

#include "platform/instance/instance_fields.h"

namespace korvane {

namespace {

// The enumerators run from 1 to 4, so 0 and anything from 5 up are refused.
bool IsKnownVerb(std::uint8_t verb) {
    return verb >= static_cast<std::uint8_t>(CommandVerb::Apply) &&
           verb <= static_cast<std::uint8_t>(CommandVerb::Status);
}

// Must be absolute, at most 4096 bytes and free of NUL bytes: "/a/b" passes, while "b" and "" do
// not.
bool IsValidFolder(std::string_view folder) {
    return !folder.empty() && folder.size() <= MaxSettingsFolderLength && folder.front() == '/' &&
           folder.find('\0') == std::string_view::npos;
}

// Empty text passes here; ReadReplyField refuses it separately, because encoding never sends an
// empty text.
bool IsValidText(std::string_view text) {
    return text.size() <= MaxReplyTextLength && text.find('\0') == std::string_view::npos;
}

// A view over the received bytes that stays valid only while their storage lives; callers copy it
// into a string.
std::string_view AsText(std::span<const std::uint8_t> value) {
    return {reinterpret_cast<const char*>(value.data()), value.size()};
}

}  // namespace

bool IsWellFormed(const CommandRequest& request) {
    if (!IsKnownVerb(static_cast<std::uint8_t>(request.verb))) return false;
    if (!IsValidFolder(request.settingsFolder)) return false;
    // Profiles run from 0 to 4, so 5 or -1 is refused.
    if (request.profile && (*request.profile < 0 || *request.profile >= CommandProfileCount)) {
        return false;
    }
    if (request.profileImage.size() > MaxProfileImageLength) return false;
    const bool hasImage = !request.profileImage.empty();
    // Apply may name a profile or not, Import needs a profile and an image, Reset needs a profile
    // only, and Status needs neither.
    switch (request.verb) {
        case CommandVerb::Apply:
            return !hasImage;
        case CommandVerb::Import:
            return request.profile && hasImage;
        case CommandVerb::Reset:
            return request.profile && !hasImage;
        case CommandVerb::Status:
            return !request.profile && !hasImage;
    }
    // Reached only for a verb outside the enumerators, which the check at the top already refuses.
    return false;
}

namespace instance_fields {

void AppendCommandFields(std::vector<std::uint8_t>& fields, const CommandRequest& request) {
    AppendNumberField(fields, TagVerb, static_cast<std::uint8_t>(request.verb), 1);
    if (request.profile) {
        // The one-byte cast holds every profile that IsWellFormed allows (0 to 4).
        AppendNumberField(fields, TagProfile, static_cast<std::uint8_t>(*request.profile), 1);
    }
    if (!request.profileImage.empty()) AppendField(fields, TagProfileImage, request.profileImage);
    // An empty folder is left out, and the receiver's IsWellFormed then refuses the request.
    if (!request.settingsFolder.empty()) {
        AppendTextField(fields, TagSettingsFolder, request.settingsFolder);
    }
}

void AppendReplyFields(std::vector<std::uint8_t>& fields, const CommandReply& reply) {
    AppendNumberField(fields, TagOutcome, static_cast<std::uint8_t>(reply.outcome), 1);
    const auto appendText = [&](Tag tag, const std::string& text) {
        if (!text.empty()) {
            // A 3000-byte output goes out as its first 2048 bytes, which stays within what
            // ReadReplyField accepts.
            AppendTextField(fields, tag, std::string_view(text).substr(0, MaxReplyTextLength));
        }
    };
    appendText(TagOutput, reply.output);
    appendText(TagError, reply.error);
}

bool ReadCommandField(std::uint8_t tag, std::span<const std::uint8_t> value,
                      CommandRequest& request) {
    switch (tag) {
        case TagVerb:
            if (value.size() != 1 || !IsKnownVerb(value[0])) return false;
            request.verb = static_cast<CommandVerb>(value[0]);
            return true;
        case TagProfile:
            // The value is one byte below CommandProfileCount: 4 is read, while 5 makes
            // DecodeFields drop the whole frame.
            if (value.size() != 1 || value[0] >= CommandProfileCount) return false;
            request.profile = value[0];
            return true;
        case TagProfileImage:
            if (value.empty() || value.size() > MaxProfileImageLength) return false;
            request.profileImage.assign(value.begin(), value.end());
            return true;
        case TagSettingsFolder:
            // Assigned before the check; a false result discards the whole request, so the stored
            // value is never used.
            request.settingsFolder = AsText(value);
            return IsValidFolder(request.settingsFolder);
        default:
            return false;
    }
}

bool ReadReplyField(std::uint8_t tag, std::span<const std::uint8_t> value, CommandReply& reply) {
    switch (tag) {
        case TagOutcome:
            // Outcomes 0 to 4 are accepted, the highest being NotCarriedOut.
            if (value.size() != 1 ||
                value[0] > static_cast<std::uint8_t>(ReplyOutcome::NotCarriedOut))
                return false;
            reply.outcome = static_cast<ReplyOutcome>(value[0]);
            return true;
        case TagOutput:
        case TagError: {
            const std::string_view text = AsText(value);
            // An empty output or error is never encoded, so one that arrives is malformed.
            if (text.empty() || !IsValidText(text)) return false;
            (tag == TagOutput ? reply.output : reply.error) = text;
            return true;
        }
        default:
            return false;
    }
}

}  // namespace instance_fields
}  // namespace korvane

#pragma once
// The requests korvanectl sends a running korvane, and the replies it gets: the fields of
// the Command and Reply frames of the instance socket. No Qt, no operating system.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvane {

inline constexpr std::size_t MaxProfileImageLength = 2048;    // a profile file is 1811 bytes
inline constexpr std::size_t MaxSettingsFolderLength = 4096;  // PATH_MAX
inline constexpr std::size_t MaxReplyTextLength = 2048;
inline constexpr int CommandProfileCount = 5;

enum class CommandVerb : std::uint8_t {
    Apply = 1,   // profile optional: the current one
    Import = 2,  // profile and profile image
    Reset = 3,   // profile
    Status = 4,  // nothing
};

struct CommandRequest {
    CommandVerb verb = CommandVerb::Status;
    std::optional<int> profile;              // 0 to 4
    std::vector<std::uint8_t> profileImage;  // Import: the bytes of the profile file
    // The folder of the files the sender works on, absolute: the running program serves only
    // requests about its own files.
    std::string settingsFolder;

    bool operator==(const CommandRequest&) const = default;
};

enum class ReplyOutcome : std::uint8_t {
    Done = 0,           // exit status 0
    Refused = 1,        // exit status 1
    NoReceiver = 2,     // exit status 2
    OtherFolder = 3,    // the running program works on other files: the sender works alone
    NotCarriedOut = 4,  // the request was dropped unread (the program had no room for it)
};

struct CommandReply {
    ReplyOutcome outcome = ReplyOutcome::Refused;
    std::string output;  // for standard output
    std::string error;   // for standard error

    bool operator==(const CommandReply&) const = default;
};

// Whether the request has what its verb needs and nothing else, within the limits.
bool IsWellFormed(const CommandRequest& request);

namespace instance_fields {

// Encoding leaves out what is empty; texts are cut at MaxReplyTextLength.
void AppendCommandFields(std::vector<std::uint8_t>& fields, const CommandRequest& request);
void AppendReplyFields(std::vector<std::uint8_t>& fields, const CommandReply& reply);

// Decode one field of their kind into the record; false when the value is malformed. A
// request's completeness is checked with IsWellFormed once all its fields are read.
bool ReadCommandField(std::uint8_t tag, std::span<const std::uint8_t> value,
                      CommandRequest& request);
bool ReadReplyField(std::uint8_t tag, std::span<const std::uint8_t> value, CommandReply& reply);

}  // namespace instance_fields
}  // namespace korvane

#pragma once
// The requests one instance of the program sends the running one, and their wire format.
// No Qt, no operating system.
//
// A frame is a 9-byte header and up to MaxFieldsLength bytes of fields, integers little-endian:
//   "KVNI"  magic
//   u8      format version (FormatVersion; another version cannot be framed and ends the stream)
//   u16     request kind
//   u16     length of the fields that follow
// and each field is { u8 tag, u16 length, bytes }. New requests take new kinds; new optional
// fields take new tags, which readers that do not know them skip. A command request of
// korvanectl gets one reply frame on the same connection.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/instance/instance_command.h"

namespace korvane {

// The window messages the requests stand for, and the check pair both sides compare.
inline constexpr std::uint32_t ExitRequestMessage = 1135;  // WM_USER + 111
inline constexpr std::uint32_t ShowRequestMessage = 1137;  // WM_USER + 113
// The numbers the command requests and their replies carry in the same place.
inline constexpr std::uint32_t CommandRequestMessage = 1139;      // WM_USER + 115
inline constexpr std::uint32_t CommandReplyMessage = 1140;        // WM_USER + 116
inline constexpr std::uint64_t InstanceCheckWParam = 0x4B4F5256;  // "KORV"
inline constexpr std::int64_t InstanceCheckLParam = 0x414E4531;   // "ANE1"

inline constexpr std::uint8_t FormatVersion = 1;
inline constexpr std::size_t FrameHeaderLength = 9;
// Room for a profile image and a settings folder of the longest path.
inline constexpr std::size_t MaxFieldsLength = 8192;
inline constexpr std::size_t MaxFrameLength = FrameHeaderLength + MaxFieldsLength;
inline constexpr std::size_t MaxActivationTokenLength = 255;

enum class RequestKind : std::uint16_t {
    Exit = 1,
    Show = 2,
    Command = 3,  // korvanectl asks the running program to do something; a Reply answers
    Reply = 4,
};

struct InstanceRequest {
    RequestKind kind = RequestKind::Show;
    std::uint32_t message = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;
    // The starting instance's desktop activation token, so the window may take the focus;
    // empty when there is none. Printable ASCII only.
    std::string activationToken;
    CommandRequest command{};  // Command only
    CommandReply reply{};      // Reply only

    bool operator==(const InstanceRequest&) const = default;
};

InstanceRequest MakeExitRequest();
InstanceRequest MakeShowRequest(std::string activationToken);
InstanceRequest MakeCommandRequest(CommandRequest command);
InstanceRequest MakeReply(CommandReply reply);

// The receiving side acts only on a request whose message number is its kind's and whose
// wParam and lParam are the check pair.
bool IsGenuine(const InstanceRequest& request);

// A token that would not survive decoding is left out; a command request must be
// IsWellFormed to be read back.
std::vector<std::uint8_t> EncodeRequest(const InstanceRequest& request);

// Splits the bytes of one connection into requests (or replies). The stream is untrusted: a
// bad header ends it, a well-formed frame with an unknown kind or bad fields is skipped, and
// so is one with the fields of another kind.
class RequestReader {
public:
    enum class Result {
        NeedMore,  // no complete frame yet
        Request,   // a frame was decoded into the request argument
        Ignored,   // a complete frame was refused and dropped
        Broken,    // the stream cannot be framed: close the connection
    };

    void Append(std::span<const std::uint8_t> bytes);
    Result Next(InstanceRequest& request);

private:
    std::vector<std::uint8_t> buffer_;
    bool broken_ = false;
};

}  // namespace korvane

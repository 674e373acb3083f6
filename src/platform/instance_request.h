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
// fields take new tags, which readers that do not know them skip. Replies, when a request
// gets one, use the same frames.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace korvane {

// The window messages the requests stand for, and the check pair both sides compare.
inline constexpr std::uint32_t ExitRequestMessage = 1135;         // WM_USER + 111
inline constexpr std::uint32_t ShowRequestMessage = 1137;         // WM_USER + 113
inline constexpr std::uint64_t InstanceCheckWParam = 0x4B4F5256;  // "KORV"
inline constexpr std::int64_t InstanceCheckLParam = 0x414E4531;   // "ANE1"

inline constexpr std::uint8_t FormatVersion = 1;
inline constexpr std::size_t FrameHeaderLength = 9;
inline constexpr std::size_t MaxFieldsLength = 1024;
inline constexpr std::size_t MaxFrameLength = FrameHeaderLength + MaxFieldsLength;
inline constexpr std::size_t MaxActivationTokenLength = 255;

enum class RequestKind : std::uint16_t {
    Exit = 1,
    Show = 2,
};

struct InstanceRequest {
    RequestKind kind = RequestKind::Show;
    std::uint32_t message = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;
    // The starting instance's desktop activation token, so the window may take the focus;
    // empty when there is none. Printable ASCII only.
    std::string activationToken;

    bool operator==(const InstanceRequest&) const = default;
};

InstanceRequest MakeExitRequest();
InstanceRequest MakeShowRequest(std::string activationToken);

// The receiving side acts only on a request whose message number is its kind's and whose
// wParam and lParam are the check pair.
bool IsGenuine(const InstanceRequest& request);

// A token that would not survive decoding is left out.
std::vector<std::uint8_t> EncodeRequest(const InstanceRequest& request);

// Splits the bytes of one connection into requests. The stream is untrusted: a bad header
// ends it, a well-formed frame with an unknown kind or bad fields is skipped.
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

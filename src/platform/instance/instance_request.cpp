/*
 * Builds and parses the frames of the instance socket. A frame starts with a magic and the format
 * version, then a 2-byte kind and a 2-byte fields length, then fields made of a tag, a 2-byte
 * length and the bytes. Every frame carries the message and the check pair (wParam and lParam),
 * which IsGenuine compares with what the kind expects; Show may add a token, and Command and Reply
 * add their own fields. RequestReader collects received bytes and hands out one decoded frame per
 * Next. It skips frames that fail to decode and stops for good at bytes that are not a frame.
 */
#include "platform/instance/instance_request.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "platform/instance/instance_fields.h"

namespace korvane {

namespace {

using namespace instance_fields;

// The magic followed by the format version: the first bytes of every frame.
constexpr std::array<std::uint8_t, 5> FramePrefix = {'K', 'V', 'N', 'I', FormatVersion};
// The kind and the fields length follow the 5-byte prefix directly, each 2 bytes little-endian.
constexpr std::size_t KindOffset = 5;
constexpr std::size_t FieldsLengthOffset = 7;
// One tag byte followed by a 2-byte length.
constexpr std::size_t FieldHeaderLength = 3;

// 1 up to MaxActivationTokenLength characters from '!' to '~', so spaces, control bytes and
// non-ASCII bytes are refused.
bool IsValidToken(std::string_view token) {
    return !token.empty() && token.size() <= MaxActivationTokenLength &&
           std::all_of(token.begin(), token.end(), [](char c) { return c > ' ' && c < 0x7F; });
}

// Only Exit to Reply are known; any other kind decodes to nothing, and the frame is ignored.
bool IsKnownKind(std::uint16_t kind) {
    return kind >= static_cast<std::uint16_t>(RequestKind::Exit) &&
           kind <= static_cast<std::uint16_t>(RequestKind::Reply);
}

std::uint32_t MessageOf(RequestKind kind) {
    switch (kind) {
        case RequestKind::Exit:
            return ExitRequestMessage;
        case RequestKind::Show:
            return ShowRequestMessage;
        case RequestKind::Command:
            return CommandRequestMessage;
        case RequestKind::Reply:
            return CommandReplyMessage;
    }
    // Reached only for a value outside the enumerators, whose message no frame can match.
    return 0;
}

// Whether a frame of `kind` reads the field `tag`; it skips the others, as fields of a
// newer sender.
bool BelongsTo(std::uint8_t tag, RequestKind kind) {
    // The message, the check pair and the token belong to every kind, so a Command frame with a
    // token is still read. Tag 0 and tags above TagError belong to none.
    if (tag >= TagMessage && tag <= TagActivationToken) return true;
    if (tag >= TagVerb && tag <= TagSettingsFolder) return kind == RequestKind::Command;
    if (tag >= TagOutcome && tag <= TagError) return kind == RequestKind::Reply;
    return false;
}

// Reads a field of the frame's own kind; false for a malformed value.
bool ReadKindField(std::uint8_t tag, std::span<const std::uint8_t> value,
                   InstanceRequest& request) {
    // The token is read for any kind, and the frame is kept only when the token is valid.
    if (tag == TagActivationToken) {
        request.activationToken.assign(value.begin(), value.end());
        return IsValidToken(request.activationToken);
    }
    if (request.kind == RequestKind::Command) return ReadCommandField(tag, value, request.command);
    // Only a Reply reaches this line, because for Exit and Show BelongsTo passes no tag above the
    // token.
    return ReadReplyField(tag, value, request.reply);
}

// What a frame of its kind must hold besides the check pair.
bool IsComplete(const InstanceRequest& request, unsigned seen) {
    if (request.kind == RequestKind::Command) {
        // The seen bit is needed because a CommandRequest with no verb field still holds Status by
        // default and could pass IsWellFormed.
        return (seen & (1u << TagVerb)) != 0 && IsWellFormed(request.command);
    }
    // The outcome must be present, or the default Refused would be taken for an answer.
    if (request.kind == RequestKind::Reply) return (seen & (1u << TagOutcome)) != 0;
    // Exit and Show need nothing more, so a Show frame without a token is complete.
    return true;
}

InstanceRequest GenuineRequest(RequestKind kind) {
    InstanceRequest request;
    request.kind = kind;
    request.message = MessageOf(kind);
    request.wParam = InstanceCheckWParam;
    request.lParam = InstanceCheckLParam;
    return request;
}

std::optional<InstanceRequest> DecodeFields(std::uint16_t kind,
                                            std::span<const std::uint8_t> fields) {
    if (!IsKnownKind(kind)) return std::nullopt;
    InstanceRequest request;
    request.kind = static_cast<RequestKind>(kind);
    // Bit n is set once tag n has been read; every known tag is at most 11, so the bits fit.
    unsigned seen = 0;
    std::size_t at = 0;
    while (at < fields.size()) {
        // The bytes 08 05 00 give tag 8 with length 5 and need 5 more bytes; if fewer remain, the
        // frame is rejected.
        if (fields.size() - at < FieldHeaderLength) return std::nullopt;
        const std::uint8_t tag = fields[at];
        const std::size_t length = ReadLittleEndian(fields.subspan(at + 1, 2));
        at += FieldHeaderLength;
        if (length > fields.size() - at) return std::nullopt;
        const auto value = fields.subspan(at, length);
        at += length;
        const bool known = BelongsTo(tag, request.kind);
        // Unknown tags use no bit, so they may repeat and are skipped unread.
        const unsigned bit = known ? 1u << tag : 0u;
        if ((seen & bit) != 0) return std::nullopt;  // a known field given twice
        seen |= bit;
        switch (tag) {
            case TagMessage:
                // Widths are fixed: 4 bytes for the message and 8 for each half of the check pair.
                if (length != 4) return std::nullopt;
                request.message = static_cast<std::uint32_t>(ReadLittleEndian(value));
                break;
            case TagWParam:
                if (length != 8) return std::nullopt;
                request.wParam = ReadLittleEndian(value);
                break;
            case TagLParam:
                if (length != 8) return std::nullopt;
                request.lParam = static_cast<std::int64_t>(ReadLittleEndian(value));
                break;
            default:
                // A malformed value in a known field rejects the whole frame.
                if (known && !ReadKindField(tag, value, request)) return std::nullopt;
                break;
        }
    }
    // All three check fields must be present, whatever the kind.
    constexpr unsigned required = (1u << TagMessage) | (1u << TagWParam) | (1u << TagLParam);
    if ((seen & required) != required || !IsComplete(request, seen)) return std::nullopt;
    return request;
}

}  // namespace

InstanceRequest MakeExitRequest() {
    return GenuineRequest(RequestKind::Exit);
}

InstanceRequest MakeShowRequest(std::string activationToken) {
    InstanceRequest request = GenuineRequest(RequestKind::Show);
    // The token is stored as given; EncodeRequest leaves out a token that fails IsValidToken.
    request.activationToken = std::move(activationToken);
    return request;
}

InstanceRequest MakeCommandRequest(CommandRequest command) {
    InstanceRequest request = GenuineRequest(RequestKind::Command);
    request.command = std::move(command);
    return request;
}

InstanceRequest MakeReply(CommandReply reply) {
    InstanceRequest request = GenuineRequest(RequestKind::Reply);
    request.reply = std::move(reply);
    return request;
}

bool IsGenuine(const InstanceRequest& request) {
    // A frame counts only when its message matches its kind and both check values are the expected
    // ones.
    return request.message == MessageOf(request.kind) && request.wParam == InstanceCheckWParam &&
           request.lParam == InstanceCheckLParam;
}

std::vector<std::uint8_t> EncodeRequest(const InstanceRequest& request) {
    std::vector<std::uint8_t> fields;
    AppendNumberField(fields, TagMessage, request.message, 4);
    AppendNumberField(fields, TagWParam, request.wParam, 8);
    AppendNumberField(fields, TagLParam, static_cast<std::uint64_t>(request.lParam), 8);
    // An empty or malformed token is left out instead of sent, so it never makes the receiver drop
    // the frame.
    if (IsValidToken(request.activationToken)) {
        const auto* token = reinterpret_cast<const std::uint8_t*>(request.activationToken.data());
        AppendField(fields, TagActivationToken, {token, request.activationToken.size()});
    }
    if (request.kind == RequestKind::Command) AppendCommandFields(fields, request.command);
    if (request.kind == RequestKind::Reply) AppendReplyFields(fields, request.reply);
    std::vector<std::uint8_t> frame(FramePrefix.begin(), FramePrefix.end());
    AppendLittleEndian(frame, static_cast<std::uint16_t>(request.kind), 2);
    // For an exit frame, the three check fields take 7 + 11 + 11 = 29 bytes.
    AppendLittleEndian(frame, fields.size(), 2);
    frame.insert(frame.end(), fields.begin(), fields.end());
    return frame;
}

void RequestReader::Append(std::span<const std::uint8_t> bytes) {
    // After a break every byte is dropped, and the stream is not read further.
    if (!broken_) buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
}

RequestReader::Result RequestReader::Next(InstanceRequest& request) {
    if (broken_) return Result::Broken;
    // The prefix is checked as soon as its first bytes arrive, so garbage ends the stream at
    // once; a length over the limit ends it before the body is waited for.
    const std::size_t prefixLength = std::min(buffer_.size(), FramePrefix.size());
    // Only the bytes received so far are compared, so a buffer that matches the first two prefix
    // bytes still counts as framed, while a wrong second byte breaks the stream at once.
    bool framed =
        std::equal(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(prefixLength),
                   FramePrefix.begin());
    std::size_t fieldsLength = 0;
    if (framed && buffer_.size() >= FrameHeaderLength) {
        fieldsLength = ReadLittleEndian({buffer_.data() + FieldsLengthOffset, 2});
        // A length over MaxFieldsLength breaks the stream before the body arrives.
        framed = fieldsLength <= MaxFieldsLength;
    }
    if (!framed) {
        broken_ = true;
        buffer_.clear();
        return Result::Broken;
    }
    // NeedMore leaves the buffer as it is until the next Append.
    if (buffer_.size() < FrameHeaderLength + fieldsLength) return Result::NeedMore;
    const auto kind =
        static_cast<std::uint16_t>(ReadLittleEndian({buffer_.data() + KindOffset, 2}));
    auto decoded = DecodeFields(kind, {buffer_.data() + FrameHeaderLength, fieldsLength});
    // The frame is removed whether or not it decoded, so an undecodable frame costs only itself:
    // it is Ignored, and the next call reads the frame after it.
    buffer_.erase(buffer_.begin(),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(FrameHeaderLength + fieldsLength));
    if (!decoded) return Result::Ignored;
    request = std::move(*decoded);
    return Result::Request;
}

}  // namespace korvane

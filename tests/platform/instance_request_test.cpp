// The instance request format read from untrusted bytes: frames in any pieces, streams that
// cannot be framed, frames that are refused, and the check pair.

#include "platform/instance/instance_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "instance_frames.h"

namespace korvane {
namespace {

using namespace test;

// ShowFields holds the message and check pair of a genuine show request as three fields, each a
// tag byte, two length bytes (low byte first) and the value. The cases below drop, shorten, repeat
// or extend it.
const Bytes Message1137 = Field(1, LittleEndian(ShowRequestMessage, 4));
const Bytes CheckW = Field(2, LittleEndian(InstanceCheckWParam, 8));
const Bytes CheckL = Field(3, LittleEndian(InstanceCheckLParam, 8));
const Bytes ShowFields = Concat({Message1137, CheckW, CheckL});

// Sums up one run of the reader. Broken is set only on a Broken result, after which nothing more
// is read.
struct Outcome {
    std::vector<InstanceRequest> requests;
    int ignored = 0;
    bool broken = false;
};

// Feeds `bytes` to a reader in pieces of `step` bytes, taking every result after each piece.
Outcome ReadAll(const Bytes& bytes, std::size_t step) {
    RequestReader reader;
    Outcome outcome;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        const std::size_t length = std::min(step, bytes.size() - at);
        reader.Append({bytes.data() + at, length});
        InstanceRequest request;
        // One piece can complete several frames or none, so Next is called until it asks for more
        // bytes. The request object is reused, and only a Request result copies it out.
        for (;;) {
            const auto result = reader.Next(request);
            if (result == RequestReader::Result::NeedMore) break;
            // A broken stream ends the run at once, keeping the requests already taken.
            if (result == RequestReader::Result::Broken) {
                outcome.broken = true;
                return outcome;
            }
            if (result == RequestReader::Result::Ignored) ++outcome.ignored;
            if (result == RequestReader::Result::Request) outcome.requests.push_back(request);
        }
    }
    return outcome;
}

TEST(InstanceRequest, FramesAreReadWhateverPiecesTheyArriveIn) {
    const std::vector<InstanceRequest> sent = {
        MakeExitRequest(),
        MakeShowRequest("kwin-7731_TIME42"),
        MakeShowRequest(""),
        {RequestKind::Show, 0xFFFFFFFF, 0xFFFFFFFFFFFFFFFF, -1, {}}};
    Bytes stream;
    for (const auto& request : sent) stream = Concat({stream, EncodeRequest(request)});
    // Steps of 1, 2 and 7 cut frames inside headers and inside fields. The last step feeds the
    // whole stream in one piece.
    for (const std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{7}, stream.size()}) {
        const Outcome outcome = ReadAll(stream, step);
        EXPECT_FALSE(outcome.broken) << step;
        EXPECT_EQ(outcome.ignored, 0) << step;
        EXPECT_EQ(outcome.requests, sent) << step;
    }
}

TEST(InstanceRequest, WireLayoutOfTheExitRequest) {
    // Other programs (a later command line client) speak this format: it must not drift.
    const Bytes expected = {
        'K', 'V', 'N', 'I',  1,    1,    0,    29,   0,                 // header
        1,   4,   0,   0x6F, 0x04, 0x00, 0x00,                          // message 1135
        2,   8,   0,   0x56, 0x52, 0x4F, 0x4B, 0x00, 0x00, 0x00, 0x00,  // wParam
        3,   8,   0,   0x31, 0x45, 0x4E, 0x41, 0x00, 0x00, 0x00, 0x00,  // lParam
    };
    // The 29 in the header is the fields' total: 7 for the message field (3 header bytes plus 4)
    // and 11 for each 8-byte check field.
    EXPECT_EQ(EncodeRequest(MakeExitRequest()), expected);
}

TEST(InstanceRequest, StreamsThatCannotBeFramedEndAtOnce) {
    // Byte 4 holds the version, so this is a well-formed show frame that differs only in its
    // version.
    Bytes otherVersion = Frame(2, ShowFields);
    otherVersion[4] = 2;
    const struct {
        const char* name;
        Bytes bytes;
    } cases[] = {
        {"text", TextBytes("show\n")},
        {"first byte wrong", TextBytes("X")},
        {"other version", otherVersion},
        // The length alone ends the stream: the body is never waited for.
        {"fields over the limit", Frame(2, {}, MaxFieldsLength + 1)},
        {"largest length", Frame(2, {}, 0xFFFF)},
    };
    for (const auto& c : cases) {
        // A genuine frame after the bad bytes is never read.
        const Outcome outcome = ReadAll(Concat({c.bytes, EncodeRequest(MakeExitRequest())}), 1);
        EXPECT_TRUE(outcome.broken) << c.name;
        EXPECT_TRUE(outcome.requests.empty()) << c.name;
    }
}

TEST(InstanceRequest, RefusedFramesAreSkippedAndTheStreamGoesOn) {
    const Bytes badToken = Concat({ShowFields, Field(4, TextBytes("tok en"))});
    const struct {
        const char* name;
        Bytes frame;
    } cases[] = {
        {"unknown kind", Frame(3, ShowFields)},
        {"kind zero", Frame(0, ShowFields)},
        {"no fields", Frame(2, {})},
        {"no message", Frame(2, Concat({CheckW, CheckL}))},
        {"no wParam", Frame(2, Concat({Message1137, CheckL}))},
        {"no lParam", Frame(2, Concat({Message1137, CheckW}))},
        {"short message", Frame(2, Concat({Field(1, {0x71, 0x04}), CheckW, CheckL}))},
        {"short wParam", Frame(2, Concat({Message1137, Field(2, LittleEndian(1, 4)), CheckL}))},
        {"message twice", Frame(2, Concat({ShowFields, Message1137}))},
        {"field past the frame", Frame(2, Concat({ShowFields, Bytes{9, 5, 0, 1}}))},
        {"field header cut", Frame(2, Concat({ShowFields, Bytes{9, 5}}))},
        {"token with a space", Frame(2, badToken)},
        {"token with a control", Frame(2, Concat({ShowFields, Field(4, TextBytes("a\nb"))}))},
        {"token not ASCII", Frame(2, Concat({ShowFields, Field(4, {0xC3, 0xA9})}))},
        {"empty token", Frame(2, Concat({ShowFields, Field(4, {})}))},
        {"token too long", Frame(2, Concat({ShowFields, Field(4, Bytes(256, 'a'))}))},
    };
    // Each refused frame yields exactly one Ignored, and the reader stays in step, so the valid
    // show frame after it is still returned. A step of 3 also splits frames inside headers. Field
    // lengths come from field headers: {9, 5, 0, 1} claims five value bytes but has one, and {9,
    // 5} stops inside the three-byte header.
    for (const auto& c : cases) {
        const Outcome outcome = ReadAll(Concat({c.frame, EncodeRequest(MakeShowRequest("t"))}), 3);
        EXPECT_FALSE(outcome.broken) << c.name;
        EXPECT_EQ(outcome.ignored, 1) << c.name;
        // These frames are refused for their form alone. A token with a space, a control byte or a
        // non-ASCII byte refuses the whole frame, as do an empty token and one of 256 bytes; the
        // token is never cut.
        EXPECT_EQ(outcome.requests, std::vector{MakeShowRequest("t")}) << c.name;
    }
}

TEST(InstanceRequest, FieldsOfNewerSendersAreSkipped) {
    // Unknown tags, even repeated, up to the largest frame the limit allows.
    const Bytes extra = Concat({Field(9, {1, 2, 3}), Field(9, {}), Field(200, {7})});
    Bytes fields = Concat({Field(5, {}), ShowFields, extra});
    // The final 3 is the padding field's own tag and length bytes, so the fields fill
    // MaxFieldsLength exactly, the largest body a frame may declare.
    const std::size_t padding = MaxFieldsLength - fields.size() - 3;
    fields = Concat({fields, Field(77, Bytes(padding, 0xEE))});
    ASSERT_EQ(fields.size(), MaxFieldsLength);
    // A step of 100 delivers this large frame over many appends before it is complete.
    const Outcome outcome = ReadAll(Frame(2, fields), 100);
    EXPECT_FALSE(outcome.broken);
    // With no token field, the request carries an empty token. Repeated unknown tags are skipped,
    // unlike a repeated message field, which refuses the frame.
    EXPECT_EQ(outcome.requests, std::vector{MakeShowRequest("")});
}

TEST(InstanceRequest, TokenThatCouldNotBeReadIsLeftOutWhenSending) {
    for (const std::string& token :
         {std::string("a b"), std::string(256, 'x'), std::string("\x7F")}) {
        // Encoding leaves out a token that the reader would refuse. The frame is therefore still
        // taken, as a show request with an empty token, rather than being ignored.
        const Outcome outcome = ReadAll(EncodeRequest(MakeShowRequest(token)), 64);
        EXPECT_EQ(outcome.requests, std::vector{MakeShowRequest("")}) << token;
    }
    // A token of exactly MaxActivationTokenLength bytes survives the round trip, so the limit
    // itself is allowed.
    const std::string longest(MaxActivationTokenLength, '~');
    EXPECT_EQ(ReadAll(EncodeRequest(MakeShowRequest(longest)), 64).requests,
              std::vector{MakeShowRequest(longest)});
}

TEST(InstanceRequest, OnlyTheExactCheckPairAndMessageAreGenuine) {
    // Copies the request and applies one change, so each case differs from a genuine request in
    // one way only.
    const auto with = [](InstanceRequest request, auto change) {
        change(request);
        return request;
    };
    const struct {
        const char* name;
        InstanceRequest request;
        bool genuine;
    } cases[] = {
        {"exit", MakeExitRequest(), true},
        {"show", MakeShowRequest("x"), true},
        {"show with the exit message",
         with(MakeShowRequest(""), [](auto& r) { r.message = ExitRequestMessage; }), false},
        {"exit with the show message",
         with(MakeExitRequest(), [](auto& r) { r.message = ShowRequestMessage; }), false},
        {"wParam one more", with(MakeShowRequest(""), [](auto& r) { ++r.wParam; }), false},
        {"wParam one less", with(MakeExitRequest(), [](auto& r) { --r.wParam; }), false},
        {"lParam one more", with(MakeExitRequest(), [](auto& r) { ++r.lParam; }), false},
        {"lParam one less", with(MakeShowRequest(""), [](auto& r) { --r.lParam; }), false},
        {"pair swapped",
         with(MakeShowRequest(""),
              [](auto& r) {
                  r.wParam = static_cast<std::uint64_t>(InstanceCheckLParam);
                  r.lParam = static_cast<std::int64_t>(InstanceCheckWParam);
              }),
         false},
    };
    // A request is genuine only when its message matches its kind and both check values are exact.
    // The cases move each check value by one, swap the pair between wParam and lParam, or give a
    // kind the other kind's message.
    for (const auto& c : cases) EXPECT_EQ(IsGenuine(c.request), c.genuine) << c.name;
}

}  // namespace
}  // namespace korvane

// The command requests of korvanectl and their replies on the instance socket: what each
// verb must carry, the limits, and frames that are refused without ending the stream.

#include "platform/instance/instance_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "instance_frames.h"
#include "platform/instance/instance_request.h"

namespace korvane {
namespace {

using namespace test;

// The check pair a command must carry. Field 1 holds the message number in 4 little-endian bytes,
// and fields 2 and 3 hold the two check values in 8 bytes each.
const Bytes CommandCheck = Concat({Field(1, LittleEndian(CommandRequestMessage, 4)),
                                   Field(2, LittleEndian(InstanceCheckWParam, 8)),
                                   Field(3, LittleEndian(InstanceCheckLParam, 8))});
// The same pair for replies, under the reply message number.
const Bytes ReplyCheck = Concat({Field(1, LittleEndian(CommandReplyMessage, 4)),
                                 Field(2, LittleEndian(InstanceCheckWParam, 8)),
                                 Field(3, LittleEndian(InstanceCheckLParam, 8))});
// Field 8 carries the settings folder as text.
const Bytes Folder = Field(8, TextBytes("/home/user/.config/korvane"));

// Builds a command on the same folder as Folder; profile and image default to absent.
CommandRequest Command(CommandVerb verb, std::optional<int> profile = {}, Bytes image = {}) {
    return {verb, profile, std::move(image), "/home/user/.config/korvane"};
}

// Every request decoded from `bytes` fed in pieces of `step`, and how many frames were
// refused; the stream must never break.
std::pair<std::vector<InstanceRequest>, int> ReadAll(const Bytes& bytes, std::size_t step) {
    RequestReader reader;
    std::vector<InstanceRequest> requests;
    int ignored = 0;
    // The bytes arrive in pieces of `step`, the last one shorter. For example, 30 bytes at step 13
    // arrive as 13, 13 and 4. After each piece, every frame now complete is drained until the
    // reader reports NeedMore.
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        reader.Append({bytes.data() + at, std::min(step, bytes.size() - at)});
        InstanceRequest request;
        for (auto result = reader.Next(request); result != RequestReader::Result::NeedMore;
             result = reader.Next(request)) {
            // A Broken result fails the test and ends reading there.
            EXPECT_NE(result, RequestReader::Result::Broken);
            if (result == RequestReader::Result::Broken) return {requests, ignored};
            if (result == RequestReader::Result::Ignored) ++ignored;
            if (result == RequestReader::Result::Request) requests.push_back(request);
        }
    }
    return {requests, ignored};
}

TEST(InstanceCommand, EveryVerbAndReplySurvivesTheWire) {
    // A nonempty image for the Import request.
    const Bytes image(1811, 0x5A);
    const std::vector<InstanceRequest> sent = {
        MakeCommandRequest(Command(CommandVerb::Apply)),
        MakeCommandRequest(Command(CommandVerb::Apply, 4)),
        MakeCommandRequest(Command(CommandVerb::Import, 0, image)),
        MakeCommandRequest(Command(CommandVerb::Reset, 2)),
        MakeCommandRequest(Command(CommandVerb::Status)),
        MakeReply({ReplyOutcome::Done, "Applied Profile5\n", ""}),
        MakeReply({ReplyOutcome::NoReceiver, "Receiver: not found\n", "no receiver\n"}),
        MakeReply({ReplyOutcome::OtherFolder, "", ""}),
        // The largest request there is: the longest folder and image.
        MakeCommandRequest({CommandVerb::Import, 3, Bytes(MaxProfileImageLength, 1),
                            "/" + std::string(MaxSettingsFolderLength - 1, 'f')}),
    };
    Bytes stream;
    for (const auto& request : sent) {
        // Every frame built by the Make functions must pass IsGenuine before it is encoded.
        EXPECT_TRUE(IsGenuine(request));
        stream = Concat({stream, EncodeRequest(request)});
    }
    // Step 1 splits every field, step 13 splits fields at uneven points, and the full size reads
    // everything at once. Each must give back exactly the sent list with no ignored frame.
    for (const std::size_t step : {std::size_t{1}, std::size_t{13}, stream.size()}) {
        const auto [requests, ignored] = ReadAll(stream, step);
        EXPECT_EQ(ignored, 0) << step;
        EXPECT_EQ(requests, sent) << step;
    }
}

TEST(InstanceCommand, RequestsAVerbCannotUseAreRefused) {
    // As built here, field 5 holds the verb in one byte, 1 to 4. Field 6 holds the profile and
    // field 7 the image.
    const Bytes verbApply = Field(5, {1});
    const Bytes verbImport = Field(5, {2});
    const Bytes verbReset = Field(5, {3});
    const Bytes verbStatus = Field(5, {4});
    const Bytes profile2 = Field(6, {1});
    const Bytes image = Field(7, Bytes(1811, 0));
    // Each case breaks one rule. Kind 3 frames test commands and kind 4 frames test replies, and
    // Frame gives each its true length.
    const struct {
        const char* name;
        Bytes frame;
    } cases[] = {
        {"no verb", Frame(3, Concat({CommandCheck, Folder}))},
        {"verb zero", Frame(3, Concat({CommandCheck, Field(5, {0}), Folder}))},
        {"unknown verb", Frame(3, Concat({CommandCheck, Field(5, {5}), Folder}))},
        {"verb of two bytes", Frame(3, Concat({CommandCheck, Field(5, {1, 0}), Folder}))},
        {"profile 6", Frame(3, Concat({CommandCheck, verbReset, Field(6, {5}), Folder}))},
        {"profile of two bytes",
         Frame(3, Concat({CommandCheck, verbReset, Field(6, {1, 0}), Folder}))},
        {"no folder", Frame(3, Concat({CommandCheck, verbStatus}))},
        {"relative folder",
         Frame(3, Concat({CommandCheck, verbStatus, Field(8, TextBytes("a/b"))}))},
        {"folder with a NUL", Frame(3, Concat({CommandCheck, verbStatus,
                                               Field(8, TextBytes(std::string("/a\0b", 4)))}))},
        {"folder too long",
         Frame(3, Concat({CommandCheck, verbStatus,
                          Field(8, TextBytes("/" + std::string(MaxSettingsFolderLength, 'f')))}))},
        {"apply with an image", Frame(3, Concat({CommandCheck, verbApply, image, Folder}))},
        {"import without an image", Frame(3, Concat({CommandCheck, verbImport, profile2, Folder}))},
        {"import without a profile", Frame(3, Concat({CommandCheck, verbImport, image, Folder}))},
        {"import with an empty image",
         Frame(3, Concat({CommandCheck, verbImport, profile2, Field(7, {}), Folder}))},
        {"image too long",
         Frame(3, Concat({CommandCheck, verbImport, profile2,
                          Field(7, Bytes(MaxProfileImageLength + 1, 0)), Folder}))},
        {"reset without a profile", Frame(3, Concat({CommandCheck, verbReset, Folder}))},
        {"status with a profile", Frame(3, Concat({CommandCheck, verbStatus, profile2, Folder}))},
        {"verb twice", Frame(3, Concat({CommandCheck, verbStatus, verbStatus, Folder}))},
        {"command without the check pair", Frame(3, Concat({verbStatus, Folder}))},
        {"reply without an outcome", Frame(4, Concat({ReplyCheck, Field(10, TextBytes("ok"))}))},
        {"outcome 5", Frame(4, Concat({ReplyCheck, Field(9, {5})}))},
        {"output with a NUL", Frame(4, Concat({ReplyCheck, Field(9, {0}),
                                               Field(10, TextBytes(std::string("a\0", 2)))}))},
        {"empty error", Frame(4, Concat({ReplyCheck, Field(9, {1}), Field(11, {})}))},
        {"error too long", Frame(4, Concat({ReplyCheck, Field(9, {1}),
                                            Field(11, Bytes(MaxReplyTextLength + 1, 'e'))}))},
    };
    // A valid Status command follows each bad frame, to show the stream goes on.
    const InstanceRequest after = MakeCommandRequest(Command(CommandVerb::Status));
    for (const auto& c : cases) {
        // Step 5 splits both frames across pieces. Exactly one frame must be ignored, and the
        // command after it must still be decoded.
        const auto [requests, ignored] = ReadAll(Concat({c.frame, EncodeRequest(after)}), 5);
        EXPECT_EQ(ignored, 1) << c.name;
        EXPECT_EQ(requests, std::vector{after}) << c.name;
    }
}

TEST(InstanceCommand, FieldsOfACommandDoNothingInAnotherKind) {
    // A show request that also carries a verb and a folder is still just a show request.
    const Bytes show = Concat({Field(1, LittleEndian(ShowRequestMessage, 4)),
                               Field(2, LittleEndian(InstanceCheckWParam, 8)),
                               Field(3, LittleEndian(InstanceCheckLParam, 8)), Field(5, {1}),
                               Folder, Field(9, {0})});
    // A kind 2 frame under the show message number. Its verb, folder and outcome fields change
    // nothing: it decodes as a show request with empty text and is not ignored.
    const auto [requests, ignored] = ReadAll(Frame(2, show), 7);
    EXPECT_EQ(ignored, 0);
    EXPECT_EQ(requests, std::vector{MakeShowRequest("")});
}

TEST(InstanceCommand, CommandsAndRepliesNeedTheirOwnMessageNumber) {
    InstanceRequest command = MakeCommandRequest(Command(CommandVerb::Status));
    InstanceRequest reply = MakeReply({});
    // IsGenuine ties the message number to the kind. Once changed, a command under the show number
    // and a reply under the command number both fail.
    EXPECT_TRUE(IsGenuine(command));
    EXPECT_TRUE(IsGenuine(reply));
    command.message = ShowRequestMessage;
    reply.message = CommandRequestMessage;
    EXPECT_FALSE(IsGenuine(command));
    EXPECT_FALSE(IsGenuine(reply));
}

TEST(InstanceCommand, LongReplyTextsAreCutNotRefused) {
    const std::string longText(MaxReplyTextLength + 100, 'x');
    const auto [requests, ignored] =
        ReadAll(EncodeRequest(MakeReply({ReplyOutcome::Done, longText, longText})), 512);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].reply.output, longText.substr(0, MaxReplyTextLength));
    EXPECT_EQ(requests[0].reply.error, longText.substr(0, MaxReplyTextLength));
}

}  // namespace
}  // namespace korvane

// Which notices the tray shows besides the battery's.

#include "desktop/program_notices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "configuration/byte_image.h"
#include "ui/extra_texts.h"

namespace korvane {
namespace {

using Texts = std::vector<std::string>;

// Looks up the English extra text and converts it to UTF-8, so every expectation compares against
// the same string the notices report through the rig's callback.
std::string Text(ExtraText text) {
    return Utf16ToUtf8(ExtraLocalText(Language::English, text));
}

// Each case builds its own rig, so texts shown in one case never carry into the next; the notices
// take both file-notice sources and push every text they tell into shown.
struct NoticesRig {
    FileNotices configuration;
    FileNotices macros;
    Texts shown;
    ProgramNotices notices{Language::English,
                           {&configuration, &macros},
                           [this](const std::string& text) { shown.push_back(text); }};
};

TEST(ProgramNotices, AReceiverThatCannotBeUsedIsTold) {
    // Only InUse and NoPermission produce a text; Connected and NoReceiver leave shown empty.
    const std::pair<ConnectionState, Texts> cases[] = {
        {ConnectionState::Connected, {}},
        {ConnectionState::NoReceiver, {}},
        {ConnectionState::InUse, {Text(ExtraText::ReceiverInUse)}},
        {ConnectionState::NoPermission, {Text(ExtraText::ReceiverNoPermission)}},
    };
    for (const auto& [state, expected] : cases) {
        NoticesRig rig;
        rig.notices.OnConnectionState(state);
        EXPECT_EQ(rig.shown, expected) << static_cast<int>(state);
    }
}

// The window reports the applies it asks for; a failed follow-up and the files an apply could
// not write are told here, whoever applied.
TEST(ProgramNotices, SendsTellAFailedFollowUpAndTheFilesAnApplyCouldNotWrite) {
    // A failed save with one error; the text for its first error is what an Apply is expected to
    // tell.
    const SaveResult failed = SaveResult::Failed("/p/config/Default2.pro", "Permission denied");
    const std::string writeFailure =
        Utf16ToUtf8(LocalWriteFailureText(Language::English, failed.errors().front()));
    struct Case {
        SendKind kind;
        ApplyResult result;
        Texts expected;
    };
    // An Apply tells the write failure whether or not it was acknowledged, a FollowUp tells its
    // own text only when not acknowledged, and a Switch tells nothing here even when not
    // acknowledged.
    const Case cases[] = {
        {SendKind::Apply, ApplyResult::Acknowledged, {writeFailure}},
        {SendKind::Apply, ApplyResult::NotAcknowledged, {writeFailure}},
        {SendKind::FollowUp, ApplyResult::Acknowledged, {}},
        {SendKind::FollowUp,
         ApplyResult::NotAcknowledged,
         {Text(ExtraText::FollowUpNotAcknowledged)}},
        {SendKind::Switch, ApplyResult::NotAcknowledged, {}},
    };
    for (const Case& c : cases) {
        NoticesRig rig;
        rig.notices.OnSendFinished(c.kind, c.result, failed);
        EXPECT_EQ(rig.shown, c.expected)
            << static_cast<int>(c.kind) << " " << static_cast<int>(c.result);
    }
}

TEST(ProgramNotices, FileNoticesAreToldOnceEachAfterEverySend) {
    NoticesRig rig;
    const FileNotice unreadable{FileNoticeKind::WriteFailed, "/p/config/macro.kmq", "No space"};
    rig.macros.add(unreadable);
    rig.notices.OnSendFinished(SendKind::Switch, ApplyResult::Acknowledged, {});
    rig.notices.OnSendFinished(SendKind::Switch, ApplyResult::Acknowledged, {});
    // The notice is added once and two sends finish before TellFileNotices runs, yet shown holds
    // it once: a notice already told is not told again.
    rig.notices.TellFileNotices();
    EXPECT_EQ(rig.shown, (Texts{Utf16ToUtf8(LocalFileNoticeText(Language::English, unreadable))}));
}

}  // namespace
}  // namespace korvane

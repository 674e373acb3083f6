/*
 * Turns link events into localized tray texts. Each handler picks the cases worth telling,
 * converts the local UTF-16 text to UTF-8 and passes it to the show callback. Every finished send,
 * whatever its kind, also tells the file notices, so a save or read problem shows up after the
 * send that caused it.
 */
#include "desktop/program_notices.h"

#include <utility>

#include "configuration/byte_image.h"
#include "ui/extra_texts.h"

namespace korvane {

ProgramNotices::ProgramNotices(Language language, std::vector<FileNotices*> files, Show show)
    : language_(language), files_(std::move(files)), show_(std::move(show)) {}

void ProgramNotices::OnConnectionState(ConnectionState state) {
    if (state == ConnectionState::InUse) {
        show_(Utf16ToUtf8(ExtraLocalText(language_, ExtraText::ReceiverInUse)));
    }
    if (state == ConnectionState::NoPermission) {
        show_(Utf16ToUtf8(ExtraLocalText(language_, ExtraText::ReceiverNoPermission)));
    }
}

void ProgramNotices::OnSendFinished(SendKind kind, ApplyResult result, const SaveResult& lastSave) {
    // Only a follow-up that went unacknowledged is told here; applies and switches are reported
    // elsewhere, whatever their result.
    if (kind == SendKind::FollowUp && result == ApplyResult::NotAcknowledged) {
        show_(Utf16ToUtf8(ExtraLocalText(language_, ExtraText::FollowUpNotAcknowledged)));
    }
    if (kind == SendKind::Apply) {
        // Runs whatever the apply's result: each file the last save could not write gets its own
        // text.
        for (const FileError& error : lastSave.errors()) {
            show_(Utf16ToUtf8(LocalWriteFailureText(language_, error)));
        }
    }
    TellFileNotices();
}

void ProgramNotices::TellFileNotices() {
    for (FileNotices* notices : files_) {
        for (const FileNotice& notice : notices->take()) {
            show_(Utf16ToUtf8(LocalFileNoticeText(language_, notice)));
        }
    }
}

}  // namespace korvane

/*
 * Turns file notices into the English sentences the user reads, and keeps the waiting notices in
 * arrival order with exact duplicates dropped. FileNoticeText reuses WriteFailureText for write
 * failures. The SaveResult overload of add turns each failed path into a WriteFailed notice
 * through the single-notice add, so a file that fails again with the same reason is reported once.
 */
#include "configuration/file_notices.h"

#include <algorithm>
#include <utility>

#include "configuration/printable_text.h"

namespace korvane {

std::string WriteFailureText(const FileError& error) {
    return "cannot write " + QuotedPath(error.path) + ": " + error.reason;
}

std::string FileNoticeText(const FileNotice& notice) {
    const std::string file = QuotedPath(notice.file);
    // Profiles count from 0 in the notice but from 1 for the user: profile 2 prints as Profile3.
    const std::string profile = "Profile" + std::to_string(notice.profile + 1);
    const std::string profileDefaults =
        profile + " uses its defaults, and the file is not written until the profile is changed";
    // Every kind returns inside the switch; the empty string after it is reached only for a value
    // outside the enumerators.
    switch (notice.kind) {
        case FileNoticeKind::WriteFailed:
            return WriteFailureText({notice.file, notice.detail});
        case FileNoticeKind::MacrosUnreadable:
            return "cannot read " + file + ": " + notice.detail +
                   "; the macro list is empty, and the file is not written until the macros "
                   "are saved";
        case FileNoticeKind::MacrosNotKeptAside:
            return file + " is damaged and could not be kept aside (" + notice.detail +
                   "); the macro list is empty, and the file is left as it is";
        case FileNoticeKind::MacrosKeptAside:
            return file + " was damaged: it is kept as " + QuotedPath(notice.kept) +
                   ", and the macro list is empty";
        case FileNoticeKind::ProfileUnreadable:
            return "cannot read " + file + ": " + notice.detail + "; " + profileDefaults;
        case FileNoticeKind::ProfileNotKeptAside:
            return file + " is damaged and could not be kept aside (" + notice.detail + "); " +
                   profileDefaults;
        case FileNoticeKind::ProfileKeptAside:
            return file + " was damaged: it is kept as " + QuotedPath(notice.kept) + ", and " +
                   profile + " is back to its defaults";
        // For this kind detail holds the size limit in MiB rather than a system reason, so the
        // sentence reads as a size.
        case FileNoticeKind::SettingsTooLarge:
            return file + " is larger than " + notice.detail +
                   " MiB: only the settings before that were read, and it is not written";
        case FileNoticeKind::SettingsUnreadable:
            return "cannot read " + file + ": " + notice.detail +
                   "; the defaults stand in for its settings, and it is not written";
        case FileNoticeKind::ColoursUnreadable:
            return "cannot read " + file + ": " + notice.detail +
                   "; the stored colours are empty until one is added";
        case FileNoticeKind::BatteryHistoryUnreadable:
            return "cannot read " + file + ": " + notice.detail +
                   "; the battery history is empty, and the file is left as it is";
        case FileNoticeKind::BatteryHistoryNotKeptAside:
            return file + " is damaged and could not be kept aside (" + notice.detail +
                   "); the battery history is empty, and the file is left as it is";
        case FileNoticeKind::BatteryHistoryKeptAside:
            return file + " was damaged: it is kept as " + QuotedPath(notice.kept) +
                   ", and the battery history starts afresh";
    }
    return {};
}

void FileNotices::add(FileNotice notice) {
    // Duplicates compare every field, so the same file with another reason or kept path counts as
    // a new notice; the search is linear in the waiting notices.
    if (std::find(notices_.begin(), notices_.end(), notice) != notices_.end()) return;
    notices_.push_back(std::move(notice));
}

void FileNotices::add(const SaveResult& result) {
    for (const FileError& error : result.errors()) {
        add({.kind = FileNoticeKind::WriteFailed, .file = error.path, .detail = error.reason});
    }
}

// std::exchange hands back the list and leaves an empty one behind, so a second take right after
// returns nothing.
std::vector<FileNotice> FileNotices::take() {
    return std::exchange(notices_, {});
}

}  // namespace korvane

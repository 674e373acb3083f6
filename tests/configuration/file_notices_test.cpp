/*
 * Checks the English text that FileNoticeText builds for each FileNoticeKind, and how a
 * FileNotices queue collects notices. The first test pairs one notice of every kind with its exact
 * message, and a static_assert ties the size of that table to the number of kinds. The second test
 * adds notices both directly and through SaveResult values. It then takes them all at once to
 * check their order, that duplicates are dropped and that take leaves the queue empty.
 */
#include "configuration/file_notices.h"

#include <gtest/gtest.h>

namespace korvane {
namespace {

using Kind = FileNoticeKind;

// korvanectl prints these words; the file names are quoted and printable.
TEST(FileNotices, EveryKindReadsInEnglish) {
    // The escape byte in the name must come out as the four characters \x1B inside the quotes, so
    // a message never sends a raw control byte to the terminal.
    const std::filesystem::path file = "/cfg/a\x1B.kmq";
    const std::filesystem::path kept = "/cfg/a\x1B.kmq.damaged";
    // Notices are built positionally as kind, file, detail, kept, profile, or with designated
    // fields where only the kept path matters. The profile number is zero-based and printed one
    // higher: 2 reads as Profile3, 4 as Profile5 and 0 as Profile1.
    const struct {
        FileNotice notice;
        const char* text;
    } cases[] = {
        {{Kind::WriteFailed, file, "No space left on device"},
         "cannot write '/cfg/a\\x1B.kmq': No space left on device"},
        {{Kind::MacrosUnreadable, file, "Permission denied"},
         "cannot read '/cfg/a\\x1B.kmq': Permission denied; the macro list is empty, and the file "
         "is not written until the macros are saved"},
        {{Kind::MacrosNotKeptAside, file, "Read-only file system"},
         "'/cfg/a\\x1B.kmq' is damaged and could not be kept aside (Read-only file system); the "
         "macro list is empty, and the file is left as it is"},
        {{.kind = Kind::MacrosKeptAside, .file = file, .kept = kept},
         "'/cfg/a\\x1B.kmq' was damaged: it is kept as '/cfg/a\\x1B.kmq.damaged', and the macro "
         "list is empty"},
        {{Kind::ProfileUnreadable, file, "Permission denied", {}, 2},
         "cannot read '/cfg/a\\x1B.kmq': Permission denied; Profile3 uses its defaults, and the "
         "file is not written until the profile is changed"},
        {{Kind::ProfileNotKeptAside, file, "Read-only file system", {}, 4},
         "'/cfg/a\\x1B.kmq' is damaged and could not be kept aside (Read-only file system); "
         "Profile5 uses its defaults, and the file is not written until the profile is changed"},
        {{.kind = Kind::ProfileKeptAside, .file = file, .kept = kept, .profile = 0},
         "'/cfg/a\\x1B.kmq' was damaged: it is kept as '/cfg/a\\x1B.kmq.damaged', and Profile1 is "
         "back to its defaults"},
        {{Kind::SettingsTooLarge, file, "4"},
         "'/cfg/a\\x1B.kmq' is larger than 4 MiB: only the settings before that were read, and it "
         "is not written"},
        {{Kind::SettingsUnreadable, file, "Permission denied"},
         "cannot read '/cfg/a\\x1B.kmq': Permission denied; the defaults stand in for its "
         "settings, and it is not written"},
        {{Kind::ColoursUnreadable, file, "Is a directory"},
         "cannot read '/cfg/a\\x1B.kmq': Is a directory; the stored colours are empty until one "
         "is added"},
        {{Kind::BatteryHistoryUnreadable, file, "Is a directory"},
         "cannot read '/cfg/a\\x1B.kmq': Is a directory; the battery history is empty, and the "
         "file is left as it is"},
        {{Kind::BatteryHistoryNotKeptAside, file, "Read-only file system"},
         "'/cfg/a\\x1B.kmq' is damaged and could not be kept aside (Read-only file system); the "
         "battery history is empty, and the file is left as it is"},
        {{.kind = Kind::BatteryHistoryKeptAside, .file = file, .kept = kept},
         "'/cfg/a\\x1B.kmq' was damaged: it is kept as '/cfg/a\\x1B.kmq.damaged', and the "
         "battery history starts afresh"},
    };
    // There is one case per kind, so adding a kind without its message here stops the build.
    static_assert(std::size(cases) == FileNoticeKindCount);
    for (const auto& c : cases) {
        // Labels a failure with the kind's number, since the expected text alone may not show
        // which case failed.
        SCOPED_TRACE(static_cast<int>(c.notice.kind));
        EXPECT_EQ(FileNoticeText(c.notice), c.text);
    }
}

TEST(FileNotices, EachNoticeWaitsOnceInTheOrderItCame) {
    FileNotices notices;
    const FileNotice unreadable{Kind::SettingsUnreadable, "/cfg/config.ini", "Permission denied"};
    notices.add(unreadable);
    // A save result with two failed files; each failure becomes its own WriteFailed notice, in the
    // order it was added.
    SaveResult failed = SaveResult::Failed("/cfg/Default1.pro", "No space left on device");
    failed.add(SaveResult::Failed("/cfg/Default2.pro", "No space left on device"));
    notices.add(failed);
    // Both this repeat and the next Default1 failure equal notices already waiting, so they are
    // dropped: three notices remain, not five.
    notices.add(unreadable);
    notices.add(SaveResult::Failed("/cfg/Default1.pro", "No space left on device"));
    const std::vector<FileNotice> waiting = notices.take();
    ASSERT_EQ(waiting.size(), 3u);
    EXPECT_EQ(waiting[0], unreadable);
    EXPECT_EQ(waiting[1],
              (FileNotice{Kind::WriteFailed, "/cfg/Default1.pro", "No space left on device"}));
    EXPECT_EQ(waiting[2].file, "/cfg/Default2.pro");
    // take hands over everything waiting and leaves the queue empty.
    EXPECT_TRUE(notices.empty());
}

}  // namespace
}  // namespace korvane

/*
 * Checks the five profile files: their paths, their creation on first load, and how damaged,
 * unreadable or deleted files are handled. It also covers export and import, interrupted saves and
 * the DPI level read from currentDpi.ini. The fixture points a DeviceConfig at a portable layout
 * in a temporary folder. LoadProfiles, SaveProfiles and ResetProfile each take one profile index
 * or AllProfiles, and notices raised while loading collect in config.notices until a test takes
 * them.
 */
#include "configuration/profile_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <set>

#include "configuration/checksum.h"
#include "configuration/settings.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using test::ReadBytes;
using test::TempDir;
using test::WriteBytes;
using test::WriteText;

class ProfileFilesTest : public ::testing::Test {
protected:
    TempDir dir;
    DeviceConfig config;
    // A portable layout rooted at the temporary folder, so the profile files go into its config
    // subfolder.
    void SetUp() override { config.paths = PortablePaths(dir.path()); }

    std::filesystem::path File(int p) const { return ProfilePath(config, p); }
    // All five default profiles on disk, with profile 2 renamed so it differs from a default.
    void WriteCustomProfiles() {
        LoadProfiles(config, AllProfiles);
        config.profiles[2].profileName.set(u"Custom");
        config.profiles[2].exePath.set(u"/usr/bin/game");
        ASSERT_TRUE(SaveProfiles(config, AllProfiles));
    }
    ProfileRecord DefaultOf(int p) const {
        return DefaultProfile(p, sensitivityDefaults, pointerDefaults);
    }
    // The names in the profile folder.
    std::set<std::string> Entries() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(ProfilePath(config, -1))) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }
};

bool SameBytes(const ProfileRecord& a, const ProfileRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(ProfileFilesTest, PathsFollowTheProfileNumber) {
    EXPECT_EQ(File(0), dir / "config" / "Default1.pro");
    EXPECT_EQ(File(4), dir / "config" / "Default5.pro");
    // An index outside 0 to 4, including -1, gives the profile folder itself; Entries uses -1 to
    // list that folder.
    EXPECT_EQ(File(5), dir / "config");
    EXPECT_EQ(File(-1), dir / "config");
}

TEST_F(ProfileFilesTest, FirstLoadCreatesFolderAndFiveValidDefaults) {
    LoadProfiles(config, AllProfiles);
    for (int p = 0; p < ProfileCount; ++p) {
        const auto bytes = ReadBytes(File(p));
        ASSERT_TRUE(IsValidProfileImage(bytes)) << p;
        EXPECT_TRUE(SameBytes(config.profiles[p], DefaultOf(p)));
    }
    // Loading leaves configBusy as it found it, which is false here.
    EXPECT_FALSE(config.configBusy);
}

TEST_F(ProfileFilesTest, DamagedFileIsReplacedAndOthersStayAsTheyWere) {
    struct Damage {
        const char* name;
        void (*apply)(std::vector<std::uint8_t>&);
    };
    // Each damage is applied to profile 2's file; profile 4's file serves as the control that must
    // stay the same byte for byte.
    const Damage damages[] = {
        {"one byte longer", [](auto& b) { b.push_back(0); }},
        {"one byte shorter", [](auto& b) { b.pop_back(); }},
        {"byte changed", [](auto& b) { b[100] ^= 0x01; }},
        {"checksum changed", [](auto& b) { b[1810] ^= 0x80; }},
        {"empty", [](auto& b) { b.clear(); }},
        {"huge", [](auto& b) { b.resize(10 * 1024 * 1024, 0xAA); }},
    };
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.name);
        WriteCustomProfiles();
        const auto before4 = ReadBytes(File(4));
        auto bytes = ReadBytes(File(2));
        damage.apply(bytes);
        WriteBytes(File(2), bytes);

        // Clears notices from WriteCustomProfiles and from earlier cases.
        config.notices.take();

        LoadProfiles(config, AllProfiles);
        // The damaged profile falls back to its default, and its file is rewritten as a valid
        // image.
        EXPECT_TRUE(SameBytes(config.profiles[2], DefaultOf(2)));
        EXPECT_TRUE(IsValidProfileImage(ReadBytes(File(2))));
        EXPECT_EQ(ReadBytes(File(4)), before4);
        // The damaged file is kept beside it (the newest one), and that is said once.
        EXPECT_EQ(ReadBytes(File(2).string() + ".damaged"), bytes);
        const auto notices = config.notices.take();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0], (FileNotice{.kind = FileNoticeKind::ProfileKeptAside,
                                          .file = File(2),
                                          .kept = File(2).string() + ".damaged",
                                          .profile = 2}));
        // The rewritten file loads without raising a new notice.
        LoadProfiles(config, AllProfiles);
        EXPECT_TRUE(config.notices.empty());
    }
}

TEST_F(ProfileFilesTest, UnreadableFileIsLeftAloneUntilItsProfileChanges) {
    test::SharedTempDir shared;
    config.paths = PortablePaths(shared.path());
    // As an unprivileged user, since root reads any file; the file may be written, not read.
    EXPECT_TRUE(test::RunInChild(test::Unprivileged, [&] {
        WriteCustomProfiles();
        const auto custom = ReadBytes(File(2));
        // Mode 0200 lets the owner write the file but not read it.
        const auto readable = [&](bool yes) { ::chmod(File(2).c_str(), yes ? 0600 : 0200); };
        readable(false);
        config.notices.take();

        LoadProfiles(config, AllProfiles);
        // The unreadable profile gets its defaults and one ProfileUnreadable notice carrying the
        // error text and the profile index.
        EXPECT_TRUE(SameBytes(config.profiles[2], DefaultOf(2)));
        const auto notices = config.notices.take();
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_EQ(notices[0], (FileNotice{.kind = FileNoticeKind::ProfileUnreadable,
                                          .file = File(2),
                                          .detail = "Permission denied",
                                          .profile = 2}));
        // Every apply saves all five profiles: the stand-in is not written, not even after the
        // mouse reported another DPI level.
        config.profiles[2].currentDpiLevel = 4;
        EXPECT_TRUE(SaveProfiles(config, AllProfiles));
        readable(true);
        // The file still holds the custom bytes, so the defaults standing in for it were not
        // written.
        EXPECT_EQ(ReadBytes(File(2)), custom);

        // A change by the user is saved.
        readable(false);
        // A rename counts as a change by the user, so this save overwrites the unreadable file;
        // reading it back shows Edited.
        config.profiles[2].profileName.set(u"Edited");
        EXPECT_TRUE(SaveProfiles(config, AllProfiles));
        readable(true);
        LoadProfiles(config, 2);
        EXPECT_EQ(config.profiles[2].profileName.get(), u"Edited");

        // So is a reset that the user asked for.
        readable(false);
        // Loads again while the file is unreadable, then resets: the reset alone must be enough
        // for the save to write the defaults.
        LoadProfiles(config, 2);
        ResetProfile(config, 2);
        EXPECT_TRUE(SaveProfiles(config, 2));
        readable(true);
        LoadProfiles(config, 2);
        EXPECT_TRUE(SameBytes(config.profiles[2], DefaultOf(2)));
    }));
}

TEST_F(ProfileFilesTest, DeletedFileIsRecreatedAsItsDefault) {
    WriteCustomProfiles();
    std::filesystem::remove(File(2));
    LoadProfiles(config, AllProfiles);
    EXPECT_EQ(config.profiles[2].profileName.get(), u"Default3");
    EXPECT_TRUE(IsValidProfileImage(ReadBytes(File(2))));
}

TEST_F(ProfileFilesTest, ReportedDpiLevelBecomesCurrentProfilesLevel) {
    struct Case {
        const char* dpi;
        int expectedLevel;
    };
    // DPI values 3 and 5 become the level of profile 3, which is the current profile; 6, -1 and
    // 255 all give level 1.
    const Case cases[] = {{"3", 3}, {"5", 5}, {"6", 1}, {"-1", 1}, {"255", 1}};
    for (const auto& c : cases) {
        WriteText(dir / "currentDpi.ini", std::string("[Setting]\nDPI=") + c.dpi + "\n");
        config.currentProfile = 3;
        config.editedProfile = 1;
        ResetProfile(config, AllProfiles);
        ASSERT_TRUE(SaveProfiles(config, AllProfiles));
        // Loading only profile 0 still applies the level to the current profile and makes it the
        // edited one.
        LoadProfiles(config, 0);
        EXPECT_EQ(config.profiles[3].currentDpiLevel, c.expectedLevel) << c.dpi;
        EXPECT_EQ(config.editedProfile, 3);
    }
}

TEST_F(ProfileFilesTest, ExportThenImportReproducesTheProfile) {
    WriteCustomProfiles();
    config.editedProfile = 2;
    // Exports the edited profile 2 and imports it into profile 0, which then matches it byte for
    // byte, name and path included.
    ASSERT_TRUE(ExportProfile(config, dir / "exported.pro"));
    config.editedProfile = 0;
    ASSERT_TRUE(ImportProfile(config, dir / "exported.pro"));
    EXPECT_TRUE(SameBytes(config.profiles[0], config.profiles[2]));
    EXPECT_EQ(config.profiles[0].profileName.get(), u"Custom");
    EXPECT_EQ(config.profiles[0].exePath.get(), u"/usr/bin/game");
}

TEST_F(ProfileFilesTest, InvalidImportChangesNothing) {
    WriteCustomProfiles();
    config.editedProfile = 2;
    const ProfileRecord before = config.profiles[2];
    auto bytes = ReadBytes(File(2));
    bytes[5] ^= 0xFF;
    WriteBytes(dir / "bad.pro", bytes);
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);  // must not block
    using Outcome = ImportResult::Outcome;
    struct Case {
        std::filesystem::path file;
        Outcome outcome;
        const char* reason;
    };
    // A file that reads but fails validation is Invalid with no reason. A file that cannot be read
    // is Unreadable, with the system's error text or, for the FIFO, 'not a regular file'.
    const Case cases[] = {
        {dir / "bad.pro", Outcome::Invalid, ""},
        {dir / "missing.pro", Outcome::Unreadable, "No such file or directory"},
        {dir.path(), Outcome::Unreadable, "Is a directory"},
        {dir / "fifo", Outcome::Unreadable, "not a regular file"},
    };
    for (const auto& c : cases) {
        const ImportResult imported = ImportProfile(config, c.file);
        EXPECT_FALSE(imported) << c.file;
        EXPECT_EQ(imported.outcome, c.outcome) << c.file;
        EXPECT_EQ(imported.reason, c.reason) << c.file;
    }
    // No failed import touches the edited profile.
    EXPECT_TRUE(SameBytes(config.profiles[2], before));
}

TEST_F(ProfileFilesTest, ExportToUnwritablePlaceFails) {
    LoadProfiles(config, AllProfiles);
    EXPECT_FALSE(ExportProfile(config, dir / "no-such-folder" / "x.pro"));
}

TEST_F(ProfileFilesTest, InterruptedSaveKeepsThePreviousFile) {
    WriteCustomProfiles();
    const auto before = ReadBytes(File(2));
    // A save that cannot finish its temporary file (here: a full disk) must not touch the real
    // file, and leaves no temporary file behind.
    EXPECT_TRUE(test::RunInChild(test::FileSizeLimit(1000), [&] {
        config.profiles[2].profileName.set(u"Changed");
        const SaveResult saved = SaveProfiles(config, 2);
        ASSERT_FALSE(saved);
        EXPECT_EQ(saved.errors()[0].path, File(2));
        EXPECT_EQ(saved.errors()[0].reason, "File too large");
    }));
    EXPECT_EQ(ReadBytes(File(2)), before);
    // Only the five profile files remain, so no temporary file is left in the folder.
    EXPECT_EQ(Entries(), (std::set<std::string>{"Default1.pro", "Default2.pro", "Default3.pro",
                                                "Default4.pro", "Default5.pro"}));

    // A half-written temporary file left by a crash is ignored by the next start.
    WriteBytes(File(2).string() + ".999999-0.part", {1, 2, 3});
    LoadProfiles(config, AllProfiles);
    EXPECT_EQ(config.profiles[2].profileName.get(), u"Custom");
}

TEST_F(ProfileFilesTest, RangesAboveFourDoNothing) {
    LoadProfiles(config, AllProfiles);
    config.profiles[0].profileName.set(u"Kept");
    ResetProfile(config, 5);
    // Index 5 resets and saves nothing, and the save still reports success.
    EXPECT_TRUE(SaveProfiles(config, 5));
    EXPECT_EQ(config.profiles[0].profileName.get(), u"Kept");
    ResetProfile(config, 0);
    // Index 0 is in range, so the reset brings back the default name Default1.
    EXPECT_EQ(config.profiles[0].profileName.get(), u"Default1");
}

TEST_F(ProfileFilesTest, ConfigBusyIsRestoredNotCleared) {
    config.configBusy = true;
    LoadProfiles(config, AllProfiles);
    EXPECT_TRUE(SaveProfiles(config, AllProfiles));
    ResetProfile(config, 1);
    // configBusy, set before the calls, is still set after the load, the save and the reset.
    EXPECT_TRUE(config.configBusy);
}

}  // namespace
}  // namespace korvane

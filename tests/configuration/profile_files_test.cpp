#include "configuration/profile_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>

#include "configuration/checksum.h"
#include "configuration/settings.h"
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
    void SetUp() override { config.paths = PortablePaths(dir.path()); }

    std::filesystem::path File(int p) const { return ProfilePath(config, p); }
    // All five default profiles on disk, with profile 2 renamed so it differs from a default.
    void WriteCustomProfiles() {
        LoadProfiles(config, AllProfiles);
        config.profiles[2].profileName.set(u"Custom");
        config.profiles[2].exePath.set(u"/usr/bin/game");
        SaveProfiles(config, AllProfiles);
    }
    ProfileRecord DefaultOf(int p) const {
        return DefaultProfile(p, sensitivityDefaults, pointerDefaults);
    }
};

bool SameBytes(const ProfileRecord& a, const ProfileRecord& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST_F(ProfileFilesTest, PathsFollowTheProfileNumber) {
    EXPECT_EQ(File(0), dir / "config" / "Default1.pro");
    EXPECT_EQ(File(4), dir / "config" / "Default5.pro");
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
    EXPECT_FALSE(config.configBusy);
}

TEST_F(ProfileFilesTest, DamagedFileIsReplacedAndOthersStayAsTheyWere) {
    struct Damage {
        const char* name;
        void (*apply)(std::vector<std::uint8_t>&);
    };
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

        LoadProfiles(config, AllProfiles);
        EXPECT_TRUE(SameBytes(config.profiles[2], DefaultOf(2)));
        EXPECT_TRUE(IsValidProfileImage(ReadBytes(File(2))));
        EXPECT_EQ(ReadBytes(File(4)), before4);
    }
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
    const Case cases[] = {{"3", 3}, {"5", 5}, {"6", 1}, {"-1", 1}, {"255", 1}};
    for (const auto& c : cases) {
        WriteText(dir / "currentDpi.ini", std::string("[Setting]\nDPI=") + c.dpi + "\n");
        config.currentProfile = 3;
        config.editedProfile = 1;
        ResetProfile(config, AllProfiles);
        SaveProfiles(config, AllProfiles);
        LoadProfiles(config, 0);
        EXPECT_EQ(config.profiles[3].currentDpiLevel, c.expectedLevel) << c.dpi;
        EXPECT_EQ(config.editedProfile, 3);
    }
}

TEST_F(ProfileFilesTest, ExportThenImportReproducesTheProfile) {
    WriteCustomProfiles();
    config.editedProfile = 2;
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
    EXPECT_FALSE(ImportProfile(config, dir / "bad.pro"));
    EXPECT_FALSE(ImportProfile(config, dir / "missing.pro"));
    EXPECT_FALSE(ImportProfile(config, dir.path()));
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);  // must not block
    EXPECT_FALSE(ImportProfile(config, dir / "fifo"));
    EXPECT_TRUE(SameBytes(config.profiles[2], before));
}

TEST_F(ProfileFilesTest, ExportToUnwritablePlaceFails) {
    LoadProfiles(config, AllProfiles);
    EXPECT_FALSE(ExportProfile(config, dir / "no-such-folder" / "x.pro"));
}

TEST_F(ProfileFilesTest, InterruptedSaveKeepsThePreviousFile) {
    WriteCustomProfiles();
    const auto before = ReadBytes(File(2));
    // A save that cannot write its temporary file (here: a folder stands in the way, as a
    // full disk or a crash would leave it unfinished) must not touch the real file.
    std::filesystem::create_directory(File(2).string() + ".part");
    config.profiles[2].profileName.set(u"Changed");
    SaveProfiles(config, 2);
    EXPECT_EQ(ReadBytes(File(2)), before);
    std::filesystem::remove(File(2).string() + ".part");

    // A half-written temporary file left by a crash is ignored by the next start.
    WriteBytes(File(2).string() + ".part", {1, 2, 3});
    LoadProfiles(config, AllProfiles);
    EXPECT_EQ(config.profiles[2].profileName.get(), u"Custom");
}

TEST_F(ProfileFilesTest, RangesAboveFourDoNothing) {
    LoadProfiles(config, AllProfiles);
    config.profiles[0].profileName.set(u"Kept");
    ResetProfile(config, 5);
    SaveProfiles(config, 5);
    EXPECT_EQ(config.profiles[0].profileName.get(), u"Kept");
    ResetProfile(config, 0);
    EXPECT_EQ(config.profiles[0].profileName.get(), u"Default1");
}

TEST_F(ProfileFilesTest, ConfigBusyIsRestoredNotCleared) {
    config.configBusy = true;
    LoadProfiles(config, AllProfiles);
    SaveProfiles(config, AllProfiles);
    ResetProfile(config, 1);
    EXPECT_TRUE(config.configBusy);
}

}  // namespace
}  // namespace korvane

/*
 * Checks loading and storing of the ini-based device settings against files in a temporary
 * directory. LoadLanguageSettings reads language.ini, LoadSettings reads config.ini and writes
 * missing or empty integer keys back with their defaults, and ReadDpiSetting handles
 * currentDpi.ini. The order matters: the device type read from language.ini decides which Online
 * key LoadSettings uses. Bad numeric text raises SettingsError with a short, escaped message, and
 * the battery thresholds are derived from the voltage settings.
 */
#include "configuration/settings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "configuration/ini_file.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using test::ReadText;
using test::TempDir;
using test::WriteText;

// Points every settings path into a fresh temporary directory, so each test starts with no ini
// files at all.
class SettingsTest : public ::testing::Test {
protected:
    TempDir dir;
    DeviceConfig config;
    void SetUp() override { config.paths = PortablePaths(dir.path()); }
    // Reads a key from the Setting section as raw text, to check exactly what was written to disk.
    std::string Read(const std::filesystem::path& file, const std::string& key) {
        return IniFile(file).readString("Setting", key);
    }
};

TEST_F(SettingsTest, FirstRunWritesEveryIntegerDefault) {
    LoadLanguageSettings(config);
    LoadSettings(config);
    ReadDpiSetting(config);
    // Every integer key is written back with its default, in this order. Hexadecimal keys use four
    // upper-case digits.
    EXPECT_EQ(ReadText(dir / "config.ini"),
              "[Setting]\nVID=258A\nPID=1007\nCurrentProfile=0\nBatteryMaxVol=420\n"
              "BatteryMinVol=300\nBatteryDetectPercent=50\nBatteryValidMin=0\n"
              "BatteryValidMax=249\nPointerSettingsToDesktop=1\nFollowApplications=1\n");
    EXPECT_EQ(ReadText(dir / "currentDpi.ini"), "[Setting]\nDPI=-1\n");
    // Reading the language settings never creates language.ini when it is missing, and the
    // language stays at -1.
    EXPECT_FALSE(std::filesystem::exists(dir / "language.ini"));
    EXPECT_EQ(config.language, -1);
    // With the defaults (300 and 420 at 50 percent), the thresholds come out as 212 and 255.
    EXPECT_EQ(config.battery.lowThreshold, 212);
    EXPECT_EQ(config.battery.fullThreshold, 255);
    EXPECT_EQ(config.reportedDpiLevel, -1);
    EXPECT_TRUE(config.pointerSettingsToDesktop);
    EXPECT_TRUE(config.followApplications);
}

// Any non-zero value counts as on, so 2 is read as true.
TEST_F(SettingsTest, PointerSettingsToDesktopIsOnUnlessZero) {
    const std::pair<const char*, bool> cases[] = {{"0", false}, {"1", true}, {"2", true}};
    for (const auto& [text, on] : cases) {
        WriteText(dir / "config.ini", std::string("[Setting]\nPointerSettingsToDesktop=") + text);
        LoadSettings(config);
        EXPECT_EQ(config.pointerSettingsToDesktop, on) << text;
    }
}

TEST_F(SettingsTest, FollowApplicationsIsOnUnlessZero) {
    const std::pair<const char*, bool> cases[] = {{"0", false}, {"1", true}, {"2", true}};
    for (const auto& [text, on] : cases) {
        WriteText(dir / "config.ini", std::string("[Setting]\nFollowApplications=") + text);
        LoadSettings(config);
        EXPECT_EQ(config.followApplications, on) << text;
    }
}

// config-set.ini only seeds config.ini when config.ini is missing. Its lower-case hex VID is read
// as 0x1A2B. On the second load config.ini exists, so the changed factory file is ignored.
TEST_F(SettingsTest, FactoryCopyOnlyWhenConfigIsMissing) {
    WriteText(dir / "config-set.ini", "[Setting]\nVID=1a2b\nWWW=https://example.org/\n");
    LoadSettings(config);
    EXPECT_EQ(config.vendorId, 0x1A2B);
    EXPECT_EQ(config.wwwTarget, "https://example.org/");
    WriteText(dir / "config-set.ini", "[Setting]\nVID=FFFF\n");
    LoadSettings(config);
    EXPECT_EQ(config.vendorId, 0x1A2B);
}

// DeviceType=1 makes LoadSettings read Online1 instead of Online. This only works because
// LoadLanguageSettings ran first.
TEST_F(SettingsTest, DeviceTypeChoosesOnlineKey) {
    WriteText(dir / "language.ini", "[Setting]\nLanguage=3\nDeviceType=1\n");
    WriteText(dir / "config.ini", "[Setting]\nOnline=plain\nOnline1=second\n");
    LoadLanguageSettings(config);
    LoadSettings(config);
    EXPECT_EQ(config.language, 3);
    EXPECT_EQ(config.onlineTarget, "second");
}

// An empty value is treated like a missing one: it is read as the default and written back as "0".
// A present value is left as it is.
TEST_F(SettingsTest, EmptyKeyIsReadAsDefaultAndWrittenBack) {
    WriteText(dir / "config.ini", "[Setting]\nCurrentProfile=\nBatteryMaxVol=400\n");
    LoadSettings(config);
    EXPECT_EQ(Read(dir / "config.ini", "CurrentProfile"), "0");
    EXPECT_EQ(config.battery.maxVol, 400);
    EXPECT_EQ(Read(dir / "config.ini", "BatteryMaxVol"), "400");
}

TEST_F(SettingsTest, TextThatIsNoNumberNamesFileKeyAndText) {
    struct Case {
        std::string line;
        std::string key;
    };
    // Rejected forms: a word, a 0x prefix even for the hexadecimal VID key, a non-hex digit, an
    // embedded space, and a value beyond the int range.
    const Case cases[] = {{"CurrentProfile=two", "CurrentProfile"},
                          {"VID=0x1A2B", "VID"},
                          {"PID=12G4", "PID"},
                          {"BatteryMinVol=3 00", "BatteryMinVol"},
                          {"BatteryMaxVol=99999999999", "BatteryMaxVol"}};
    for (const auto& c : cases) {
        WriteText(dir / "config.ini", "[Setting]\n" + c.line + "\n");
        try {
            LoadSettings(config);
            ADD_FAILURE() << c.line << " was accepted";
        } catch (const SettingsError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(c.key), std::string::npos) << message;
            // The message must contain the text after "key=", the key itself and the file name.
            EXPECT_NE(message.find(c.line.substr(c.key.size() + 1)), std::string::npos) << message;
            EXPECT_NE(message.find("config.ini"), std::string::npos) << message;
        }
    }
}

TEST_F(SettingsTest, TextThatIsNoNumberIsQuotedShortAndPrintable) {
    struct Case {
        const char* name;
        std::string value;
        const char* quoted;
    };
    // A 3 MB value is quoted only by its start, so the message stays under 300 characters. A NUL
    // byte and control bytes appear as upper-case \x escapes, so no raw control character reaches
    // the message.
    const Case cases[] = {
        {"3 MB", std::string(3'000'000, '7') + "x", "'7777777777"},
        {"NUL inside", std::string("12\0abc", 6), "'12\\x00abc'"},
        {"escape sequence", "\x1B[2J\x1B]0;x\x07", "'\\x1B[2J\\x1B]0;x\\x07'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(dir / "config.ini", "[Setting]\nCurrentProfile=" + c.value + "\n");
        try {
            LoadSettings(config);
            ADD_FAILURE() << "accepted";
        } catch (const SettingsError& error) {
            const std::string message = error.what();
            EXPECT_LT(message.size(), 300u);
            EXPECT_NE(message.find(c.quoted), std::string::npos) << message;
            EXPECT_NE(message.find("CurrentProfile in "), std::string::npos) << message;
            EXPECT_EQ(std::count_if(message.begin(), message.end(),
                                    [](char ch) { return ch >= 0 && ch < 0x20; }),
                      0)
                << message;
        }
    }
}

TEST_F(SettingsTest, CurrentProfileOutsideTheProfilesMeansTheFirst) {
    // Values outside the profiles, including -1 and INT_MAX, reset both the current and the edited
    // profile to 0.
    for (const char* value : {"5", "-1", "2147483647"}) {
        WriteText(dir / "config.ini", std::string("[Setting]\nCurrentProfile=") + value + "\n");
        LoadSettings(config);
        EXPECT_EQ(config.currentProfile, 0) << value;
        EXPECT_EQ(config.editedProfile, 0) << value;
    }
    // A leading plus sign is accepted as a number.
    WriteText(dir / "config.ini", "[Setting]\nCurrentProfile=+3\n");
    LoadSettings(config);
    EXPECT_EQ(config.currentProfile, 3);
}

TEST_F(SettingsTest, StoreCurrentProfileUsesEditedForNegative) {
    LoadSettings(config);
    config.editedProfile = 4;
    // A negative argument stores the edited profile, both in memory and in config.ini.
    EXPECT_TRUE(StoreCurrentProfile(config, -1));
    EXPECT_EQ(config.currentProfile, 4);
    EXPECT_EQ(Read(dir / "config.ini", "CurrentProfile"), "4");
    // An out-of-range profile still returns true but leaves the current profile at 4.
    EXPECT_TRUE(StoreCurrentProfile(config, 7));
    EXPECT_EQ(config.currentProfile, 4);
}

// Hexadecimal values are written zero-padded to four upper-case digits and read back as the same
// number.
TEST_F(SettingsTest, HexadecimalKeysAreWrittenWithFourUpperCaseDigits) {
    ASSERT_TRUE(
        WriteIntSetting(dir / "x.ini", SettingSection, "VID", 0xab, NumberFormat::Hexadecimal));
    EXPECT_EQ(Read(dir / "x.ini", "VID"), "00AB");
    EXPECT_EQ(ReadIntSetting(dir / "x.ini", SettingSection, "VID", 0, NumberFormat::Hexadecimal),
              0xAB);
}

TEST(BatteryThreshold, Values) {
    struct Case {
        int voltage, percent, expected;
    };
    // Results stay within 0 to 255: a zero or negative voltage or percentage gives 0, a very small
    // product rounds down to 0, and huge inputs saturate at 255.
    const Case cases[] = {{300, 50, 212}, {420, 50, 255}, {0, 50, 0},     {300, 0, 0},
                          {1, 1, 0},      {-300, 50, 0},  {144, 50, 101}, {2000000, 2000000, 255}};
    for (const auto& c : cases) {
        EXPECT_EQ(BatteryThreshold(c.voltage, c.percent), c.expected)
            << c.voltage << " " << c.percent;
    }
    // With the minimum voltage above the maximum, the thresholds must not cross. The test requires
    // them to come out equal.
    BatterySettings battery;
    battery.minVol = 400;
    battery.maxVol = 100;
    ComputeBatteryThresholds(battery);
    EXPECT_EQ(battery.fullThreshold, battery.lowThreshold);
}

}  // namespace
}  // namespace korvane

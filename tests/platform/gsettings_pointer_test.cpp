// GNOME's mouse settings written through GSettings' keyfile backend in a private folder, never
// the settings of the desktop running the tests.
#include "platform/pointer/gsettings_pointer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "pointer/pointer_mapping.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

test::TempDir* configHome = nullptr;

std::string Keyfile() {
    std::ifstream in(configHome->path() / "glib-2.0/settings/keyfile");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

PointerSettings Settings(std::int32_t speed, std::uint8_t precision, std::int32_t doubleClick) {
    PointerSettings settings = pointerDefaults;
    settings.pointerSpeed.set(speed);
    settings.enhancePrecision = precision;
    settings.doubleClickTime.set(doubleClick);
    return settings;
}

class GSettingsPointerTest : public ::testing::Test {
protected:
    void SetUp() override {
        desktop = GSettingsPointer::Open();
        if (!desktop) GTEST_SKIP() << "the GNOME mouse settings schema is not installed";
    }
    std::unique_ptr<GSettingsPointer> desktop;
};

TEST_F(GSettingsPointerTest, TakesSpeedAccelerationAndDoubleClick) {
    const AcceptedPointerSettings accepted = desktop->Accepts();
    EXPECT_TRUE(accepted.speed && accepted.acceleration && accepted.doubleClick);
    EXPECT_EQ(desktop->TargetCount(), 1u);
    EXPECT_EQ(desktop->Name(), "GNOME");
}

// The store holds the profile's values after each apply, read back the same way; values the
// profile does not validly hold leave their keys as they were.
TEST_F(GSettingsPointerTest, AppliedValuesReachTheStore) {
    struct Case {
        PointerSettings settings;
        std::vector<std::string> lines;  // in the keyfile afterwards
        DesktopPointerValues read;
        std::vector<std::string> absent = {};  // keys never written
    };
    const Case cases[] = {
        {pointerDefaults,
         {"accel-profile='flat'", "double-click=550"},
         {0.0, false, 550},
         {"speed="}},
        {Settings(15, 1, 900),
         {"speed=0.5", "accel-profile='adaptive'", "double-click=900"},
         {0.5, true, 900}},
        {Settings(0, 7, 100),
         {"speed=0.5", "accel-profile='adaptive'", "double-click=900"},
         {0.5, true, 900}},
        {Settings(1, 0, 270),
         {"speed=-1.0", "accel-profile='flat'", "double-click=270"},
         {-1.0, false, 270}},
    };
    for (const Case& c : cases) {
        ApplyPointerSettingsTo(*desktop, c.settings);
        const std::string keyfile = Keyfile();
        EXPECT_NE(keyfile.find("[org/gnome/desktop/peripherals/mouse]"), std::string::npos);
        for (const std::string& line : c.lines) {
            EXPECT_NE(keyfile.find(line + "\n"), std::string::npos) << line << " in\n" << keyfile;
        }
        for (const std::string& key : c.absent) EXPECT_EQ(keyfile.find(key), std::string::npos);
        const DesktopPointerValues read = desktop->Read(0);
        EXPECT_EQ(read.speed, c.read.speed);
        EXPECT_EQ(read.acceleration, c.read.acceleration);
        EXPECT_EQ(read.doubleClickMs, c.read.doubleClickMs);
    }
}

}  // namespace
}  // namespace korvane

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Before GIO picks its settings backend: a keyfile in a folder of this run.
    korvane::test::TempDir home;
    korvane::configHome = &home;
    setenv("GSETTINGS_BACKEND", "keyfile", 1);
    setenv("XDG_CONFIG_HOME", home.path().c_str(), 1);
    return RUN_ALL_TESTS();
}

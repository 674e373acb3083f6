// The profile that follows the active application, with a fake source of active-window
// changes on virtual time.

#include "desktop/profile_follower.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "configuration/byte_image.h"
#include "desktop/active_application.h"
#include "loop/virtual_event_loop.h"
#include "support/temp_dir.h"

namespace korvane {
namespace {

using test::TempDir;
using test::WriteText;

// Active-window changes as a test makes them.
class FakeActiveWindows : public ActiveApplicationSource {
public:
    void setListener(Listener listener) override { listener_ = std::move(listener); }
    void Activate(const std::filesystem::path& executable) { listener_(executable); }

private:
    Listener listener_;
};

class ProfileFollowerTest : public ::testing::Test {
protected:
    ProfileFollowerTest() {
        WriteText(folder / "game", "");
        WriteText(folder / "editor", "");
        WriteText(folder / "other", "");
        std::filesystem::create_symlink(folder / "game", folder / "game-link");
        Bind(2, (folder / "game").string());
        Bind(3, (folder / "editor").string());
        windows.setListener([this](const std::filesystem::path& executable) {
            follower.OnActiveApplication(executable);
        });
    }

    void Bind(int profile, const std::string& exePath) {
        config.profiles[static_cast<std::size_t>(profile)].exePath.set(Utf8ToUtf16(exePath));
    }
    // Activates `name` in the test folder `at` milliseconds from now.
    void ActivateAt(int at, const std::string& name) {
        loop.Post(at, [this, name] { windows.Activate(name.empty() ? "" : folder / name); });
    }
    int ProfileNumber(const ProfileRecord& profile) const {
        return static_cast<int>(&profile - config.profiles.data());
    }

    TempDir folder;
    DeviceConfig config;
    VirtualEventLoop loop;
    FakeActiveWindows windows;
    bool windowShown = false;
    bool sendRunning = false;
    std::vector<std::string> sends;  // "PROFILE at TIME"
    ProfileFollower::Ports Ports() {
        return {[this] { return windowShown; }, [this] { return sendRunning; },
                [this](const ProfileRecord& profile) {
                    sends.push_back(std::to_string(ProfileNumber(profile)) + " at " +
                                    std::to_string(loop.now()));
                    return ApplyResult::Acknowledged;
                }};
    }
    ProfileFollower follower{config, loop, Ports()};
};

using Sends = std::vector<std::string>;

TEST_F(ProfileFollowerTest, ProfileFollowsFocusAndTheCurrentOneComesBack) {
    ActivateAt(0, "game");
    ActivateAt(5000, "other");
    ActivateAt(8000, "editor");
    ActivateAt(9000, "");  // a window of no known process
    loop.RunFor(20000);
    EXPECT_EQ(sends, (Sends{"2 at 0", "0 at 5000", "3 at 8000", "0 at 9000"}));
    EXPECT_EQ(config.currentProfile, 0);
    EXPECT_EQ(config.editedProfile, 0);
    EXPECT_EQ(follower.switchedProfile(), FollowCurrentProfile);
}

TEST_F(ProfileFollowerTest, AtMostOneSwitchASecondAndTheLatestWins) {
    ActivateAt(0, "game");
    ActivateAt(100, "other");
    ActivateAt(300, "editor");  // the second after the first switch ends at 1000
    ActivateAt(3000, "other");
    ActivateAt(3200, "editor");  // back within the second: nothing to change at its end
    loop.RunFor(10000);
    EXPECT_EQ(sends, (Sends{"2 at 0", "3 at 1000", "0 at 3000", "3 at 4000"}));
}

TEST_F(ProfileFollowerTest, PathsAreComparedResolved) {
    struct Case {
        const char* what;
        std::string exePath;
        std::string active;
        Sends sends;
    };
    const std::string game = (folder / "game").string();
    const Case cases[] = {
        {"a link to the program", (folder / "game-link").string(), game, {"4 at 0"}},
        {"dot segments", folder.path().string() + "/./sub/../game", game, {"4 at 0"}},
        {"the program reached through a link", game, (folder / "game-link").string(), {"4 at 0"}},
        {"a relative path names nothing", "game", game, {}},
        {"another program", game, (folder / "other").string(), {}},
        {"an empty path matches nothing", "", "", {}},
    };
    for (const Case& c : cases) {
        sends.clear();
        config = DeviceConfig{};
        Bind(4, c.exePath);
        ProfileFollower fresh(config, loop, Ports());
        fresh.OnActiveApplication(c.active);
        EXPECT_EQ(sends, c.sends) << c.what;
    }
}

TEST_F(ProfileFollowerTest, NothingFollowsWhenTurnedOffOrForTheCurrentProfile) {
    config.followApplications = false;
    ActivateAt(0, "game");
    loop.RunFor(2000);
    EXPECT_TRUE(sends.empty());

    config.followApplications = true;
    config.currentProfile = 2;  // the game's own profile is already the current one
    ActivateAt(0, "other");
    ActivateAt(100, "game");
    loop.RunFor(2000);
    EXPECT_TRUE(sends.empty());
}

TEST_F(ProfileFollowerTest, NeverWhileTheMainWindowIsShown) {
    windowShown = true;
    ActivateAt(0, "game");
    loop.RunFor(5000);
    EXPECT_TRUE(sends.empty());
    windowShown = false;
    follower.OnMainWindowHidden();
    EXPECT_EQ(sends, (Sends{"2 at 5000"}));
}

TEST_F(ProfileFollowerTest, NeverDuringASendButAfterIt) {
    sendRunning = true;
    ActivateAt(0, "game");
    loop.Post(2500, [this] { sendRunning = false; });
    loop.RunFor(5000);
    EXPECT_EQ(sends, (Sends{"2 at 3000"}));
}

// An apply (the arrival's, a resume's or the user's) puts the edited profile on the mouse;
// the active application's profile goes back on once the apply has ended.
TEST_F(ProfileFollowerTest, AnApplyIsFollowedByTheActiveApplicationsProfile) {
    ActivateAt(0, "game");
    loop.Post(4000, [this] {
        sendRunning = true;  // the apply tells its result while it still runs
        follower.OnApplied();
        sendRunning = false;
    });
    loop.RunFor(10000);
    EXPECT_EQ(sends, (Sends{"2 at 0", "2 at 5000"}));
}

}  // namespace
}  // namespace korvane

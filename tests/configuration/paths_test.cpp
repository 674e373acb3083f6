/*
 * Checks how ResolvePaths picks the data and settings folders from the program's folder, an
 * optional override folder, the XDG config home and the home folder.
 */
#include "configuration/paths.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace korvane {
namespace {

TEST(ResolvePaths, ChoosesTheLayout) {
    test::TempDir dir;
    const auto bin = dir / "usr" / "bin";
    std::filesystem::create_directories(bin);

    PathEnvironment env{bin, std::nullopt, std::filesystem::path("/xdg"),
                        std::filesystem::path("/home/u")};
    // With no skins folder beside the program, data comes from ../share/korvane relative to the
    // program's folder, and settings come from the XDG folder.
    auto installed = ResolvePaths(env);
    EXPECT_EQ(installed.dataDir, dir / "usr" / "share" / "korvane");
    EXPECT_EQ(installed.configIni(), std::filesystem::path("/xdg/korvane/config.ini"));
    EXPECT_EQ(installed.skinsDir(), dir / "usr" / "share" / "korvane" / "skins");

    env.xdgConfigHome = std::filesystem::path("relative");  // not absolute: ignored
    EXPECT_EQ(ResolvePaths(env).settingsDir, std::filesystem::path("/home/u/.config/korvane"));

    std::filesystem::create_directory(bin / "skins");
    // A skins folder beside the program switches to the portable layout, where data and config
    // both live in the program's folder.
    auto portable = ResolvePaths(env);
    EXPECT_EQ(portable.dataDir, bin);
    EXPECT_EQ(portable.macroFile(), bin / "config" / "macro.kmq");

    env.dirOverride = dir / "mine";  // without skins: data from the program's own folder
    EXPECT_EQ(ResolvePaths(env).settingsDir, dir / "mine");
    EXPECT_EQ(ResolvePaths(env).configSetIni(), bin / "config-set.ini");
    std::filesystem::create_directories(dir / "mine" / "skins");
    // Once the override folder has its own skins, it serves the data files as well.
    EXPECT_EQ(ResolvePaths(env).configSetIni(), dir / "mine" / "config-set.ini");
    std::filesystem::remove(bin / "skins");
    env.dirOverride = dir / "other";
    EXPECT_EQ(ResolvePaths(env).skinsDir(), dir / "usr" / "share" / "korvane" / "skins");
}

}  // namespace
}  // namespace korvane

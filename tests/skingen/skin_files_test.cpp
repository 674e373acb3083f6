// Reads the skins that the build generated into the program folder with the program's own
// skin engine, and checks them against the element names the program looks up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "configuration/ini_file.h"
#include "skin/skin.h"
#include "skin/skin_picture.h"
#include "skin_contract.h"
#include "skin_reader.h"

namespace {

namespace fs = std::filesystem;
namespace contract = skingen::contract;
using korvane::IniFile;
using korvane::LoadSkinPicture;
using korvane::Raster;
using korvane::TSkin;
using korvane::TSkinButton;

const fs::path kProgramFolder = KORVANE_PROGRAM_FOLDER;
const fs::path kSkinFolder = kProgramFolder / "skins";
constexpr korvane::TColor kWhite = 0xFFFFFF;
const char* const kStates[] = {"Normal", "Over", "Down", "Disable"};

std::unique_ptr<TSkin> loadSkin(std::string_view file) {
    return korvane::ReadSkin(kSkinFolder.string() + "/", std::string(file));
}

}  // namespace

namespace skingen::contract {
void PrintTo(const SkinFile& f, std::ostream* os) {
    *os << f.file;
}
}  // namespace skingen::contract

namespace {

class SkinFileTest : public ::testing::TestWithParam<contract::SkinFile> {
protected:
    void SetUp() override {
        ASSERT_TRUE(skin_) << "missing " << GetParam().file;
        ASSERT_TRUE(skin_->NormalPicture()) << "Normal picture of " << GetParam().file;
    }

    const Raster& normal() const { return *skin_->NormalPicture(); }
    fs::path screenFile(const char* key) const {
        return kSkinFolder /
               IniFile(kSkinFolder / std::string(GetParam().file)).readString("SCREEN", key);
    }

    std::unique_ptr<TSkin> skin_ = loadSkin(GetParam().file);
};

TEST_P(SkinFileTest, EveryRequiredElementIsPresent) {
    for (const contract::Names& names : GetParam().required) {
        for (std::string_view name : names) {
            EXPECT_NE(skin_->FindButton(name), nullptr) << "element " << name;
        }
    }
}

TEST_P(SkinFileTest, EveryLineDefinesAnElementWithAUniqueName) {
    const IniFile ini(kSkinFolder / std::string(GetParam().file));
    EXPECT_EQ(skin_->Buttons().size(), ini.readSection("BUTTONPOS").size());
    std::set<std::string> names;
    for (const TSkinButton& e : skin_->Buttons()) {
        EXPECT_TRUE(names.insert(e.Name).second) << e.Name << " appears twice";
    }
}

TEST_P(SkinFileTest, StatePicturesAre24BitBottomUpAndTheSizeOfNormal) {
    const Raster* pictures[] = {skin_->NormalPicture(), skin_->OverPicture(), skin_->DownPicture(),
                                skin_->DisablePicture()};
    for (std::size_t i = 0; i < std::size(kStates); ++i) {
        const auto format = skintest::readBitmapFormat(screenFile(kStates[i]));
        ASSERT_TRUE(format) << kStates[i];
        EXPECT_EQ(format->bitsPerPixel, 24) << kStates[i];
        EXPECT_TRUE(format->bottomUp) << kStates[i];
        ASSERT_TRUE(pictures[i]) << kStates[i];
        EXPECT_EQ(pictures[i]->Width(), normal().Width()) << kStates[i];
        EXPECT_EQ(pictures[i]->Height(), normal().Height()) << kStates[i];
    }
}

TEST_P(SkinFileTest, EveryElementLiesInsideThePicture) {
    for (const TSkinButton& e : skin_->Buttons()) {
        const auto& r = e.Area.Rect;
        EXPECT_GE(r.Left, 0) << e.Name;
        EXPECT_GE(r.Top, 0) << e.Name;
        EXPECT_LE(r.Right, normal().Width()) << e.Name;
        EXPECT_LE(r.Bottom, normal().Height()) << e.Name;
    }
}

TEST_P(SkinFileTest, MaskHasThePictureSizeAndCoversEveryElement) {
    const auto mask = LoadSkinPicture(skin_->MaskPath());
    ASSERT_TRUE(mask);
    ASSERT_EQ(mask->Width(), normal().Width());
    ASSERT_EQ(mask->Height(), normal().Height());
    for (const TSkinButton& e : skin_->Buttons()) {
        const auto& r = e.Area.Rect;
        for (const auto& [x, y] : {std::pair{r.Left, r.Top},
                                   {r.Right - 1, r.Top},
                                   {r.Left, r.Bottom - 1},
                                   {r.Right - 1, r.Bottom - 1}}) {
            EXPECT_NE(mask->Pixel(x, y), kWhite) << e.Name << " reaches outside the window";
        }
    }
}

TEST_P(SkinFileTest, WindowsHaveRoundedCornersAndPagesNone) {
    const auto mask = LoadSkinPicture(skin_->MaskPath());
    ASSERT_TRUE(mask);
    const int w = mask->Width();
    const int h = mask->Height();
    const bool window = GetParam().role == contract::Role::Window;
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
        EXPECT_EQ(mask->Pixel(x, y) == kWhite, window) << "corner " << x << "," << y;
    }
    EXPECT_NE(mask->Pixel(w / 2, h / 2), kWhite);
}

TEST_P(SkinFileTest, DevicePictureElementsHaveThePicturesSize) {
    const std::pair<const char*, const char*> pictures[] = {
        {"MouseImage", "_Mouse.jpg"}, {"WebImage", "_Web.jpg"}, {"HintImage", "_Hint.jpg"}};
    for (const auto& [element, suffix] : pictures) {
        const TSkinButton* e = skin_->FindButton(element);
        if (e == nullptr) continue;
        for (const char* model : {"VX14", "VX18"}) {
            const auto picture =
                LoadSkinPicture((kSkinFolder / (std::string(model) + suffix)).string());
            ASSERT_TRUE(picture) << model << suffix;
            EXPECT_EQ(picture->Width(), e->Area.Rect.Width()) << element << " of " << model;
            EXPECT_EQ(picture->Height(), e->Area.Rect.Height()) << element << " of " << model;
        }
    }
}

std::string testName(const ::testing::TestParamInfo<contract::SkinFile>& info) {
    std::string name(info.param.file.substr(0, info.param.file.find('.')));
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Skins, SkinFileTest, ::testing::ValuesIn(contract::skinFiles()), testName);

std::vector<contract::SkinFile> pageFiles() {
    std::vector<contract::SkinFile> pages;
    std::copy_if(contract::skinFiles().begin(), contract::skinFiles().end(),
                 std::back_inserter(pages),
                 [](const contract::SkinFile& f) { return f.role == contract::Role::Page; });
    return pages;
}

class PageTest : public SkinFileTest {};

TEST_P(PageTest, FitsThePagePositionOfTheFrame) {
    const auto frame = loadSkin(contract::kFrameFile);
    ASSERT_TRUE(frame);
    const TSkinButton* place = frame->FindButton(contract::kPagePosition);
    ASSERT_NE(place, nullptr);
    EXPECT_LE(normal().Width(), place->Area.Rect.Width());
    EXPECT_LE(normal().Height(), place->Area.Rect.Height());
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTest, ::testing::ValuesIn(pageFiles()), testName);

// Slider thumbs: the key colour the engine samples must be the transparent background, so
// the thumb itself must look different from it in the picture's middle.
TEST(ArrowTest, KeyColourIsBackgroundAndTheThumbIsVisible) {
    const auto skin = loadSkin(contract::kFrameFile);
    ASSERT_TRUE(skin);
    for (std::size_t i = 0; i < TSkin::ArrowCount; ++i) {
        SCOPED_TRACE(contract::kArrowFiles[i]);
        const Raster* arrow = skin->Arrow(i);
        ASSERT_TRUE(arrow);
        const auto format =
            skintest::readBitmapFormat(kSkinFolder / std::string(contract::kArrowFiles[i]));
        ASSERT_TRUE(format);
        EXPECT_EQ(format->bitsPerPixel, 24);
        EXPECT_NE(arrow->Pixel(arrow->Width() / 2, arrow->Height() / 2), skin->ArrowKey(i));
        EXPECT_EQ(arrow->Pixel(0, 0), skin->ArrowKey(i)) << "the corners are background";
    }
}

TEST(ProgramFolderTest, TrayIconsHoldSeveralSizes) {
    for (std::string_view icon : contract::kTrayIcons) {
        const auto count = skintest::iconImageCount(kProgramFolder / std::string(icon));
        ASSERT_TRUE(count) << icon;
        EXPECT_GE(*count, 3) << icon;
    }
}

TEST(ProgramFolderTest, FactorySettingsHoldTheDeviceIdentityAndBatteryDefaults) {
    const IniFile ini(kProgramFolder / std::string(contract::kFactorySettings));
    ASSERT_TRUE(ini.exists());
    for (const char* key : {"VID", "PID"}) {
        const std::string v = ini.readString("Setting", key);
        EXPECT_EQ(v.size(), 4U) << key;
        EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](unsigned char c) {
            return std::isxdigit(c) != 0 && std::islower(c) == 0;
        })) << key;
    }
    const std::map<std::string, std::string> defaults = {
        {"CurrentProfile", "0"},        {"BatteryMaxVol", "420"}, {"BatteryMinVol", "300"},
        {"BatteryDetectPercent", "50"}, {"BatteryValidMin", "0"}, {"BatteryValidMax", "249"}};
    for (const auto& [key, value] : defaults) {
        EXPECT_EQ(ini.readString("Setting", key), value) << key;
    }
}

}  // namespace

// Reads the skins that the build generated into the program folder, the way the program will
// read them, and checks them against the element names the program looks up.
//
// This reads the files with the small reader in skin_reader.h rather than the skin engine.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <iterator>
#include <map>
#include <ostream>
#include <set>
#include <string>

#include "skin_contract.h"
#include "skin_reader.h"

namespace {

namespace fs = std::filesystem;
namespace contract = skingen::contract;
using skintest::Bitmap;
using skintest::ElementLine;
using skintest::Ini;

const fs::path kProgramFolder = KORVANE_PROGRAM_FOLDER;
const fs::path kSkinFolder = kProgramFolder / "skins";
constexpr std::uint32_t kWhite = 0xFFFFFF;
const char* const kStates[] = {"Normal", "Over", "Down", "Disable"};

const ElementLine* findElement(const std::vector<ElementLine>& elements, std::string_view name) {
    const auto it = std::find_if(elements.begin(), elements.end(),
                                 [name](const ElementLine& e) { return e.name == name; });
    return it == elements.end() ? nullptr : &*it;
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
        ASSERT_TRUE(ini_.exists()) << "missing " << GetParam().file;
        elements_ = skintest::readElements(ini_);
        const auto normal = picture("Normal");
        ASSERT_TRUE(normal) << "Normal picture of " << GetParam().file << " is not readable";
        normal_ = *normal;
    }

    std::optional<Bitmap> picture(const std::string& key) const {
        const std::string file = ini_.value("SCREEN", key);
        if (file.empty()) {
            return std::nullopt;
        }
        return skintest::readBitmap(kSkinFolder / file);
    }

    Ini ini_{kSkinFolder / std::string(GetParam().file)};
    std::vector<ElementLine> elements_;
    Bitmap normal_;
};

TEST_P(SkinFileTest, EveryRequiredElementIsPresent) {
    for (const contract::Names& names : GetParam().required) {
        for (std::string_view name : names) {
            EXPECT_NE(findElement(elements_, name), nullptr) << "element " << name;
        }
    }
}

TEST_P(SkinFileTest, EveryLineDefinesAnElementWithAUniqueName) {
    EXPECT_EQ(elements_.size(), ini_.keys("BUTTONPOS").size());
    std::set<std::string> names;
    for (const ElementLine& e : elements_) {
        EXPECT_TRUE(names.insert(e.name).second) << e.name << " appears twice";
    }
}

TEST_P(SkinFileTest, StatePicturesAre24BitAndTheSizeOfNormal) {
    for (const char* state : kStates) {
        const auto bmp = picture(state);
        ASSERT_TRUE(bmp) << state;
        EXPECT_EQ(bmp->bitsPerPixel, 24) << state;
        EXPECT_GT(bmp->height, 0) << state << " rows are not bottom-up";
        EXPECT_EQ(bmp->width, normal_.width) << state;
        EXPECT_EQ(bmp->height, normal_.height) << state;
    }
}

TEST_P(SkinFileTest, EveryElementLiesInsideThePicture) {
    for (const ElementLine& e : elements_) {
        EXPECT_GE(e.x, 0) << e.name;
        EXPECT_GE(e.y, 0) << e.name;
        EXPECT_LE(e.x + e.width, normal_.width) << e.name;
        EXPECT_LE(e.y + e.height, normal_.height) << e.name;
    }
}

TEST_P(SkinFileTest, MaskHasThePictureSizeAndCoversEveryElement) {
    const auto mask = picture("Mask");
    ASSERT_TRUE(mask);
    ASSERT_EQ(mask->bitsPerPixel, 24);
    ASSERT_EQ(mask->width, normal_.width);
    ASSERT_EQ(mask->height, normal_.height);
    for (const ElementLine& e : elements_) {
        for (const auto& [x, y] : {std::pair{e.x, e.y},
                                   {e.x + e.width - 1, e.y},
                                   {e.x, e.y + e.height - 1},
                                   {e.x + e.width - 1, e.y + e.height - 1}}) {
            EXPECT_NE(mask->rgb(x, y), kWhite) << e.name << " reaches outside the window";
        }
    }
}

TEST_P(SkinFileTest, WindowsHaveRoundedCornersAndPagesNone) {
    const auto mask = picture("Mask");
    ASSERT_TRUE(mask);
    const int w = mask->width;
    const int h = mask->height;
    const bool window = GetParam().role == contract::Role::Window;
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
        EXPECT_EQ(mask->rgb(x, y) == kWhite, window) << "corner " << x << "," << y;
    }
    EXPECT_NE(mask->rgb(w / 2, h / 2), kWhite);
}

TEST_P(SkinFileTest, DevicePictureElementsHaveThePicturesSize) {
    const std::pair<const char*, const char*> pictures[] = {
        {"MouseImage", "_Mouse.jpg"}, {"WebImage", "_Web.jpg"}, {"HintImage", "_Hint.jpg"}};
    for (const auto& [element, suffix] : pictures) {
        const ElementLine* e = findElement(elements_, element);
        if (e == nullptr) {
            continue;
        }
        for (const char* model : {"VX14", "VX18"}) {
            const auto size = skintest::jpegSize(kSkinFolder / (std::string(model) + suffix));
            ASSERT_TRUE(size) << model << suffix;
            EXPECT_EQ(size->first, e->width) << element << " of " << model;
            EXPECT_EQ(size->second, e->height) << element << " of " << model;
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
    const Ini frame(kSkinFolder / std::string(contract::kFrameFile));
    const std::vector<ElementLine> frameElements = skintest::readElements(frame);
    const ElementLine* place = findElement(frameElements, contract::kPagePosition);
    ASSERT_NE(place, nullptr);
    EXPECT_LE(normal_.width, place->width);
    EXPECT_LE(normal_.height, place->height);
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTest, ::testing::ValuesIn(pageFiles()), testName);

// Slider thumbs: the key pixel the program samples must be transparent background, so the
// thumb itself must look different from it in the picture's middle.
struct ArrowCase {
    std::size_t slot;
    int keyX;  // in halves of the width, 0 to 2 (2 meaning the last column)
    int keyY;
};

void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << contract::kArrowFiles[c.slot];
}

class ArrowTest : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(ArrowTest, KeyPixelIsBackgroundAndTheThumbIsVisible) {
    const ArrowCase c = GetParam();
    const auto bmp = skintest::readBitmap(kSkinFolder / std::string(contract::kArrowFiles[c.slot]));
    ASSERT_TRUE(bmp);
    ASSERT_EQ(bmp->bitsPerPixel, 24);
    const auto at = [](int half, int size) { return half == 2 ? size - 1 : half * size / 2; };
    const std::uint32_t key = bmp->rgb(at(c.keyX, bmp->width), at(c.keyY, bmp->height));
    EXPECT_NE(bmp->rgb(bmp->width / 2, bmp->height / 2), key);
    EXPECT_EQ(bmp->rgb(0, 0), key) << "the corners are background";
}

INSTANTIATE_TEST_SUITE_P(Arrows, ArrowTest,
                         ::testing::Values(ArrowCase{0, 0, 1}, ArrowCase{1, 0, 1},
                                           ArrowCase{2, 2, 1}, ArrowCase{3, 2, 1},
                                           ArrowCase{4, 1, 0}, ArrowCase{5, 1, 0},
                                           ArrowCase{6, 1, 2}, ArrowCase{7, 1, 2}));

TEST(ProgramFolderTest, TrayIconsHoldSeveralSizes) {
    for (std::string_view icon : contract::kTrayIcons) {
        const auto count = skintest::iconImageCount(kProgramFolder / std::string(icon));
        ASSERT_TRUE(count) << icon;
        EXPECT_GE(*count, 3) << icon;
    }
}

TEST(ProgramFolderTest, FactorySettingsHoldTheDeviceIdentityAndBatteryDefaults) {
    const Ini ini(kProgramFolder / std::string(contract::kFactorySettings));
    ASSERT_TRUE(ini.exists());
    for (const char* key : {"VID", "PID"}) {
        const std::string v = ini.value("Setting", key);
        EXPECT_EQ(v.size(), 4U) << key;
        EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](unsigned char c) {
            return std::isxdigit(c) != 0 && std::islower(c) == 0;
        })) << key;
    }
    const std::map<std::string, std::string> defaults = {
        {"CurrentProfile", "0"},        {"BatteryMaxVol", "420"}, {"BatteryMinVol", "300"},
        {"BatteryDetectPercent", "50"}, {"BatteryValidMin", "0"}, {"BatteryValidMax", "249"}};
    for (const auto& [key, value] : defaults) {
        EXPECT_EQ(ini.value("Setting", key), value) << key;
    }
}

}  // namespace

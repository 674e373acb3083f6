// Reads the skins that the build generated into the program folder with the program's own
// skin engine, and checks them against the element names the program looks up.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "configuration/ini_file.h"
#include "skin/arrow_pictures.h"
#include "skin/shape_region.h"
#include "skin/skin.h"
#include "skin/skin_picture.h"
#include "skin/state_picture.h"
#include "skin_reader.h"
#include "ui/skin_names.h"

namespace {

namespace fs = std::filesystem;
namespace contract = korvane::skin_names;
using korvane::IniFile;
using korvane::LoadSkinPicture;
using korvane::Raster;
using korvane::TRect;
using korvane::TSkin;
using korvane::TSkinButton;

// The build passes the program folder in as a macro, and every skin, picture and settings path
// below is built from it or from SkinFolder under it.
const fs::path ProgramFolder = KORVANE_PROGRAM_FOLDER;
const fs::path SkinFolder = ProgramFolder / "skins";
constexpr korvane::TColor White = 0xFFFFFF;
// The order must match the pictures array in StatePicturesArePngAndTheSizeOfNormal, because both
// are read with the same index; each name is also the key in the skin's SCREEN section that gives
// that state's picture file.
const char* const States[] = {"Normal", "Over", "Down", "Disable"};

// The folder is passed with a trailing separator, the same form TempDir::folder builds for skins.
// A null result counts as a missing skin, and SetUp asserts on it.
std::unique_ptr<TSkin> loadSkin(std::string_view file) {
    return korvane::ReadSkin(SkinFolder.string() + "/", std::string(file));
}

}  // namespace

namespace korvane::skin_names {
// GoogleTest uses this to print a SkinFile parameter as its file name in failure messages. It
// finds the function by argument-dependent lookup, so it has to live in the parameter type's
// namespace.
void PrintTo(const SkinFile& f, std::ostream* os) {
    *os << f.file;
}
}  // namespace korvane::skin_names

namespace {

// The fixture runs once for each skin file. The skin is loaded in the member initialiser, so every
// test body starts with it already read.
class SkinFileTest : public ::testing::TestWithParam<contract::SkinFile> {
protected:
    // An ASSERT in SetUp stops the test before its body runs. Bodies can therefore dereference
    // skin_ and call normal() without checking them again.
    void SetUp() override {
        ASSERT_TRUE(skin_) << "missing " << GetParam().file;
        ASSERT_TRUE(skin_->NormalPicture()) << "Normal picture of " << GetParam().file;
    }

    const korvane::StatePicture& normal() const { return *skin_->NormalPicture(); }
    // Each call opens the skin's ini again and joins the SCREEN value for the state key onto
    // SkinFolder. The ini names the picture relative to the skin folder.
    fs::path screenFile(const char* key) const {
        return SkinFolder /
               IniFile(SkinFolder / std::string(GetParam().file)).readString("SCREEN", key);
    }

    // This is filled in at construction, before SetUp runs; GetParam is already usable in a TEST_P
    // fixture's constructor.
    std::unique_ptr<TSkin> skin_ = loadSkin(GetParam().file);
};

// The required list is made of name groups. Every name in every group must be found as an element.
TEST_P(SkinFileTest, EveryRequiredElementIsPresent) {
    for (const contract::Names& names : GetParam().required) {
        for (std::string_view name : names) {
            EXPECT_NE(skin_->FindButton(name), nullptr) << "element " << name;
        }
    }
}

// A BUTTONPOS line that the reader drops makes the two counts differ. The set catches a repeated
// name, because insert returns false for a name it already holds.
TEST_P(SkinFileTest, EveryLineDefinesAnElementWithAUniqueName) {
    const IniFile ini(SkinFolder / std::string(GetParam().file));
    EXPECT_EQ(skin_->Buttons().size(), ini.readSection("BUTTONPOS").size());
    std::set<std::string> names;
    for (const TSkinButton& e : skin_->Buttons()) {
        EXPECT_TRUE(names.insert(e.Name).second) << e.Name << " appears twice";
    }
}

// State pictures are stored losslessly and small: 8-bit RGB PNG files, named so.
TEST_P(SkinFileTest, StatePicturesArePngAndTheSizeOfNormal) {
    // These pictures are listed in the same order as States, so pictures[i] belongs to States[i].
    const korvane::StatePicture* pictures[] = {skin_->NormalPicture(), skin_->OverPicture(),
                                               skin_->DownPicture(), skin_->DisablePicture()};
    for (std::size_t i = 0; i < std::size(States); ++i) {
        // The ini must name a .png file. Then the file's own header must show 8-bit depth and
        // colour type 2, whatever its extension says.
        EXPECT_EQ(screenFile(States[i]).extension(), ".png") << States[i];
        const auto format = skintest::readPngFormat(screenFile(States[i]));
        ASSERT_TRUE(format) << States[i];
        EXPECT_EQ(format->bitDepth, 8) << States[i];
        EXPECT_EQ(format->colourType, 2) << States[i];
        ASSERT_TRUE(pictures[i]) << States[i];
        // Every state picture, Normal included, must have exactly the normal picture's width and
        // height.
        EXPECT_EQ(pictures[i]->Width(), normal().Width()) << States[i];
        EXPECT_EQ(pictures[i]->Height(), normal().Height()) << States[i];
    }
}

// Right and Bottom are exclusive edges, so a rectangle that ends exactly at the picture's width or
// height still passes.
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
    // A 1-bit bitmap with its two colours in the table, which the window shape reads.
    const auto format = skintest::readBitmapFormat(skin_->MaskPath());
    ASSERT_TRUE(format);
    EXPECT_EQ(format->bitsPerPixel, 1);
    EXPECT_TRUE(format->bottomUp);
    // White is the colour the shape treats as outside the window; building the shape from the mask
    // with it must succeed.
    EXPECT_TRUE(korvane::CreateShapeRegion(skin_->MaskPath(), White));
    const auto mask = LoadSkinPicture(skin_->MaskPath());
    ASSERT_TRUE(mask);
    // These are ASSERTs because the corner checks below read the mask at coordinates taken from
    // the normal picture.
    ASSERT_EQ(mask->Width(), normal().Width());
    ASSERT_EQ(mask->Height(), normal().Height());
    for (const TSkinButton& e : skin_->Buttons()) {
        const auto& r = e.Area.Rect;
        // Only the four corner pixels of each rectangle are sampled, using Right - 1 and Bottom -
        // 1 because those edges are exclusive. For example, Rect 10,20,50,40 checks (10,20),
        // (49,20), (10,39) and (49,39).
        for (const auto& [x, y] : {std::pair{r.Left, r.Top},
                                   {r.Right - 1, r.Top},
                                   {r.Left, r.Bottom - 1},
                                   {r.Right - 1, r.Bottom - 1}}) {
            EXPECT_NE(mask->Pixel(x, y), White) << e.Name << " reaches outside the window";
        }
    }
}

// A window's mask must be white at all four outer corners, meaning they are cut away; a page's
// mask must be white at none of them. For both roles the centre pixel must lie inside.
TEST_P(SkinFileTest, WindowsHaveRoundedCornersAndPagesNone) {
    const auto mask = LoadSkinPicture(skin_->MaskPath());
    ASSERT_TRUE(mask);
    const int w = mask->Width();
    const int h = mask->Height();
    const bool window = GetParam().role == contract::SkinRole::Window;
    for (const auto& [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) {
        // This compares whether the corner is white with whether the skin is a window, so one line
        // covers both roles.
        EXPECT_EQ(mask->Pixel(x, y) == White, window) << "corner " << x << "," << y;
    }
    EXPECT_NE(mask->Pixel(w / 2, h / 2), White);
}

// Elements that this skin lacks are skipped. For each element it has, both device models' pictures
// must match the element's rectangle exactly.
TEST_P(SkinFileTest, DevicePictureElementsHaveThePicturesSize) {
    const std::pair<const char*, const char*> pictures[] = {
        {"MouseImage", "_Mouse.jpg"}, {"WebImage", "_Web.jpg"}, {"HintImage", "_Hint.jpg"}};
    for (const auto& [element, suffix] : pictures) {
        const TSkinButton* e = skin_->FindButton(element);
        if (e == nullptr) continue;
        for (const char* model : {"VX14", "VX18"}) {
            const auto picture =
                LoadSkinPicture((SkinFolder / (std::string(model) + suffix)).string());
            ASSERT_TRUE(picture) << model << suffix;
            EXPECT_EQ(picture->Width(), e->Area.Rect.Width()) << element << " of " << model;
            EXPECT_EQ(picture->Height(), e->Area.Rect.Height()) << element << " of " << model;
        }
    }
}

// The test name is the file name up to its first dot, with every non-alphanumeric character turned
// into an underscore; for example, "page-dpi.ini" gives "page_dpi". A name without a dot is kept
// whole, since find returns npos and substr then takes everything.
std::string testName(const ::testing::TestParamInfo<contract::SkinFile>& info) {
    std::string name(info.param.file.substr(0, info.param.file.find('.')));
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

// This creates one instance of every SkinFileTest test for each skin file in the contract.
INSTANTIATE_TEST_SUITE_P(Skins, SkinFileTest, ::testing::ValuesIn(contract::SkinFiles()), testName);

// The page files are the contract's skin files whose role is Page, kept in their original order.
std::vector<contract::SkinFile> pageFiles() {
    std::vector<contract::SkinFile> pages;
    std::copy_if(contract::SkinFiles().begin(), contract::SkinFiles().end(),
                 std::back_inserter(pages),
                 [](const contract::SkinFile& f) { return f.role == contract::SkinRole::Page; });
    return pages;
}

// This subclass exists so the page-only test gets its own suite, instantiated with pageFiles
// alone, while still inheriting the skin loading and the SetUp checks.
class PageTest : public SkinFileTest {};

// The page's normal picture may be smaller than the frame's PagePosition element, but it must not
// be wider or taller.
TEST_P(PageTest, FitsThePagePositionOfTheFrame) {
    const auto frame = loadSkin(contract::FrameFile);
    ASSERT_TRUE(frame);
    const TSkinButton* place = frame->FindButton(contract::PagePosition);
    ASSERT_NE(place, nullptr);
    EXPECT_LE(normal().Width(), place->Area.Rect.Width());
    EXPECT_LE(normal().Height(), place->Area.Rect.Height());
}

INSTANTIATE_TEST_SUITE_P(Pages, PageTest, ::testing::ValuesIn(pageFiles()), testName);

// Slider thumbs: the key colour the engine samples must be the transparent background, so
// the thumb itself must look different from it in the picture's middle.
TEST(ArrowTest, KeyColourIsBackgroundAndTheThumbIsVisible) {
    // Only the frame skin is loaded here. Each arrow picture must be stored as a 24-bit bitmap,
    // its top-left pixel must equal the key colour, and its centre pixel must differ from it.
    const auto skin = loadSkin(contract::FrameFile);
    ASSERT_TRUE(skin);
    for (std::size_t i = 0; i < TSkin::ArrowCount; ++i) {
        // This adds the arrow's file name to every failure raised in this pass of the loop.
        SCOPED_TRACE(korvane::ArrowPictureFiles[i]);
        const Raster* arrow = skin->Arrow(i);
        ASSERT_TRUE(arrow);
        const auto format =
            skintest::readBitmapFormat(SkinFolder / std::string(korvane::ArrowPictureFiles[i]));
        ASSERT_TRUE(format);
        EXPECT_EQ(format->bitsPerPixel, 24);
        EXPECT_NE(arrow->Pixel(arrow->Width() / 2, arrow->Height() / 2), skin->ArrowKey(i));
        EXPECT_EQ(arrow->Pixel(0, 0), skin->ArrowKey(i)) << "the corners are background";
    }
}

// The key-sequence list cuts the strip into square cells; every cell but the unused third
// shows something on the background.
TEST(MacroStatePicturesTest, FiveSquareCellsAllButTheThirdDrawnAtBothScales) {
    for (const int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        // ScaledPictureName picks the strip's file for the given scale, and the rest of the loop
        // body checks that file.
        const auto strip = LoadSkinPicture(korvane::ScaledPictureName(
            (SkinFolder / std::string(contract::MacroStatePicturesFile)).string(), scale));
        ASSERT_TRUE(strip);
        const int side = strip->Height();
        // At scale 2 the side is 32 pixels, so the strip must be 32 times MacroStatePictureCount
        // pixels wide.
        ASSERT_EQ(side, 16 * scale);
        ASSERT_EQ(strip->Width(), side * contract::MacroStatePictureCount);
        // The background is sampled at the first cell's top-left pixel, so that cell has to leave
        // its corner undrawn.
        const korvane::TColor background = strip->Pixel(0, 0);
        for (int cell = 0; cell < contract::MacroStatePictureCount; ++cell) {
            int drawn = 0;
            for (int y = 0; y < side; ++y) {
                for (int x = 0; x < side; ++x) {
                    // Cell n covers x from n * side to n * side + side - 1; at scale 2, cell 3
                    // spans x 96 to 127.
                    drawn += strip->Pixel(cell * side + x, y) != background;
                }
            }
            // Cell index 2 must have no pixel that differs from the background, and every other
            // cell must have at least one.
            EXPECT_EQ(drawn > 0, cell != 2) << cell;
        }
    }
}

// What the program relies on in the frame's status elements: the profile labels and the
// battery get their text at run time, in the colour the engine derives from the resting
// picture, drawn over the picture of a disabled element; the low-battery mark appears only
// while the program checks its element.
class FrameStatusTest : public ::testing::Test {
protected:
    // Both of these tests read pictures of all four states, so the fixture stops early when any of
    // them is missing.
    void SetUp() override {
        ASSERT_TRUE(frame_);
        ASSERT_TRUE(frame_->NormalPicture() && frame_->OverPicture() && frame_->DownPicture() &&
                    frame_->DisablePicture());
    }

    std::unique_ptr<TSkin> frame_ = loadSkin(contract::FrameFile);
};

constexpr std::string_view BatteryElement = "Battery";
constexpr std::string_view LowBatteryElement = "Battery Low Level";

// Each edge moves inward by `by`; for example, an inset of 3 turns (10,10,60,30) into
// (13,13,57,27).
TRect Inset(const TRect& r, std::int32_t by) {
    return {r.Left + by, r.Top + by, r.Right - by, r.Bottom - by};
}

// The colour of the pixel, where the picture holds it (a state picture keeps its elements'
// rectangles only).
std::optional<korvane::TColor> ColourAt(const Raster& picture, std::int32_t x, std::int32_t y) {
    // These overloads give both picture types one call, which the counting templates below use
    // through overload resolution.
    return picture.Pixel(x, y);
}
std::optional<korvane::TColor> ColourAt(const korvane::StatePicture& picture, std::int32_t x,
                                        std::int32_t y) {
    return picture.Pixel(x, y);
}

// Pixels of the box whose colour differs from `c` or that the picture does not hold.
template <typename Picture>
int PixelsOtherThan(const Picture& picture, const TRect& box, korvane::TColor c) {
    // A pixel the picture does not hold is an empty optional, which compares unequal to c and so
    // counts as different.
    int count = 0;
    for (std::int32_t y = box.Top; y < box.Bottom; ++y) {
        for (std::int32_t x = box.Left; x < box.Right; ++x) count += ColourAt(picture, x, y) != c;
    }
    return count;
}

// Pixels of the box that are red or that the picture does not hold.
template <typename Picture>
int RedPixels(const Picture& picture, const TRect& box) {
    int count = 0;
    for (std::int32_t y = box.Top; y < box.Bottom; ++y) {
        for (std::int32_t x = box.Left; x < box.Right; ++x) {
            const auto held = ColourAt(picture, x, y);
            if (!held) {
                ++count;
                continue;
            }
            const korvane::TColor c = *held;
            const int r = korvane::RedOf(c);
            // A pixel counts as red when its red channel is at least 160 and at least 80 above
            // both green and blue. For example, (200,100,110) counts, but (200,130,100) does not,
            // because 200 is below 130 + 80.
            count += r >= 160 && r >= korvane::GreenOf(c) + 80 && r >= korvane::BlueOf(c) + 80;
        }
    }
    return count;
}

// Contrast ratio of two colours as the accessibility guidelines define it (1 to 21).
double Contrast(korvane::TColor a, korvane::TColor b) {
    // Each channel is scaled to 0..1, linearised from sRGB, and weighted by 0.2126, 0.7152 and
    // 0.0722 for red, green and blue.
    const auto luminance = [](korvane::TColor c) {
        const auto linear = [](std::uint8_t v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(korvane::RedOf(c)) + 0.7152 * linear(korvane::GreenOf(c)) +
               0.0722 * linear(korvane::BlueOf(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    // Black on white gives (1 + 0.05) / (0 + 0.05) = 21, and two equal colours give 1.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(FrameStatusTest, CaptionPlacesAreEmptyAndTheirDerivedTextColourIsLegible) {
    struct Place {
        std::string_view element;
        std::int32_t inset;  // the element's own frame around the text
        std::int32_t minWidth;
        std::int32_t minHeight;
    };
    std::vector<Place> places;
    // Each profile label must keep at least 120 by 20 pixels free and has no frame of its own to
    // inset.
    for (std::string_view label : contract::ProfileLabels) places.push_back({label, 0, 120, 20});
    // "100%" at 8 points bold, centred in the body.
    places.push_back({BatteryElement, 3, 30, 14});
    for (const Place& place : places) {
        SCOPED_TRACE(place.element);
        const TSkinButton* e = frame_->FindButton(place.element);
        ASSERT_NE(e, nullptr);
        // The free area must be plain BackColor in both the normal and the disabled picture, and
        // the derived text colour must reach a contrast of at least 7 against it.
        const TRect inside = Inset(e->DrawRect, place.inset);
        EXPECT_GE(inside.Width(), place.minWidth);
        EXPECT_GE(inside.Height(), place.minHeight);
        EXPECT_EQ(PixelsOtherThan(*frame_->NormalPicture(), inside, e->BackColor), 0);
        EXPECT_EQ(PixelsOtherThan(*frame_->DisablePicture(), inside, e->BackColor), 0);
        EXPECT_GE(Contrast(e->TextColor, e->BackColor), 7.0);
    }
    // Reaching this line means the loop's ASSERT_NE found the battery element. The uninset
    // rectangle must show something other than BackColor in the disabled picture, and that is the
    // outline within the 3-pixel frame.
    const TSkinButton* battery = frame_->FindButton(BatteryElement);
    EXPECT_GT(PixelsOtherThan(*frame_->DisablePicture(), battery->DrawRect, battery->BackColor), 0)
        << "the battery has an outline";
}

TEST_F(FrameStatusTest, LowBatteryMarkShowsOnlyWhileCheckedAndNeverUnderThePointer) {
    const TSkinButton* mark = frame_->FindButton(LowBatteryElement);
    const TSkinButton* battery = frame_->FindButton(BatteryElement);
    ASSERT_TRUE(mark && battery);
    // The mark and the battery must not overlap. At rest, the back buffer must show only BackColor
    // in the mark's box, and neither the pointer picture nor the disabled picture may have any red
    // there.
    const TRect box = mark->DrawRect;
    EXPECT_FALSE(korvane::Intersect(box, battery->DrawRect).HasArea())
        << "redrawing one keeps the other";

    EXPECT_EQ(PixelsOtherThan(frame_->BackBuffer(), box, mark->BackColor), 0) << "at rest";
    EXPECT_EQ(RedPixels(*frame_->OverPicture(), box), 0) << "under the pointer";
    EXPECT_EQ(RedPixels(*frame_->DisablePicture(), box), 0) << "disabled";

    // Because the disabled picture was shown to have no red in the box, the red counted after
    // checking must come from the checked state.
    frame_->SetEnabled(LowBatteryElement, false);
    frame_->SetChecked(LowBatteryElement, true);
    EXPECT_GT(RedPixels(frame_->BackBuffer(), box), 20) << "low";
    frame_->SetChecked(LowBatteryElement, false);
    // Clearing the check must restore the plain background that was there at rest.
    EXPECT_EQ(PixelsOtherThan(frame_->BackBuffer(), box, mark->BackColor), 0) << "no longer low";
}

TEST(ProgramFolderTest, TrayIconsHoldSeveralSizes) {
    // The plain tray icons and the battery tray icons are checked together. Each file's header
    // must report at least three images.
    std::vector<std::string_view> icons(std::begin(contract::TrayIcons),
                                        std::end(contract::TrayIcons));
    icons.insert(icons.end(), std::begin(contract::BatteryTrayIcons),
                 std::end(contract::BatteryTrayIcons));
    for (std::string_view icon : icons) {
        const auto count = skintest::iconImageCount(ProgramFolder / std::string(icon));
        ASSERT_TRUE(count) << icon;
        EXPECT_GE(*count, 3) << icon;
    }
}

// The installed program data, every picture set included, stays within 30 MB; the skins are
// nearly all of it. Written as 24-bit bitmaps the 1x pictures alone took 57 MB.
TEST(ProgramFolderTest, SkinsTakeLessThanTwentyFourMegabytes) {
    std::uintmax_t bytes = 0;
    // This adds up the sizes of the regular files anywhere under SkinFolder. The limit is in
    // decimal megabytes: 24 * 1000 * 1000 = 24,000,000 bytes.
    for (const auto& entry : fs::recursive_directory_iterator(SkinFolder)) {
        if (entry.is_regular_file()) bytes += entry.file_size();
    }
    EXPECT_LT(bytes, std::uintmax_t{24} * 1000 * 1000);
}

TEST(ProgramFolderTest, FactorySettingsHoldTheDeviceIdentityAndBatteryDefaults) {
    const IniFile ini(ProgramFolder / std::string(contract::FactorySettingsFile));
    ASSERT_TRUE(ini.exists());
    // VID and PID must each be exactly four hex digits with no lowercase letters; for example,
    // "1A2B" passes and "1a2b" fails. The lambda takes unsigned char, which is the range the
    // <cctype> functions accept.
    for (const char* key : {"VID", "PID"}) {
        const std::string v = ini.readString("Setting", key);
        EXPECT_EQ(v.size(), 4U) << key;
        EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](unsigned char c) {
            return std::isxdigit(c) != 0 && std::islower(c) == 0;
        })) << key;
    }
    const std::map<std::string, std::string> defaults = {
        {"CurrentProfile", "0"},          {"BatteryMaxVol", "420"}, {"BatteryMinVol", "300"},
        {"BatteryDetectPercent", "50"},   {"BatteryValidMin", "0"}, {"BatteryValidMax", "249"},
        {"PointerSettingsToDesktop", "1"}};
    // Each default is compared as the exact string stored in the Setting section.
    for (const auto& [key, value] : defaults) {
        EXPECT_EQ(ini.readString("Setting", key), value) << key;
    }
}

}  // namespace

// Every text the generated skins leave to the program, in every language, fits the box it is
// drawn in with the font the program uses for that language.

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QStringList>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "configuration/byte_image.h"
#include "platform/window/qt_text_renderer.h"
#include "skin/painted_texts.h"
#include "ui/font_choice.h"
#include "ui/skin_texts.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;

const fs::path SkinFolder = fs::path(KORVANE_PROGRAM_FOLDER) / "skins";
// Both tests go through this list, so every table entry must have a text in each of these four
// languages.
constexpr Language Languages[] = {Language::English, Language::SimplifiedChinese,
                                  Language::TraditionalChinese, Language::German};

// The family the program draws with in the language, on this machine.
std::string FamilyFor(Language language) {
    // ChooseFont is given the installed families with English first and the tested language
    // second, so the family measured here is the one chosen for that language.
    std::vector<std::u16string> installed;
    for (const QString& family : QFontDatabase::families()) {
        installed.push_back(family.toStdU16String());
    }
    const FontChoice choice = ChooseFont({Language::English, language}, installed);
    return Utf16ToUtf8(choice.family);
}

std::vector<fs::path> TextFiles() {
    std::vector<fs::path> files;
    // Only files ending in ".texts" are collected. Their order does not matter, because every file
    // is checked.
    for (const auto& entry : fs::directory_iterator(SkinFolder)) {
        if (entry.path().extension() == ".texts") files.push_back(entry.path());
    }
    return files;
}

TEST(SkinTextsFitTest, EveryTextFitsItsBoxInEveryLanguage) {
    QtTextRenderer renderer;
    const std::vector<fs::path> files = TextFiles();
    // With no files, every later check would pass without testing anything, so an empty folder
    // fails here.
    ASSERT_FALSE(files.empty());
    std::set<std::u16string> used;
    for (const Language language : Languages) {
        const std::string family = FamilyFor(language);
        for (const fs::path& file : files) {
            for (const PaintedText& painted : ReadPaintedTexts(file.string())) {
                const std::u16string english = Utf8ToUtf16(painted.key);
                // The English key selects the translation, and an empty view means the table has
                // no entry for the key.
                const std::u16string_view text = SkinText(language, english);
                ASSERT_FALSE(text.empty()) << "no text for " << painted.key;
                // Each key drawn by any skin is recorded, so the final loop can report table
                // entries that no skin uses.
                used.insert(english);
                // The text is measured by the renderer in the chosen family against the box that
                // the .texts file gives for it.
                const FittedText fitted = FitPaintedText(renderer, text, painted, family);
                EXPECT_TRUE(fitted.fits)
                    << file.filename() << ": \"" << Utf16ToUtf8(text) << "\" in " << family
                    << " does not fit " << painted.box.Width() << "x" << painted.box.Height();
            }
        }
    }
    // Every entry of the table is drawn somewhere.
    for (const SkinTextEntry& entry : SkinTextTable()) {
        // entry[0] is the English key, which is the same form that was recorded in `used`.
        EXPECT_TRUE(used.contains(std::u16string(entry[0]))) << "unused: " << Utf16ToUtf8(entry[0]);
    }
}

TEST(SkinTextsFitTest, EveryEntryHasAllFourLanguages) {
    for (const SkinTextEntry& entry : SkinTextTable()) {
        for (const Language language : Languages) {
            EXPECT_FALSE(SkinText(language, entry[0]).empty()) << Utf16ToUtf8(entry[0]);
        }
    }
    // A key missing from the table gives an empty view rather than falling back to English.
    EXPECT_TRUE(SkinText(Language::German, u"No such text").empty());
    // The per-language table takes the English key as a narrow string.
    EXPECT_EQ(SkinTextsIn(Language::German).Text("Buttons"), u"Tasten");
    // A key that matches no entry gives an empty string through this lookup as well.
    EXPECT_EQ(SkinTextsIn(Language::German).Text("\xff\xfe"), u"");
}

}  // namespace
}  // namespace korvane

/*
 * Checks the four numbered per-language text lists and how the active and system lists are chosen
 * from a setting and a locale. It also checks the texts kept outside those lists: extra texts,
 * connection states, file errors and notices, and the time left on the battery. LocalText reads
 * one numbered line of a list. ChooseLanguageLists and SystemLanguageId turn a setting and locale
 * variables into the ids that pick lists. Several English texts are compared byte for byte with
 * the unlocalised functions (WriteFailureText, ImportFailureText, FileNoticeText), so the two stay
 * worded alike. Paths holding an escape byte and "%2", and reasons holding "%1", show that
 * filled-in arguments are never expanded a second time.
 */
#include "ui/language_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <utility>

#include "configuration/byte_image.h"
#include "configuration/file_notices.h"
#include "ui/connection_text.h"
#include "ui/extra_texts.h"
#include "ui/system_language.h"

namespace korvane {
namespace {

// The four lists, in the order of the numeric settings 0 to 3 used by ChooseLanguageLists below.
constexpr std::array AllLanguages{Language::English, Language::SimplifiedChinese,
                                  Language::TraditionalChinese, Language::German};

TEST(LanguageLists, EveryListHasSeventyEightLinesAndNothingBeyond) {
    for (auto list : AllLanguages) {
        SCOPED_TRACE(static_cast<int>(list));
        // Every index from 0 up to LanguageLineCount must hold text, so no list may have a gap.
        for (int line = 0; line < LanguageLineCount; ++line) {
            EXPECT_FALSE(LocalText(list, line).empty()) << "line " << line;
        }
        // Indexes out of range, whether negative, just past the end or far beyond it, read as
        // empty rather than failing.
        EXPECT_TRUE(LocalText(list, 78).empty());
        EXPECT_TRUE(LocalText(list, -1).empty());
        EXPECT_TRUE(LocalText(list, 1000).empty());
    }
}

TEST(LanguageLists, LinesThatAreEasyToGetWrong) {
    struct Case {
        Language list;
        int line;
        std::u16string_view text;
    };
    const Case cases[] = {
        {Language::English, 0, u"LB"},
        {Language::English, 3, u" Click"},
        {Language::German, 3, u"\u00A0 Klick"},
        {Language::SimplifiedChinese, 3, u"点击"},
        {Language::German, 12, u"Windows"},
        {Language::English, 13, u"Left Click"},
        {Language::German, 13, u"Linksklick"},
        {Language::German, 20, u"Rückwärts"},
        {Language::SimplifiedChinese, 9, u"DPI切换"},
        {Language::TraditionalChinese, 9, u"DPI 切換"},
        {Language::English, 32, u"DPI-"},
        {Language::German, 32, u"DPI -"},
        {Language::German, 35, u"Abfragerate -"},
        {Language::German, 39, u"Öffnen"},
        {Language::German, 48, u"Fenster schließen"},
        {Language::English, 56, u"Disable"},
        {Language::SimplifiedChinese, 61, u"警告！"},
        {Language::TraditionalChinese, 61, u"警告!"},
        {Language::SimplifiedChinese, 64, u"延迟（0~255）"},
        {Language::TraditionalChinese, 64, u"延遲(0 ~ 255)"},
        {Language::English, 65, u"The number of times (0~255,0 said button release end)"},
        {Language::TraditionalChinese, 65, u"次數(0 ~ 255, 0 表示按鍵放開結束)"},
        {Language::SimplifiedChinese, 75, u"确定删除该宏?"},
        {Language::English, 77, u"Arial"},
        {Language::SimplifiedChinese, 77, u"宋体"},
        {Language::TraditionalChinese, 77, u"微軟正黑體"},
        {Language::German, 77, u"Arial"},
    };
    for (const auto& c : cases) {
        // Naming both the list and the line in the trace shows which entry failed.
        SCOPED_TRACE(testing::Message()
                     << "list " << static_cast<int>(c.list) << " line " << c.line);
        EXPECT_EQ(Utf16ToUtf8(LocalText(c.list, c.line)), Utf16ToUtf8(c.text));
    }
}

// Lines that once said something else than the English line: each now means what it says.
TEST(LanguageLists, MendedLinesSayWhatTheEnglishLineSays) {
    const std::pair<int, std::u16string_view> german[] = {
        {4, u"Feuertaste"},
        {5, u"Bedienfeld"},
        {6, u"Beenden"},
        {10, u"Abfragerate"},
        {17, u"Tastaturtasten"},
        {19, u"Tastenkombination"},
        {22, u"Media-Player"},
        {23, u"Vorheriger Titel"},
        {25, u"Wiedergabe/Pause"},
        {26, u"Stopp"},
        {28, u"Lautstärke +"},
        {29, u"Lautstärke -"},
        {33, u"Abfragerate durchschalten"},
        {34, u"Abfragerate +"},
        {37, u"Ausschneiden"},
        {40, u"Einfügen"},
        {42, u"Wiederholen"},
        {43, u"Speichern"},
        {47, u"Startseite"},
        {50, u"Maximieren"},
        {51, u"Minimieren"},
        {53, u"Ausführen"},
        {58, u"E-Mail"},
        {62, u"Verzögerung"},
        {64, u"Verzögerung (0 ~ 255)"},
        {65, u"Anzahl der Wiederholungen (0 ~ 255, 0: bis die Taste losgelassen wird)"},
        {66, u"Eine festgelegte Anzahl von Malen wiederholen"},
        {69, u"Aufnahme starten"},
        {70, u"Aufnahme beenden"},
        {71, u"Verzögerung zwischen aufgenommenen Tasten"},
        {74, u"Verzögerung zwischen Wiederholungen"},
    };
    for (const auto& [line, text] : german) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Utf16ToUtf8(LocalText(Language::German, line)), Utf16ToUtf8(text));
    }
    const std::tuple<Language, int, std::u16string_view> chinese[] = {
        {Language::SimplifiedChinese, 6, u"退出"},      {Language::SimplifiedChinese, 42, u"重做"},
        {Language::TraditionalChinese, 42, u"重做"},    {Language::SimplifiedChinese, 45, u"撤销"},
        {Language::SimplifiedChinese, 48, u"关闭窗口"},
    };
    for (const auto& [list, line, text] : chinese) {
        SCOPED_TRACE(line);
        EXPECT_EQ(Utf16ToUtf8(LocalText(list, line)), Utf16ToUtf8(text));
    }
    // On Linux the Windows key is called Super, in every language.
    for (auto list : AllLanguages) EXPECT_EQ(Utf16ToUtf8(LocalText(list, 57)), "Super");
}

// Settings 0 to 3 pick English, Simplified Chinese, Traditional Chinese and German, while the
// system list comes from the id alone. For example, setting 1 with id 0x0404 gives Simplified
// Chinese as active and Traditional Chinese as system. Only the ids listed in the first five cases
// map to a non-English list; 0x0404 and 0x0C04 both give Traditional Chinese.
TEST(LanguageLists, ListFromSettingOrSystemLanguage) {
    struct Case {
        int setting;
        std::uint16_t systemId;
        Language system;
        Language active;
    };
    const Case cases[] = {
        {-1, 0x0409, Language::English, Language::English},
        {-1, 0x0804, Language::SimplifiedChinese, Language::SimplifiedChinese},
        {-1, 0x0404, Language::TraditionalChinese, Language::TraditionalChinese},
        {-1, 0x0C04, Language::TraditionalChinese, Language::TraditionalChinese},
        {-1, 0x0407, Language::German, Language::German},
        // Other German and Chinese variants get English.
        {-1, 0x0807, Language::English, Language::English},
        {-1, 0x0C07, Language::English, Language::English},
        {-1, 0x1004, Language::English, Language::English},
        {-1, 0x1404, Language::English, Language::English},
        {3, 0x0409, Language::English, Language::German},
        {0, 0x0407, Language::German, Language::English},
        {1, 0x0404, Language::TraditionalChinese, Language::SimplifiedChinese},
        {2, 0x0409, Language::English, Language::TraditionalChinese},
        // Any value outside 0 to 3 follows the system.
        {4, 0x0407, Language::German, Language::German},
        {-2, 0x0804, Language::SimplifiedChinese, Language::SimplifiedChinese},
        {1000, 0x0409, Language::English, Language::English},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.setting << " id " << c.systemId);
        const auto choice = ChooseLanguageLists(c.setting, c.systemId);
        EXPECT_EQ(choice.system, c.system);
        EXPECT_EQ(choice.active, c.active);
    }
    EXPECT_EQ(ChooseLanguageLists(3, 0x0409).text(13), u"Linksklick");
}

// The encoding after '.' and the modifier after '@' are ignored, and language and territory must
// match exactly and case-sensitively. So de_de.UTF-8, a bare "de", de_DE_x and an empty name all
// give 0x0409, the English id.
TEST(SystemLanguage, LocaleNamesMapToTheWindowsIds) {
    struct Case {
        std::string_view locale;
        std::uint16_t id;
    };
    const Case cases[] = {
        {"zh_CN", 0x0804},       {"zh_CN.UTF-8", 0x0804}, {"zh_CN.GB18030", 0x0804},
        {"zh_TW.UTF-8", 0x0404}, {"zh_TW.Big5", 0x0404},  {"zh_HK.UTF-8", 0x0C04},
        {"de_DE.UTF-8", 0x0407}, {"de_DE@euro", 0x0407},  {"de_DE.ISO-8859-15@euro", 0x0407},
        {"de_AT.UTF-8", 0x0409}, {"de_CH.UTF-8", 0x0409}, {"de", 0x0409},
        {"zh_SG.UTF-8", 0x0409}, {"zh", 0x0409},          {"de_DE_x", 0x0409},
        {"en_GB.UTF-8", 0x0409}, {"fr_FR.UTF-8", 0x0409}, {"C", 0x0409},
        {"C.UTF-8", 0x0409},     {"POSIX", 0x0409},       {"", 0x0409},
        {"de_de.UTF-8", 0x0409}, {".UTF-8", 0x0409},      {"@euro", 0x0409},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(LanguageIdOfLocale(c.locale), c.id);
    }
}

// The first non-empty variable decides, even when it is C or POSIX. Thus {"C", "", "de_DE.UTF-8"}
// gives 0x0409 and does not fall through to German.
TEST(SystemLanguage, FirstVariableThatIsSetDecides) {
    struct Case {
        LocaleEnvironment environment;
        std::uint16_t id;
    };
    const Case cases[] = {
        {{"de_DE.UTF-8", "zh_CN.UTF-8", "zh_TW.UTF-8"}, 0x0407},
        {{"", "zh_CN.UTF-8", "de_DE.UTF-8"}, 0x0804},
        {{"", "", "zh_HK.UTF-8"}, 0x0C04},
        {{"C", "", "de_DE.UTF-8"}, 0x0409},
        {{"", "POSIX", "zh_CN.UTF-8"}, 0x0409},
        {{"", "", ""}, 0x0409},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(MessagesLocale(c.environment));
        EXPECT_EQ(SystemLanguageId(c.environment), c.id);
    }
}

// Every text of our own comes in all four languages; only a separator may read alike in
// German, and each language fills in the same numbered places.
TEST(ExtraTexts, EveryTextInEveryLanguage) {
    // Collects the digits after each "%1" to "%9" and sorts them, so a translation may reorder its
    // placeholders but must use the same set. For example, "%2 von %1" gives "12", and "100%" adds
    // nothing.
    const auto places = [](std::u16string_view text) {
        std::u16string found;
        for (std::size_t i = 0; i + 1 < text.size(); ++i) {
            if (text[i] == u'%' && text[i + 1] >= u'1' && text[i + 1] <= u'9') found += text[i + 1];
        }
        std::sort(found.begin(), found.end());
        return found;
    };
    // Walks the ExtraText enum by casting each index below ExtraTextCount.
    for (int index = 0; index < ExtraTextCount; ++index) {
        const auto text = static_cast<ExtraText>(index);
        const auto english = ExtraLocalText(Language::English, text);
        for (auto list : AllLanguages) {
            SCOPED_TRACE(testing::Message() << index << " " << static_cast<int>(list));
            const auto translated = ExtraLocalText(list, text);
            EXPECT_FALSE(translated.empty());
            EXPECT_EQ(places(translated), places(english));
            // The German list separator is the one text allowed to equal the English one.
            const bool alike = list == Language::German && text == ExtraText::ListSeparator;
            if (list != Language::English && !alike) {
                EXPECT_NE(translated, english);
            }
            // The shortcut names stay as they are printed on keys.
            if (text == ExtraText::WaylandShortcutsNotCaptured) {
                EXPECT_NE(translated.find(u"Alt+F4"), std::u16string_view::npos);
            }
        }
    }
    EXPECT_EQ(ExtraLocalText(Language::English, ExtraText::NoMacrosYet),
              u"No macros yet: make one on the Macro page");
    EXPECT_EQ(ExtraLocalText(Language::English, ExtraText::BatteryNoReadingYet), u"no reading yet");
}

// The tray says why the mouse cannot be reached in every state but the connected one.
TEST(ExtraTexts, EachStateWithoutTheReceiverSaysWhy) {
    // Connected has no text; every other state must have one in German exactly when it has one in
    // English.
    const std::pair<ConnectionState, std::u16string_view> cases[] = {
        {ConnectionState::Connected, u""},
        {ConnectionState::NoReceiver, u"The receiver is not plugged in."},
        {ConnectionState::InUse, u"The receiver is in use by another running program."},
        {ConnectionState::NoPermission,
         u"The receiver cannot be opened: install the udev rule (see the README) and plug it in "
         u"again."},
    };
    for (const auto& [state, english] : cases) {
        SCOPED_TRACE(static_cast<int>(state));
        EXPECT_EQ(ConnectionStateText(Language::English, state), english);
        EXPECT_EQ(ConnectionStateText(Language::German, state).empty(), english.empty());
    }
}

// The file texts in English are korvanectl's words; the file name is printable in all four.
TEST(ExtraTexts, FileTextsFillInTheFileAndTheReason) {
    // The path carries an escape byte and "%2". The German text shows the byte written as \x1B and
    // the "%2" left as it is, so the filled-in path is not expanded again.
    const FileError error{"/tmp/a\x1B%2.pro", "Permission denied"};
    EXPECT_EQ(Utf16ToUtf8(LocalWriteFailureText(Language::English, error)),
              WriteFailureText(error));
    EXPECT_EQ(LocalWriteFailureText(Language::German, error),
              u"'/tmp/a\\x1B%2.pro' kann nicht geschrieben werden: Permission denied");
    // A default-constructed result and an unreadable one must both read exactly like
    // ImportFailureText.
    ImportResult invalid;
    EXPECT_EQ(Utf16ToUtf8(LocalImportFailureText(Language::English, error.path, invalid)),
              ImportFailureText(error.path, invalid));
    const ImportResult unreadable{ImportResult::Outcome::Unreadable, "No such file or directory"};
    EXPECT_EQ(Utf16ToUtf8(LocalImportFailureText(Language::English, error.path, unreadable)),
              ImportFailureText(error.path, unreadable));
    // Each "%n" is replaced from the arguments in one pass. "%2" becomes the literal "%1", which
    // is not expanded again. "%1" becomes "a", "%3" has no argument and stays, and "100%" is
    // untouched.
    EXPECT_EQ(FillText(u"%2 %1 %3 100%", {u"a", u"%1"}), u"%1 a %3 100%");
}

// The unit follows the time scale: days from two days on, hours from one hour on, minutes below.
TEST(ExtraTexts, TimeLeftInDaysHoursOrWholeMinutes) {
    // Durations are in milliseconds.
    constexpr std::int64_t Minute = 60 * 1000;
    constexpr std::int64_t Hour = 60 * Minute;
    // Minutes are cut down to whole minutes, with at least one: 0 and 90 s both give 1, and 59 min
    // 59 s gives 59. Hours and days round to the nearest: 90 min gives 2 hours, 4 days 11 h gives
    // 4 days and 4 days 13 h gives 5. Days take over at 48 h, so 47 h still reads as hours.
    const struct {
        std::int64_t ms;
        Language list;
        std::u16string_view text;
    } cases[] = {
        {0, Language::English, u"about 1 minute left"},
        {90 * 1000, Language::English, u"about 1 minute left"},
        {59 * Minute + 59 * 1000, Language::English, u"about 59 minutes left"},
        {Hour, Language::English, u"about 1 hour left"},
        {90 * Minute, Language::German, u"noch etwa 2 Stunden"},
        {47 * Hour, Language::SimplifiedChinese, u"大约还剩 47 小时"},
        {48 * Hour, Language::English, u"about 2 days left"},
        {4 * 24 * Hour + 11 * Hour, Language::TraditionalChinese, u"大約還剩 4 天"},
        {4 * 24 * Hour + 13 * Hour, Language::German, u"noch etwa 5 Tage"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeLeftText(c.list, c.ms), c.text) << c.ms;
    }
}

// Every file notice reads in all four languages with its file, its reason or kept name and
// its profile filled in; the English words are korvanectl's.
TEST(ExtraTexts, FileNoticesInEveryLanguage) {
    // An escape byte and "%2" in the file name, and "%1" in the reason, test that arguments are
    // escaped once and never expanded.
    const std::filesystem::path file = "/cfg/a\x1B%2.kmq";
    const std::filesystem::path kept = "/cfg/a.kmq.damaged";
    const std::string reason = "Permission denied %1";
    std::vector<FileNotice> notices;
    for (int index = 0; index < FileNoticeKindCount; ++index) {
        const auto kind = static_cast<FileNoticeKind>(index);
        // Kept-aside notices carry the kept path and no reason; all others carry the reason.
        const bool keptAside = kind == FileNoticeKind::MacrosKeptAside ||
                               kind == FileNoticeKind::ProfileKeptAside ||
                               kind == FileNoticeKind::BatteryHistoryKeptAside;
        const bool ofProfile = kind == FileNoticeKind::ProfileUnreadable ||
                               kind == FileNoticeKind::ProfileNotKeptAside ||
                               kind == FileNoticeKind::ProfileKeptAside;
        notices.push_back({.kind = kind,
                           .file = file,
                           .detail = keptAside ? std::string() : reason,
                           .kept = keptAside ? kept : std::filesystem::path(),
                           .profile = ofProfile ? 3 : 0});
    }
    for (const FileNotice& notice : notices) {
        const bool keptAside = !notice.kept.empty();
        // The second argument each text must contain: the quoted kept path, or the raw reason.
        const std::u16string second = keptAside ? u"'/cfg/a.kmq.damaged'" : u"Permission denied %1";
        const std::string english = FileNoticeText(notice);
        EXPECT_EQ(Utf16ToUtf8(LocalFileNoticeText(Language::English, notice)), english);
        for (auto list : AllLanguages) {
            SCOPED_TRACE(testing::Message()
                         << static_cast<int>(notice.kind) << " " << static_cast<int>(list));
            const std::u16string text = LocalFileNoticeText(list, notice);
            // The file always appears quoted, with its escape byte written out as \x1B.
            EXPECT_NE(text.find(u"'/cfg/a\\x1B%2.kmq'"), std::u16string::npos);
            EXPECT_NE(text.find(second), std::u16string::npos);
            if (notice.profile == 3) {
                EXPECT_NE(text.find(u'4'), std::u16string::npos);
            }
            // Only the arguments' own "%1" and "%2" are left.
            const std::size_t places = std::count(text.begin(), text.end(), u'%');
            EXPECT_EQ(places, keptAside ? 1u : 2u);
            // Every translation must differ from korvanectl's English wording.
            if (list != Language::English) {
                EXPECT_NE(Utf16ToUtf8(text), english);
            }
        }
    }
}

}  // namespace
}  // namespace korvane

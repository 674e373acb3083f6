/*
 * Binds a MacroManager to the skin elements and Qt widgets of one placement, the pop-up or the
 * Macro page (inPage). MacroPanel serves as the manager's port and as a user of the shared KeyTap,
 * so recorded keys reach RecordKey and go on to the manager. Show must come first: it keeps the
 * skin, prepares its elements, opens the manager and renders. Before that, and after Detach, skin_
 * is null and Click and Render do nothing. Each user action goes to the manager, and Render then
 * copies its ManagerLook into the skin and the list controls.
 */
#include "popup/macro_panel.h"

#include <QEvent>
#include <QFileDialog>
#include <span>

#include "configuration/printable_text.h"
#include "files/read_file.h"
#include "platform/core/qt_text.h"
#include "skin/bmp_reader.h"
#include "skin/skin.h"
#include "skin/skin_picture.h"
#include "ui/extra_texts.h"
#include "ui/skin_names.h"
#include "ui/skinned_menu.h"

namespace korvane {

namespace {

namespace names = skin_names;

// Elements of the macro manager, by their place in skin_names::MacroManager.
enum ManagerElement : std::size_t {
    DelaysElement = 0,
    LoopOnOffElement = 1,
    NameEditElement = 2,
    MacroSelectElement = 3,
    // DelayModeElements covers indices 4 to 6 and LoopModeElements covers 7 to 9; the subspans
    // below take three names from each start.
    DelayModeElements = 4,  // on, off, fixed
    LoopModeElements = 7,   // times, until pressed, until released
    RecordElement = 10,
    EditTimesElement = 12,
    NewElement = 14,
    DeleteElement = 15,
    ImportElement = 16,
    ExportElement = 17,
};
// Checks at build time that these indices match the names at those places in the skin's list, so a
// reordered list fails to compile.
static_assert(names::MacroManager[DelayModeElements] == "BUTTON_Delay_ON" &&
              names::MacroManager[LoopModeElements] == "BUTTON_LoopTimes" &&
              names::MacroManager[RecordElement] == "BUTTON_Start_Record" &&
              names::MacroManager[ExportElement] == "Export");
const std::span<const std::string_view> DelayModes =
    std::span(names::MacroManager).subspan(DelayModeElements, 3);
const std::span<const std::string_view> LoopModes =
    std::span(names::MacroManager).subspan(LoopModeElements, 3);
std::string_view ManagerName(std::size_t element) {
    return names::MacroManager[element];
}

QString OwnText(Language language, ExtraText text) {
    return ToQString(ExtraLocalText(language, text));
}

// The filter reads as the localized file-type name followed by " (*.kmq)".
QString MacroFilter(Language language) {
    return OwnText(language, ExtraText::MacroFileType) + QStringLiteral(" (*.kmq)");
}

const QString MacroSuffix = QStringLiteral("kmq");
constexpr std::size_t StatePictureSizeLimit = 64 * 1024;

// The strip of the list's state pictures, five cells side by side, drawn for `scale`; nothing
// when the file is missing or is no such strip.
std::optional<QImage> ReadStateStrip(const std::string& path, int scale) {
    // Rejects a strip narrower than one scale-wide cell per picture or shorter than scale pixels.
    // With five pictures, for example, the 2x file needs a width of at least 10 and a height of at
    // least 2. The QImage wraps the raster's bytes, so copy() takes its own pixels before the
    // raster goes.
    const FileContent file = ReadFile(path, StatePictureSizeLimit);
    if (!file.read()) return std::nullopt;
    const std::optional<Raster> strip = DecodeBmp(file.bytes);
    if (!strip || strip->Width() < names::MacroStatePictureCount * scale ||
        strip->Height() < scale) {
        return std::nullopt;
    }
    return QImage(strip->Row(0), strip->Width(), strip->Height(),
                  static_cast<qsizetype>(strip->Stride()), QImage::Format_BGR888)
        .copy();
}

struct MouseItem {
    ExtraText caption;
    std::uint8_t code;
};
// Order of the mouse submenus in the entry menu.
constexpr MouseItem MouseItems[] = {{ExtraText::MouseLeft, MouseLeft},
                                    {ExtraText::MouseRight, MouseRight},
                                    {ExtraText::MouseMiddle, MouseMiddle},
                                    {ExtraText::MouseForward, MouseForward},
                                    {ExtraText::MouseBackward, MouseBack}};

// Choosing a macro or finishing a name re-renders, because both change the look. Choosing an entry
// only moves the selection, which no part of ManagerLook depends on. The fixed-delay handler hands
// back the bound that must replace the edit's text.
ManagerControls::Handlers ControlHandlers(MacroManager& manager, std::function<void()> render,
                                          std::function<void(QPoint)> entryMenu) {
    ManagerControls::Handlers handlers;
    handlers.macroChosen = [&manager, render](int row) {
        manager.SelectMacro(row);
        render();
    };
    handlers.entryChosen = [&manager](int entry) { manager.SelectEntry(entry); };
    handlers.entryMenu = std::move(entryMenu);
    handlers.nameFinished = [&manager, render](std::optional<std::u16string_view> text) {
        manager.FinishNaming(text);
        render();
    };
    handlers.fixedDelayEdited = [&manager](std::u16string_view text) {
        return manager.FixedDelayEdited(text);
    };
    return handlers;
}

}  // namespace

MacroPanel::MacroPanel(QWidget* parent, bool inPage, MacroStore& store, KeyTap& tap,
                       Language language, const std::string& skinFolder)
    : parent_(parent),
      inPage_(inPage),
      language_(language),
      tap_(tap),
      manager_(store, *this, inPage),
      controls_(parent, !inPage,
                ControlHandlers(
                    manager_, [this] { Render(); }, [this](QPoint at) { OpenEntryMenu(at); })) {
    // The state pictures load before anything is shown, so the first Render can use them.
    LoadStatePictures(skinFolder);
    // The name field after New says what to type.
    controls_.name().setPlaceholderText(OwnText(language_, ExtraText::NewMacroName));
    // A recording stops taking keys when its list goes, as on a change of the main window's
    // page; the hold of the keyboard follows the list.
    controls_.sequence().installEventFilter(this);
    // Two watchers sit on the sequence list. This panel's filter ends a page recording when the
    // list hides, and the tap moves the keyboard hold as the list shows or hides.
    tap_.Watch(controls_.sequence());
}

// The watch is removed and the tap let go before the panel goes, so the tap keeps no pointer to
// it. Release does nothing when another user holds the tap.
MacroPanel::~MacroPanel() {
    tap_.Forget(controls_.sequence());
    tap_.Release(*this);
    controls_.sequence().removeEventFilter(this);
}

void MacroPanel::Show(TSkin& skin) {
    skin_ = &skin;
    Prepare(skin);
    manager_.Open();
    Render();
}

// In the page the loop modes and the times edit are disabled here once, and Render never touches
// the loop modes there.
void MacroPanel::Prepare(TSkin& skin) {
    skin.MakeCheck(ManagerName(DelaysElement), -1);
    skin.MakeCheck(ManagerName(LoopOnOffElement), -1);
    skin.SetChecked(ManagerName(LoopOnOffElement), true);
    // The Macro page's box takes clicks to say where playback is chosen; it stays ticked.
    skin.SetEnabled(ManagerName(LoopOnOffElement), inPage_);
    skin.SetVisible(ManagerName(NameEditElement), false);
    skin.SetVisible(ManagerName(MacroSelectElement), true);
    for (const auto name : DelayModes) skin.MakeCheck(name, -1);
    skin.MakeChecks(LoopModes, 0);
    if (inPage_) skin.SetEnabledList(LoopModes, false);
    skin.MakeCheck(ManagerName(RecordElement), -1);
    controls_.Place(skin);
    if (inPage_) skin.SetEnabled(ManagerName(EditTimesElement), false);
}

// The element's index in the names list picks the handler, with the delay and loop mode ranges
// tested first. The delay box and modes pass IsChecked, which is read as the state after the
// click. The macro select button opens the menu and returns without Render, and so does any name
// that is not handled.
void MacroPanel::Click(const TSkinButton& element) {
    if (!skin_) return;
    const std::string& name = element.Name;
    const int index = IndexOfName(name, names::MacroManager);
    if (index < 0) return;
    const auto at = static_cast<std::size_t>(index);
    if (at >= DelayModeElements && at < DelayModeElements + DelayModes.size()) {
        manager_.ClickDelayMode(static_cast<int>(at - DelayModeElements), skin_->IsChecked(name));
    } else if (at >= LoopModeElements && at < LoopModeElements + LoopModes.size()) {
        manager_.ClickLoopMode(static_cast<int>(at - LoopModeElements));
    } else {
        switch (at) {
            case DelaysElement:
                manager_.ClickDelays(skin_->IsChecked(name));
                break;
            case LoopOnOffElement:
                // The loop box is ticked again at once, so it never stays unticked; the hint shows
                // only when a hint service is set.
                skin_->SetChecked(name, true);
                if (services_.hint) {
                    services_.hint(*skin_, element,
                                   ExtraLocalText(language_, ExtraText::MacroLoopChosenPerButton));
                }
                break;
            case RecordElement:
                manager_.ClickRecord();
                break;
            case MacroSelectElement:
                PopupAtElement(menu_, *skin_, element);
                return;
            case NewElement:
                manager_.NewMacro();
                break;
            case DeleteElement:
                manager_.DeleteMacro();
                break;
            case ImportElement:
                ImportMacros();
                break;
            case ExportElement:
                ExportMacros();
                break;
            default:
                return;
        }
    }
    Render();
}

// Stopping first adds the releases of held keys and commits the recording, so the saved list is
// complete. saved reports whether the book holds nothing unsaved after the write.
bool MacroPanel::Commit(bool* saved) {
    manager_.StopRecording();
    const bool fits = manager_.Commit(true);
    if (saved) *saved = !manager_.book().unsaved();
    return fits;
}

// Closed ends recording and naming with their usual effects and lets the tap go; Reload then reads
// the file again over them.
void MacroPanel::Revert() {
    manager_.Closed();
    manager_.Reload();
    Render();
}

void MacroPanel::End() {
    manager_.Closed();
    Render();
}

// With skin_ null, Render, Click and ShowNameEdit do nothing until the next Show.
void MacroPanel::Detach() {
    manager_.Closed();
    controls_.Hide();
    skin_ = nullptr;
}

// The pending scroll goes to the controls once and is then cleared, so later renders do not scroll
// again. In the page the loop modes stay as Prepare left them.
void MacroPanel::Render() {
    if (!skin_) return;
    TSkin& skin = *skin_;
    const ManagerLook look = manager_.Look();
    skin.SetEnabled(ManagerName(DeleteElement), look.deleteEnabled);
    skin.SetEnabled(ManagerName(NewElement), look.newEnabled);
    skin.SetEnabled(ManagerName(DelaysElement), look.delayEnabled);
    skin.SetEnabledList(DelayModes, look.delayEnabled);
    skin.SetEnabled(ManagerName(ImportElement), look.commandsEnabled);
    skin.SetEnabled(ManagerName(ExportElement), look.commandsEnabled);
    skin.SetEnabledList(names::PopupOk, look.commandsEnabled);
    skin.SetEnabled(ManagerName(MacroSelectElement), look.macroSelectEnabled);
    skin.SetVisible(ManagerName(MacroSelectElement), look.macroSelectVisible);
    skin.SetCaption(ManagerName(MacroSelectElement), look.macroCaption);
    skin.SetChecked(ManagerName(RecordElement), look.recording);
    skin.SetChecked(ManagerName(DelaysElement), look.delaysChecked);
    for (std::size_t i = 0; i < DelayModes.size(); ++i) {
        skin.SetChecked(DelayModes[i], look.delayMode[i]);
    }
    if (!inPage_) {
        skin.SetEnabledList(LoopModes, look.loopEnabled);
        for (std::size_t i = 0; i < LoopModes.size(); ++i) {
            skin.SetChecked(LoopModes[i], look.loopMode[i]);
        }
    }
    controls_.Render(manager_, statePictures_, pendingScroll_);
    pendingScroll_.reset();
    skin.Present(false);
}

void MacroPanel::Refreshed() {
    // A placement not shown draws when it shows again.
    if (controls_.sequenceShown()) Render();
}

// Each action carries its row index, which MacroChosen hands back to the manager.
void MacroPanel::RebuildMenu() {
    menu_.clear();
    const auto& list = manager_.book().names();
    for (std::size_t row = 0; row < list.size(); ++row) {
        menu_.addAction(ToQString(PrintableName(list[row])))->setData(static_cast<int>(row));
    }
    PrepareSkinnedMenu(menu_, [this](QAction* item) { MacroChosen(item->data().toInt()); });
}

void MacroPanel::MacroChosen(int row) {
    manager_.SelectMacro(row);
    Render();
}

// exec blocks until an item runs or the menu closes. Render follows either way, so an insertion, a
// deletion or a started recording shows at once.
void MacroPanel::OpenEntryMenu(QPoint at) {
    if (!manager_.EntryMenuOpens()) return;
    QMenu menu;
    if (manager_.EntryMenuOffersInsertion()) {
        menu.addAction(OwnText(language_, ExtraText::RecordBefore),
                       [this] { manager_.RecordBefore(); });
        menu.addAction(OwnText(language_, ExtraText::RecordAfter),
                       [this] { manager_.RecordAfter(); });
        QMenu* mouse = menu.addMenu(OwnText(language_, ExtraText::InsertMouseEvent));
        for (const MouseItem& button : MouseItems) {
            QMenu* events = mouse->addMenu(OwnText(language_, button.caption));
            // The code is captured by value for each button, so every submenu inserts its own
            // button.
            const std::uint8_t code = button.code;
            events->addAction(OwnText(language_, ExtraText::MouseDown),
                              [this, code] { manager_.InsertMouse(code, MouseInsert::Down); });
            events->addAction(OwnText(language_, ExtraText::MouseUp),
                              [this, code] { manager_.InsertMouse(code, MouseInsert::Up); });
            events->addAction(OwnText(language_, ExtraText::MouseClick),
                              [this, code] { manager_.InsertMouse(code, MouseInsert::Click); });
        }
    }
    menu.addAction(OwnText(language_, ExtraText::DeleteEntry), [this] { manager_.DeleteEntry(); });
    menu.exec(at);
    Render();
}

// Dialogs open over the top window of the sequence list.
QWidget* MacroPanel::DialogParent() {
    return controls_.sequence().window();
}

void MacroPanel::ImportMacros() {
    const QString file = QFileDialog::getOpenFileName(
        DialogParent(), OwnText(language_, ExtraText::ImportMacrosTitle), services_.macroFolder,
        MacroFilter(language_));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty()) return;
    // Even a failed read refreshes the list and selection inside Import; the notice follows.
    if (!manager_.Import(std::filesystem::path(file.toStdString()))) {
        Notice(ExtraLocalText(language_, ExtraText::MacroImportInvalid));
    }
}

void MacroPanel::ExportMacros() {
    QFileDialog dialog(DialogParent(), OwnText(language_, ExtraText::ExportMacrosTitle),
                       services_.macroFolder, MacroFilter(language_));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The .kmq suffix is added when the typed name has none.
    dialog.setDefaultSuffix(MacroSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // Write errors are reported as for a save of the macro file.
    FileWritten(
        manager_.Export(std::filesystem::path(dialog.selectedFiles().constFirst().toStdString())));
}

// A cell's side is the strip's width divided by the picture count. For a width of 80 and five
// pictures the side is 16, and cell 2 copies x 32 to 47. The 2x cells get a device pixel ratio of
// 2, so the icon can use them on dense screens.
void MacroPanel::LoadStatePictures(const std::string& skinFolder) {
    // Without the picture the list shows captions only; without its 2x form the list is
    // scaled up on dense screens.
    const std::string file = skinFolder + std::string(names::MacroStatePicturesFile);
    const std::optional<QImage> strip = ReadStateStrip(file, 1);
    if (!strip) return;
    const std::optional<QImage> strip2x = ReadStateStrip(ScaledPictureName(file, 2), 2);
    const int side = strip->width() / names::MacroStatePictureCount;
    for (std::size_t i = 0; i < statePictures_.size(); ++i) {
        const int cell = static_cast<int>(i);
        QIcon icon(QPixmap::fromImage(strip->copy(cell * side, 0, side, strip->height())));
        if (strip2x) {
            const int side2x = strip2x->width() / names::MacroStatePictureCount;
            QImage cell2x = strip2x->copy(cell * side2x, 0, side2x, strip2x->height());
            cell2x.setDevicePixelRatio(2);
            icon.addPixmap(QPixmap::fromImage(cell2x));
        }
        statePictures_[i] = icon;
    }
}

// Without a notice service the text is dropped.
void MacroPanel::Notice(std::u16string_view text) {
    if (services_.notice) services_.notice(text);
}

bool MacroPanel::eventFilter(QObject* watched, QEvent* event) {
    // The Macro page went (another page, profile or a hidden window): a recording stops and
    // keeps its entries, and a macro being named is dropped.
    if (event->type() == QEvent::Hide && inPage_ && watched == &controls_.sequence() &&
        (manager_.recording() || manager_.naming())) {
        End();
    }
    // The base result lets the list handle its hide as usual.
    return QObject::eventFilter(watched, event);
}

// The tap reads this through its own HookWindowActive: true only while the parent's top window is
// active.
bool MacroPanel::HookWindowActive() const {
    return parent_ && parent_->window()->isActiveWindow();
}

bool MacroPanel::Recording() const {
    // A recording left behind on a placement that is no longer shown records nothing.
    return manager_.recording() && controls_.sequenceShown();
}

// Render after each key, so new entries and a stop at the limit show at once.
void MacroPanel::RecordKey(std::string_view name, std::uint8_t code, bool press) {
    manager_.RecordKey(name, code, press);
    Render();
}

void MacroPanel::ShowNameEdit(bool shown) {
    if (skin_) controls_.ShowNameEdit(*skin_, shown);
}

bool MacroPanel::AskDeleteMacro() {
    // Without a dialog service the answer is false, and nothing is deleted.
    return services_.dialog && services_.dialog(names::DeleteMacroWarningFile) == DialogResult::Ok;
}

void MacroPanel::WarnNoMacroToRecord() {
    if (services_.dialog) services_.dialog(names::MacroSetWarningFile);
}

void MacroPanel::WarnFileChangedOnDisk() {
    Notice(ExtraLocalText(language_, ExtraText::MacroFileChangedOnDisk));
}

void MacroPanel::FileWritten(const SaveResult& result) {
    // One notice per error; a result without errors shows nothing.
    for (const FileError& error : result.errors()) Notice(LocalWriteFailureText(language_, error));
}

}  // namespace korvane

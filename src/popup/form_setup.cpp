/*
 * Runs the setup popup on a skinned modal window in five modes: key combination, mouse fire key,
 * keyboard fire key, macro selection and the macro manager. It also drives the macro manager when
 * that is embedded in a page skin of the main window. RunMode prepares the skin's elements for the
 * mode, shows a working copy of the caller's record, runs the modal loop and copies the record
 * back only on OK. Element clicks pass through Click to ClickInMode or ManagerClick, and after
 * each change RenderManager draws the manager's model into the skin and into both sets of native
 * controls. The key hook and the keyboard hold are kept in step by UpdateKeyboardGrab, which runs
 * on every activation, focus, show and hide change.
 */
#include "popup/form_setup.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QWindow>
#include <span>

#include "configuration/printable_text.h"
#include "files/read_file.h"
#include "platform/core/qt_text.h"
#include "platform/display/window_system.h"
#include "skin/bmp_reader.h"
#include "skin/skin.h"
#include "ui/action_keys.h"
#include "ui/extra_texts.h"
#include "ui/place_control.h"
#include "ui/skin_names.h"
#include "ui/skinned_menu.h"

namespace korvane {

namespace {

namespace names = skin_names;

constexpr std::size_t NoneElement = 0;
constexpr std::size_t SingleKeyElement = 5;
// Skips the first name of the key combination list, the "none" check, and takes one element for
// each entry of Modifiers. Index i here therefore pairs with Modifiers[i].
const std::span<const std::string_view> ModifierElements =
    std::span(names::KeyCombination).subspan(1, Modifiers.size());
constexpr std::size_t MacroElement = 0;
// Every name after the macro caption element counts as a repeat style; a style's position in this
// span is what ChooseRepeatStyle receives.
const std::span<const std::string_view> RepeatElements = std::span(names::SelectMacro).subspan(1);
constexpr std::size_t ButtonElement = 0;
constexpr std::size_t SpeedElement = 1;
constexpr std::size_t TimesElement = 2;

// Elements of the macro manager, by their place in skin_names::MacroManager.
enum ManagerElement : std::size_t {
    DelaysElement = 0,
    LoopOnOffElement = 1,
    NameEditElement = 2,
    MacroSelectElement = 3,
    DelayModeElements = 4,  // on, off, fixed
    LoopModeElements = 7,   // times, until pressed, until released
    RecordElement = 10,
    EditTimesElement = 12,
    NewElement = 14,
    DeleteElement = 15,
    ImportElement = 16,
    ExportElement = 17,
};
// Fails the build if the enum indexes stop matching the positions of these names in
// skin_names::MacroManager, for example after the list is reordered.
static_assert(names::MacroManager[DelayModeElements] == "BUTTON_Delay_ON" &&
              names::MacroManager[LoopModeElements] == "BUTTON_LoopTimes" &&
              names::MacroManager[RecordElement] == "BUTTON_Start_Record" &&
              names::MacroManager[ExportElement] == "Export");
// Three consecutive names from index 4: delay on, off and fixed. LoopModes below likewise spans
// indexes 7 to 9.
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

QString MacroFilter(Language language) {
    return OwnText(language, ExtraText::MacroFileType) + QStringLiteral(" (*.kmq)");
}

const QString MacroSuffix = QStringLiteral("kmq");
// Size limit passed to ReadFile for the macro state picture strip.
constexpr std::size_t StatePictureSizeLimit = 64 * 1024;

struct MouseItem {
    ExtraText caption;
    std::uint8_t code;
};
constexpr MouseItem MouseItems[] = {{ExtraText::MouseLeft, MouseLeft},
                                    {ExtraText::MouseRight, MouseRight},
                                    {ExtraText::MouseMiddle, MouseMiddle},
                                    {ExtraText::MouseForward, MouseForward},
                                    {ExtraText::MouseBackward, MouseBack}};

// Digits of the speed and times edits.
constexpr int EditDigits = 3;
// Pure white is the transparent colour of the window's shape.
constexpr TColor Transparent = 0xFFFFFF;

bool Contains(std::span<const std::string_view> list, std::string_view name) {
    // IndexOfName is negative for a name not in the list.
    return IndexOfName(name, list) >= 0;
}

bool CapturesKeys(PopupMode mode) {
    // Only these two modes take a tapped key into the key edit, so only they switch the key hook
    // on and start a capture.
    return mode == PopupMode::KeyCombination || mode == PopupMode::KeyboardFireKey;
}

}  // namespace

TFormSetup::TFormSetup(std::string skinFolder, QWidget* mainWindow, MacroBook& macros,
                       Language language, Notice notice, SkinWindowLook look)
    : SkinnedModal(std::move(skinFolder), mainWindow, Stacking::OnMainWindow, look),
      macros_(macros),
      language_(language),
      notice_(std::move(notice)),
      hook_(*this),
      speed_(this, EditDigits),
      repeat_(this, EditDigits),
      keyboard_(this, 0),
      manager_(macros_, *this),
      popupControls_(this, true, ControlHandlers()),
      pageControls_(mainWindow, false, ControlHandlers()) {
    // The working record is reset and the state pictures loaded before any control can render
    // them.
    setWindowTitle(QStringLiteral("FormSetup"));
    macros_.resetWorkingRecord();
    LoadStatePictures();
    // The capture hands every hooked key to hook_ and asks hook_ whether keys are currently being
    // swallowed.
    capture_ = std::make_unique<KeyCapture>(KeyCapture::Sink{
        [this](unsigned vk, unsigned flags) { return hook_.OnHookedKey(vk, flags); },
        [this] { return hook_.Swallowing(); }});
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                // Activating or deactivating the application changes whether the hook may swallow
                // keys, so the hold is recomputed right after.
                hook_.ApplicationActivated(state == Qt::ApplicationActive);
                UpdateKeyboardGrab();
            });
    connect(qApp, &QApplication::focusChanged, this, [this] { UpdateKeyboardGrab(); });
    // A hold asked for before the window was mapped may have been refused: a window that
    // becomes active asks again.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { UpdateKeyboardGrab(true); });
    // A recording stops taking keys when its list goes, as on a change of the main window's page.
    popupControls_.sequence().installEventFilter(this);
    // Both key-sequence lists are watched, so eventFilter sees their show and hide events.
    pageControls_.sequence().installEventFilter(this);
    // The name field after New says what to type.
    for (ManagerControls* controls : {&popupControls_, &pageControls_}) {
        controls->name().setPlaceholderText(
            ToQString(ExtraLocalText(language_, ExtraText::NewMacroName)));
    }
    // Each edit of the speed or times text is clamped at once; see KeepInBounds.
    connect(&speed_, &QLineEdit::textChanged, this,
            [this] { KeepInBounds(speed_, SpeedMinimum, SpeedMaximum); });
    connect(&repeat_, &QLineEdit::textChanged, this,
            [this] { KeepInBounds(repeat_, 0, TimesMaximum); });
}

TFormSetup::~TFormSetup() {
    // Nothing may ask for the keyboard while the members go.
    disconnect(qApp, nullptr, this, nullptr);
    popupControls_.sequence().removeEventFilter(this);
    pageControls_.sequence().removeEventFilter(this);
    // The capture goes before the skin, while hook_, which its sink calls, still exists.
    capture_.reset();
    CloseSkin();
}

PopupResult TFormSetup::ShowSetupPopup(std::string_view skinFile, PopupMode mode,
                                       MacroRecord& record) {
    OpenSkin(
        skinFile, [this](const TSkinButton& element) { Click(element); }, Transparent);
    return RunMode(mode, record);
}

PopupResult TFormSetup::RunMode(PopupMode mode, MacroRecord& record) {
    mode_ = mode;
    // The popup edits only macros_.working. The caller's record changes only on OK, at the end of
    // this method.
    macros_.working = record;
    menuTag_ = 0;
    // If the skin failed to open, the popup reports Cancel without showing anything.
    if (!modalSkin()) return PopupResult::Cancel;

    // A popup run is never embedded; ShowMacroPage is what sets this back to true.
    embedded_ = false;
    speed_.hide();
    repeat_.hide();
    keyboard_.hide();
    popupControls_.Hide();
    pageControls_.Hide();
    PrepareElements();
    // The hook is switched off while the elements are prepared, and only capture modes switch it
    // on again below.
    SwitchKeyHook(false, true);
    if (mode_ == PopupMode::MacroManager) manager_.Open(false);

    // With no macro to choose, the skin is closed and NoMacros is returned instead of an empty
    // popup.
    if (mode_ == PopupMode::MacroSelection && !OpenMacroSelection(macros_)) {
        CloseSkin();
        return PopupResult::NoMacros;
    }
    // A cancel puts the run's macro table back as it is now.
    if (mode_ == PopupMode::MacroManager || mode_ == PopupMode::MacroSelection) {
        // ModalEnding restores this snapshot unless an OK cleared it in Click.
        tableOnOpen_ = macros_.table;
    }
    RebuildMenu();
    ShowWorkingRecord();
    if (CapturesKeys(mode_)) SwitchKeyHook(true, true);

    // The callback given to RunModal starts the capture in capture modes. The result is Ok only
    // for DialogResult::Ok.
    const bool ok = RunModal([this] {
                        if (CapturesKeys(mode_)) StartCapture();
                    }) == DialogResult::Ok;
    if (ok) record = macros_.working;
    return ok ? PopupResult::Ok : PopupResult::Cancel;
}

void TFormSetup::RebuildMenu() {
    // Mouse fire key mode lists three button captions whose data is the button index 0 to 2.
    // Selection and manager modes list macro names whose data is their row. Every other mode
    // leaves the menu empty. MenuItemChosen reads the data into menuTag_.
    menu_.clear();
    if (mode_ == PopupMode::MouseFireKey) {
        for (int button = 0; button < 3; ++button) {
            menu_.addAction(ToQString(LocalText(language_, button)))->setData(button);
        }
    } else if (mode_ == PopupMode::MacroSelection || mode_ == PopupMode::MacroManager) {
        const auto& list = macros_.names();
        for (std::size_t row = 0; row < list.size(); ++row) {
            menu_.addAction(ToQString(PrintableName(list[row])))->setData(static_cast<int>(row));
        }
    }
    PrepareSkinnedMenu(menu_, [this](QAction* item) { MenuItemChosen(item); });
}

void TFormSetup::PrepareElements() {
    switch (mode_) {
        case PopupMode::KeyCombination:
            // Key combination mode makes the none and modifier elements checks and lays the key
            // edit over the single-key element.
            modalSkin()->MakeCheck(names::KeyCombination[NoneElement], -1);
            for (const auto name : ModifierElements) modalSkin()->MakeCheck(name, -1);
            PlaceControl(modalSkin(), names::KeyCombination[SingleKeyElement], &keyboard_, -1, -1);
            break;
        case PopupMode::MouseFireKey:
            PlaceControl(modalSkin(), names::FireKey[SpeedElement], &speed_, -1, -1);
            PlaceControl(modalSkin(), names::FireKey[TimesElement], &repeat_, -1, -1);
            break;
        case PopupMode::KeyboardFireKey:
            PlaceControl(modalSkin(), names::FireKey[ButtonElement], &keyboard_, -1, -1);
            PlaceControl(modalSkin(), names::FireKey[SpeedElement], &speed_, -1, -1);
            PlaceControl(modalSkin(), names::FireKey[TimesElement], &repeat_, -1, -1);
            break;
        case PopupMode::MacroSelection:
            modalSkin()->MakeChecks(RepeatElements, 0);
            break;
        case PopupMode::MacroManager:
            PrepareManager(*modalSkin(), false);
            break;
        case PopupMode::None:
            break;
    }
}

void TFormSetup::ShowWorkingRecord() {
    // The manager mode draws its own state; every other mode shows the record's fields below.
    if (mode_ == PopupMode::MacroManager) return RenderManager();
    const MacroRecord& record = macros_.working;
    if (mode_ == PopupMode::MacroSelection) {
        modalSkin()->SetCaption(names::SelectMacro[MacroElement], PrintableName(record.name.get()));
        const auto styles = RepeatStyles(record);
        for (std::size_t i = 0; i < RepeatElements.size(); ++i) {
            modalSkin()->SetChecked(RepeatElements[i], styles[i]);
        }
        // The menu tag follows the selected row, so the menu and the caption agree before any
        // choice is made.
        menuTag_ = macros_.selectedRow();
        modalSkin()->Present(false);
        return;
    }
    const ModeDisplay display = DisplayOfRecord(record);
    keyboard_.setKey(
        QString::fromUtf8(display.key.name.data(), static_cast<qsizetype>(display.key.name.size())),
        display.key.code);
    if (mode_ == PopupMode::KeyCombination) {
        modalSkin()->SetChecked(names::KeyCombination[NoneElement], display.noneChecked);
        modalSkin()->SetEnabledList(ModifierElements, display.modifiersEnabled);
        for (std::size_t i = 0; i < ModifierElements.size(); ++i) {
            modalSkin()->SetChecked(ModifierElements[i], display.modifiersChecked[i]);
        }
    } else {
        // The speed is carried nowhere: set to 0, it shows its lower bound.
        speed_.setText(QStringLiteral("0"));
        repeat_.setText(QString::number(display.times));
        if (mode_ == PopupMode::MouseFireKey) {
            // The button is kept in menuTag_, which is what CommitWorkingRecord hands on as the
            // mouse button.
            menuTag_ = display.mouseButton;
            modalSkin()->SetCaption(names::FireKey[ButtonElement],
                                    LocalText(language_, display.mouseButton));
        }
    }
    modalSkin()->Present(false);
}

bool TFormSetup::CommitWorkingRecord() {
    // Selection and manager modes commit through their own paths; the key and fire-key modes below
    // collect the edits' state into ModeInputs for CommitKeyMode.
    if (mode_ == PopupMode::MacroSelection) return CommitMacroSelection(macros_);
    if (mode_ == PopupMode::MacroManager) {
        // A running recording is stopped first, so its keys are part of the commit.
        manager_.StopRecording();
        return manager_.Commit(true);
    }
    ModeInputs inputs;
    inputs.keyCode = keyboard_.tag();
    const std::u16string times = repeat_.text().toStdU16String();
    inputs.timesText = times;
    inputs.mouseButton = menuTag_;
    if (mode_ == PopupMode::KeyCombination) {
        inputs.noneChecked = modalSkin()->IsChecked(names::KeyCombination[NoneElement]);
        for (std::size_t i = 0; i < ModifierElements.size(); ++i) {
            inputs.modifiersChecked[i] = modalSkin()->IsChecked(ModifierElements[i]);
        }
    }
    return CommitKeyMode(macros_, inputs);
}

void TFormSetup::Click(const TSkinButton& element) {
    const std::string& name = element.Name;
    // OK commits. A failed commit still ends the popup, but as Cancel, so the caller's record
    // stays unchanged.
    if (Contains(names::PopupOk, name)) {
        const bool ok = CommitWorkingRecord();
        // The manager's OK wrote the macro file even when it failed: the table stands.
        if (ok || mode_ == PopupMode::MacroManager) tableOnOpen_.reset();
        return EndModal(ok ? DialogResult::Ok : DialogResult::Cancel);
    }
    if (Contains(names::PopupCancel, name)) return EndModal(DialogResult::Cancel);
    // Every element other than OK and Cancel is handled by the current mode.
    ClickInMode(element);
}

void TFormSetup::ClickInMode(const TSkinButton& element) {
    const std::string& name = element.Name;
    MacroRecord& record = macros_.working;
    switch (mode_) {
        case PopupMode::KeyCombination: {
            // The check already shows its new state when this runs, so IsChecked gives the state
            // the user just chose.
            if (const int i = IndexOfName(name, ModifierElements); i >= 0) {
                ClickModifier(record, Modifiers[static_cast<std::size_t>(i)].flagByte,
                              modalSkin()->IsChecked(name));
            } else if (name == names::KeyCombination[NoneElement]) {
                const bool none = modalSkin()->IsChecked(name);
                ClickModifier(record, NoneFlagByte, none);
                // ClickNone returns the modifier checks to show after the none check changes, for
                // example cleared and disabled ones.
                ShowModifierChecks(ClickNone(record, none));
            }
            break;
        }
        case PopupMode::MouseFireKey:
            if (name == names::FireKey[ButtonElement]) PopupAtElement(menu_, *modalSkin(), element);
            break;
        case PopupMode::MacroSelection:
            if (name == names::SelectMacro[MacroElement]) {
                PopupAtElement(menu_, *modalSkin(), element);
            } else if (const int style = IndexOfName(name, RepeatElements); style >= 0) {
                ChooseRepeatStyle(record, style);
            }
            break;
        case PopupMode::MacroManager:
            ManagerClick(element);
            break;
        case PopupMode::KeyboardFireKey:
        case PopupMode::None:
            break;
    }
}

void TFormSetup::MenuItemChosen(QAction* item) {
    // Manager mode works through ManagerSkin, so a choice also lands when the manager is embedded
    // and no modal skin exists. The other modes need the modal skin.
    if (mode_ == PopupMode::MacroManager) {
        menuTag_ = item->data().toInt();
        if (TSkin* skin = ManagerSkin()) {
            skin->SetCaption(ManagerName(MacroSelectElement), item->text().toStdU16String());
            manager_.SelectMacro(menuTag_);
            RenderManager();
        }
        return;
    }
    if (!modalSkin()) return;
    menuTag_ = item->data().toInt();
    const std::u16string caption = item->text().toStdU16String();
    if (mode_ == PopupMode::MouseFireKey) {
        modalSkin()->SetCaption(names::FireKey[ButtonElement], caption);
    } else if (mode_ == PopupMode::MacroSelection) {
        modalSkin()->SetCaption(names::SelectMacro[MacroElement], caption);
        // In selection mode the chosen row also becomes the selected macro, not just the caption.
        macros_.select(menuTag_);
    }
    modalSkin()->Present(false);
}

void TFormSetup::KeepInBounds(TCenterEdit& edit, int minimum, int maximum) {
    // OutOfBounds gives the bound that the text exceeds. For example, a times text above
    // TimesMaximum becomes TimesMaximum. The setText fires textChanged again, and that second
    // check finds the text in bounds and stops.
    if (const auto bound = OutOfBounds(edit.text().toStdU16String(), minimum, maximum)) {
        edit.setText(QString::number(*bound));
    }
}

void TFormSetup::StartCapture() {
    // The key edit takes the focus first, so that Capturing() is true when the hold is recomputed.
    keyboard_.setFocus(Qt::OtherFocusReason);
    UpdateKeyboardGrab();
    // A Wayland compositor keeps its shortcuts, also from X clients on Xwayland.
    if (!waylandNoticeShown_ && UnderWaylandCompositor(CurrentWindowSystem())) {
        waylandNoticeShown_ = true;
        if (notice_) notice_(ExtraLocalText(language_, ExtraText::WaylandShortcutsNotCaptured));
    }
}

void TFormSetup::SwitchKeyHook(bool on, bool remember) {
    // Every change of the hook is followed by recomputing the hold, so the two never disagree.
    hook_.SetKeyHook(on, remember);
    UpdateKeyboardGrab();
}

void TFormSetup::UpdateKeyboardGrab(bool askAgain) {
    // The keyboard is held exactly while the tap takes every key, so that desktop shortcuts
    // come to the capture or the recording too; the other edits keep their keys. The holder is
    // a widget of the active window: the key edit, or the key-sequence list that records.
    QWidget* holder = nullptr;
    if (hook_.Swallowing()) {
        // When the key edit is not capturing, the hold goes to the key-sequence list of whichever
        // placement is active.
        holder = Capturing() ? static_cast<QWidget*>(&keyboard_) : &ActiveControls().sequence();
    }
    // With no holder the keyboard is released; askAgain repeats a request the window system may
    // have refused earlier.
    capture_->HoldKeyboard(holder, askAgain);
}

bool TFormSetup::eventFilter(QObject* watched, QEvent* event) {
    // The Macro page went (another page, profile or a hidden window): a recording stops and
    // keeps its entries, and a macro being named is dropped.
    if (event->type() == QEvent::Hide && embedded_ && watched == &pageControls_.sequence() &&
        (manager_.recording() || manager_.naming())) {
        EndMacroWork();
    }
    // A key-sequence list shown or hidden can change the holder, so the hold is recomputed for
    // either list.
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) UpdateKeyboardGrab();
    // The event is passed on rather than consumed, so the lists still handle their own show and
    // hide.
    return SkinHost::eventFilter(watched, event);
}

void TFormSetup::ModalEnding(DialogResult) {
    // Every modal end, whether OK or Cancel, switches the hook off and closes the manager's work.
    SwitchKeyHook(false, true);
    manager_.Closed();
    // The snapshot is still here only when the run was cancelled, or when OK failed outside
    // manager mode.
    if (tableOnOpen_) {
        macros_.restore(*tableOnOpen_);
        tableOnOpen_.reset();
    }
}

bool TFormSetup::HookWindowActive() const {
    // The embedded manager lives in the main window, so that window's activity decides whether the
    // hook may act.
    if (embedded_ && mode_ == PopupMode::MacroManager) {
        return mainWindow() && mainWindow()->isActiveWindow();
    }
    return isActiveWindow();
}

bool TFormSetup::Capturing() const {
    // Capturing needs the key edit both shown and focused; a hidden edit that still has the focus
    // does not count.
    return keyboard_.isVisible() && keyboard_.hasFocus();
}

void TFormSetup::ShowCapturedKey(std::string_view name, std::uint8_t code,
                                 const HeldModifiers& held) {
    // The key edit always shows the captured key. The modifier checks change only in key
    // combination mode, and only when PressWithModifiers returns a display.
    keyboard_.setKey(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), code);
    if (mode_ != PopupMode::KeyCombination || !modalSkin()) return;
    if (const std::optional<ModeDisplay> display = PressWithModifiers(macros_.working, held)) {
        ShowModifierChecks(*display);
    }
}

void TFormSetup::ShowModifierChecks(const ModeDisplay& display) {
    modalSkin()->SetChecked(names::KeyCombination[NoneElement], display.noneChecked);
    modalSkin()->SetEnabledList(ModifierElements, display.modifiersEnabled);
    for (std::size_t m = 0; m < ModifierElements.size(); ++m) {
        modalSkin()->SetChecked(ModifierElements[m], display.modifiersChecked[m]);
    }
}

// The macro manager

ManagerControls::Handlers TFormSetup::ControlHandlers() {
    // Both control placements share these handlers. Choosing a macro and finishing a name redraw
    // the manager, while the fixed-delay handler returns the manager's answer to the control that
    // asked.
    ManagerControls::Handlers handlers;
    handlers.macroChosen = [this](int row) {
        manager_.SelectMacro(row);
        RenderManager();
    };
    handlers.entryChosen = [this](int entry) { manager_.SelectEntry(entry); };
    handlers.entryMenu = [this](QPoint at) { OpenEntryMenu(at); };
    handlers.nameFinished = [this](std::optional<std::u16string_view> text) {
        manager_.FinishNaming(text);
        RenderManager();
    };
    handlers.fixedDelayEdited = [this](std::u16string_view text) {
        return manager_.FixedDelayEdited(text);
    };
    return handlers;
}

void TFormSetup::setManagerServices(Dialog dialog, QString macroFolder) {
    // Without a dialog callback, AskDeleteMacro answers no and WarnNoMacroToRecord shows nothing.
    dialog_ = std::move(dialog);
    macroFolder_ = std::move(macroFolder);
}

TSkin* TFormSetup::ManagerSkin() const {
    // The page skin when embedded, otherwise the modal skin, which may be null when no popup is
    // open.
    return embedded_ ? pageSkin_ : modalSkin();
}

ManagerControls& TFormSetup::ActiveControls() {
    return embedded_ ? pageControls_ : popupControls_;
}

void TFormSetup::ShowMacroPage(TSkin& page) {
    // Switches the form into embedded manager mode on the page; the popup's own controls are
    // hidden so that only the page's show.
    pageSkin_ = &page;
    embedded_ = true;
    mode_ = PopupMode::MacroManager;
    popupControls_.Hide();
    PrepareManager(page, true);
    manager_.Open(true);
    RenderManager();
}

void TFormSetup::MacroPageClick(const TSkinButton& element) {
    // Clicks count only while the manager is embedded on a page.
    if (!embedded_ || !pageSkin_) return;
    const std::string& name = element.Name;
    if (Contains(names::PopupOk, name)) {
        manager_.StopRecording();
        manager_.Commit(true);
        manager_.Closed();
        // A failed save has told why; one that worked says so where the user clicked.
        if (!macros_.unsaved() && pageHint_) {
            pageHint_(*pageSkin_, element, ExtraLocalText(language_, ExtraText::MacrosSaved));
        }
    } else if (Contains(names::PopupCancel, name)) {
        manager_.Closed();
        // Cancel drops the page's edits by reloading the macros.
        manager_.Reload();
    } else {
        // ManagerClick redraws by itself, so the shared RenderManager below is skipped.
        return ManagerClick(element);
    }
    RenderManager();
}

void TFormSetup::PrepareManager(TSkin& skin, bool inPage) {
    skin.MakeCheck(ManagerName(DelaysElement), -1);
    skin.MakeCheck(ManagerName(LoopOnOffElement), -1);
    // The loop on/off check is always checked and disabled here; nothing in this file changes it
    // afterwards.
    skin.SetChecked(ManagerName(LoopOnOffElement), true);
    skin.SetEnabled(ManagerName(LoopOnOffElement), false);
    skin.SetVisible(ManagerName(NameEditElement), false);
    skin.SetVisible(ManagerName(MacroSelectElement), true);
    for (const auto name : DelayModes) skin.MakeCheck(name, -1);
    skin.MakeChecks(LoopModes, 0);
    // On the page the loop modes and the times edit stay disabled, and RenderManager does not
    // touch the loop modes while embedded.
    if (inPage) skin.SetEnabledList(LoopModes, false);
    skin.MakeCheck(ManagerName(RecordElement), -1);
    (inPage ? pageControls_ : popupControls_).Place(skin);
    if (inPage) skin.SetEnabled(ManagerName(EditTimesElement), false);
}

void TFormSetup::ManagerClick(const TSkinButton& element) {
    TSkin* skin = ManagerSkin();
    if (!skin) return;
    const std::string& name = element.Name;
    // Names outside MacroManager are ignored.
    const int index = IndexOfName(name, names::MacroManager);
    if (index < 0) return;
    const auto at = static_cast<std::size_t>(index);
    // The index is tested against each mode range first, then against the single elements. For
    // example, index 5 becomes delay mode 1 (off) and index 8 becomes loop mode 1.
    if (at >= DelayModeElements && at < DelayModeElements + DelayModes.size()) {
        manager_.ClickDelayMode(static_cast<int>(at - DelayModeElements), skin->IsChecked(name));
    } else if (at >= LoopModeElements && at < LoopModeElements + LoopModes.size()) {
        manager_.ClickLoopMode(static_cast<int>(at - LoopModeElements));
    } else {
        switch (at) {
            case DelaysElement:
                manager_.ClickDelays(skin->IsChecked(name));
                break;
            case RecordElement:
                manager_.ClickRecord();
                break;
            case MacroSelectElement:
                PopupAtElement(menu_, *skin, element);
                // Opening the menu returns without a redraw, since choosing an item redraws
                // through MenuItemChosen.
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
                // The remaining elements, such as the name edit or the times edit, cause neither a
                // change nor a redraw.
                return;
        }
    }
    RenderManager();
}

void TFormSetup::RenderManager() {
    TSkin* skin = ManagerSkin();
    // Outside manager mode, or with no skin to draw on, nothing is drawn.
    if (!skin || mode_ != PopupMode::MacroManager) return;
    const ManagerLook look = manager_.Look();
    skin->SetEnabled(ManagerName(DeleteElement), look.deleteEnabled);
    skin->SetEnabled(ManagerName(NewElement), look.newEnabled);
    skin->SetEnabled(ManagerName(DelaysElement), look.delayEnabled);
    skin->SetEnabledList(DelayModes, look.delayEnabled);
    skin->SetEnabled(ManagerName(ImportElement), look.commandsEnabled);
    skin->SetEnabled(ManagerName(ExportElement), look.commandsEnabled);
    skin->SetEnabledList(names::PopupOk, look.commandsEnabled);
    skin->SetEnabled(ManagerName(MacroSelectElement), look.macroSelectEnabled);
    skin->SetVisible(ManagerName(MacroSelectElement), look.macroSelectVisible);
    skin->SetCaption(ManagerName(MacroSelectElement), look.macroCaption);
    skin->SetChecked(ManagerName(RecordElement), look.recording);
    skin->SetChecked(ManagerName(DelaysElement), look.delaysChecked);
    for (std::size_t i = 0; i < DelayModes.size(); ++i) {
        skin->SetChecked(DelayModes[i], look.delayMode[i]);
    }
    if (!embedded_) {
        // Loop modes are drawn only in the popup; on the page they keep the state PrepareManager
        // gave them.
        skin->SetEnabledList(LoopModes, look.loopEnabled);
        for (std::size_t i = 0; i < LoopModes.size(); ++i) {
            skin->SetChecked(LoopModes[i], look.loopMode[i]);
        }
    }
    // Both placements draw the one model, so their key-sequence lists stay alike.
    popupControls_.Render(manager_, macros_, statePictures_, pendingScroll_);
    pageControls_.Render(manager_, macros_, statePictures_, pendingScroll_);
    // A pending scroll is used by the two renders above and then dropped, so it applies only once.
    pendingScroll_.reset();
    skin->Present(false);
}

void TFormSetup::OpenEntryMenu(QPoint at) {
    // The model decides whether the entry menu opens at all and whether it offers the record and
    // insert items.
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
            // The button's code is copied into each action, so every submenu inserts the event for
            // its own button.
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
    // exec blocks until the menu closes. The redraw after it runs whether or not an item was
    // chosen.
    menu.exec(at);
    RenderManager();
}

QWidget* TFormSetup::DialogParent() {
    // File dialogs of the embedded manager are parented to the main window when there is one.
    return embedded_ && mainWindow() ? mainWindow() : this;
}

void TFormSetup::ImportMacros() {
    const QString file = QFileDialog::getOpenFileName(
        DialogParent(), OwnText(language_, ExtraText::ImportMacrosTitle), macroFolder_,
        MacroFilter(language_));
    // An empty name means the dialog was cancelled.
    if (file.isEmpty()) return;
    // A failed import gives a notice only when a notice callback exists.
    if (!manager_.Import(std::filesystem::path(file.toStdString())) && notice_) {
        notice_(ExtraLocalText(language_, ExtraText::MacroImportInvalid));
    }
}

void TFormSetup::ExportMacros() {
    QFileDialog dialog(DialogParent(), OwnText(language_, ExtraText::ExportMacrosTitle),
                       macroFolder_, MacroFilter(language_));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The dialog adds the kmq suffix to a chosen name that has none.
    dialog.setDefaultSuffix(MacroSuffix);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    // Export's result is passed to FileWritten, which reports each write error.
    FileWritten(
        manager_.Export(std::filesystem::path(dialog.selectedFiles().constFirst().toStdString())));
}

void TFormSetup::LoadStatePictures() {
    // Without the picture the list shows captions only.
    const FileContent file =
        ReadFile(skinFolder() + std::string(names::MacroStatePicturesFile), StatePictureSizeLimit);
    // If the file cannot be read, or it fails the checks below, the pictures stay empty and the
    // list shows captions only.
    if (!file.read()) return;
    const std::optional<Raster> strip = DecodeBmp(file.bytes);
    // The strip must be at least one pixel per picture wide and one row high.
    if (!strip || strip->Width() < names::MacroStatePictureCount || strip->Height() < 1) return;
    const QImage image(strip->Row(0), strip->Width(), strip->Height(),
                       static_cast<qsizetype>(strip->Stride()), QImage::Format_BGR888);
    // The strip is cut into equal full-height slices. With a strip 80 pixels wide and a count of
    // 5, each slice is 16 pixels wide and slice i starts at x = 16·i.
    const int side = strip->Width() / names::MacroStatePictureCount;
    for (std::size_t i = 0; i < statePictures_.size(); ++i) {
        statePictures_[i] = QIcon(
            QPixmap::fromImage(image.copy(static_cast<int>(i) * side, 0, side, strip->Height())));
    }
}

bool TFormSetup::Recording() const {
    // Outside manager mode, or when the manager is not recording, no key is recorded.
    if (mode_ != PopupMode::MacroManager || !manager_.recording()) return false;
    // A recording left behind on a page that is no longer shown records nothing.
    return (embedded_ ? pageControls_ : popupControls_).sequenceShown();
}

void TFormSetup::RecordKey(std::string_view name, std::uint8_t code, bool press) {
    // Each recorded key redraws the manager at once, so the lists show the new entry.
    manager_.RecordKey(name, code, press);
    RenderManager();
}

void TFormSetup::ShowSettings(const MacroRecord& working) {
    // Both placements get the settings, like the rendering in RenderManager.
    popupControls_.ShowSettings(working);
    pageControls_.ShowSettings(working);
}

void TFormSetup::ShowNameEdit(bool shown) {
    // Only the active placement shows or hides its name edit, and only when there is a skin to
    // place it on.
    if (TSkin* skin = ManagerSkin()) ActiveControls().ShowNameEdit(*skin, shown);
}

bool TFormSetup::AskDeleteMacro() {
    // The macro is deleted only when a dialog callback exists and the warning dialog returns Ok.
    return dialog_ && dialog_(names::DeleteMacroWarningFile) == DialogResult::Ok;
}

void TFormSetup::WarnNoMacroToRecord() {
    if (dialog_) dialog_(names::MacroSetWarningFile);
}

void TFormSetup::EndMacroWork() {
    // Closing ends any recording or naming in the model; the redraw then shows the manager idle.
    manager_.Closed();
    RenderManager();
}

void TFormSetup::WarnFileChangedOnDisk() {
    if (notice_) notice_(ExtraLocalText(language_, ExtraText::MacroFileChangedOnDisk));
}

void TFormSetup::FileWritten(const SaveResult& result) {
    // Each write error gets its own notice; without a notice callback they go unreported.
    for (const FileError& error : result.errors()) {
        if (notice_) notice_(LocalWriteFailureText(language_, error));
    }
}

}  // namespace korvane

#include "popup/form_setup.h"

#include <span>

#include "configuration/printable_text.h"
#include "platform/core/qt_text.h"
#include "platform/display/window_system.h"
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
const std::span<const std::string_view> ModifierElements =
    std::span(names::KeyCombination).subspan(1, Modifiers.size());
constexpr std::size_t MacroElement = 0;
const std::span<const std::string_view> RepeatElements = std::span(names::SelectMacro).subspan(1);
constexpr std::size_t ButtonElement = 0;
constexpr std::size_t SpeedElement = 1;
constexpr std::size_t TimesElement = 2;

// Digits of the speed and times edits.
constexpr int EditDigits = 3;
// Pure white is the transparent colour of the window's shape.
constexpr TColor Transparent = 0xFFFFFF;

bool Contains(std::span<const std::string_view> list, std::string_view name) {
    return IndexOfName(name, list) >= 0;
}

bool CapturesKeys(PopupMode mode) {
    return mode == PopupMode::KeyCombination || mode == PopupMode::KeyboardFireKey;
}

}  // namespace

TFormSetup::TFormSetup(std::string skinFolder, QWidget* mainWindow, MacroStore& macros, KeyTap& tap,
                       Language language, Notice notice, SkinWindowLook look)
    : SkinnedModal(std::move(skinFolder), mainWindow, Stacking::OnMainWindow, look),
      macros_(macros),
      tap_(tap),
      language_(language),
      notice_(std::move(notice)),
      speed_(this, EditDigits),
      repeat_(this, EditDigits),
      keyboard_(this, 0),
      manager_(this, false, macros, tap, language, this->skinFolder()) {
    setWindowTitle(QStringLiteral("FormSetup"));
    MacroPanel::Services services;
    services.notice = notice_;
    manager_.setServices(std::move(services));
    connect(&speed_, &QLineEdit::textChanged, this,
            [this] { KeepInBounds(speed_, SpeedMinimum, SpeedMaximum); });
    connect(&repeat_, &QLineEdit::textChanged, this,
            [this] { KeepInBounds(repeat_, 0, TimesMaximum); });
}

TFormSetup::~TFormSetup() {
    tap_.Release(*this);
    CloseSkin();
}

void TFormSetup::setManagerServices(MacroPanel::Services services) {
    if (!services.notice) services.notice = notice_;
    manager_.setServices(std::move(services));
}

PopupResult TFormSetup::ShowSetupPopup(std::string_view skinFile, PopupMode mode,
                                       MacroRecord& record) {
    OpenSkin(
        skinFile, [this](const TSkinButton& element) { Click(element); }, Transparent);
    return RunMode(mode, record);
}

PopupResult TFormSetup::RunMode(PopupMode mode, MacroRecord& record) {
    mode_ = mode;
    work_.working = record;
    manager_.manager().working() = record;
    chosenMenuRow_ = 0;
    if (!modalSkin()) return PopupResult::Cancel;

    speed_.hide();
    repeat_.hide();
    keyboard_.hide();
    manager_.controls().Hide();
    tap_.Switch(*this, false);
    PrepareElements();

    if (mode_ == PopupMode::MacroSelection && !OpenMacroSelection(macros_, work_)) {
        CloseSkin();
        return PopupResult::NoMacros;
    }
    // A cancel puts the run's macro table back as it is now.
    if (mode_ == PopupMode::MacroManager || mode_ == PopupMode::MacroSelection) {
        tableOnOpen_ = macros_.book().table;
    }
    RebuildMenu();
    ShowWorkingRecord();
    if (CapturesKeys(mode_)) tap_.Switch(*this, true);

    const bool ok = RunModal([this] {
                        if (CapturesKeys(mode_)) StartCapture();
                    }) == DialogResult::Ok;
    if (ok)
        record = mode_ == PopupMode::MacroManager ? manager_.manager().working() : work_.working;
    return ok ? PopupResult::Ok : PopupResult::Cancel;
}

void TFormSetup::RebuildMenu() {
    menu_.clear();
    if (mode_ == PopupMode::MouseFireKey) {
        for (int button = 0; button < 3; ++button) {
            menu_.addAction(ToQString(LocalText(language_, button)))->setData(button);
        }
    } else if (mode_ == PopupMode::MacroSelection) {
        const auto& list = macros_.book().names();
        for (std::size_t row = 0; row < list.size(); ++row) {
            menu_.addAction(ToQString(PrintableName(list[row])))->setData(static_cast<int>(row));
        }
    }
    PrepareSkinnedMenu(menu_, [this](QAction* item) { MenuItemChosen(item); });
}

void TFormSetup::PrepareElements() {
    switch (mode_) {
        case PopupMode::KeyCombination:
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
            manager_.Show(*modalSkin());
            break;
        case PopupMode::None:
            break;
    }
}

void TFormSetup::ShowWorkingRecord() {
    if (mode_ == PopupMode::MacroManager) return;
    const MacroRecord& record = work_.working;
    if (mode_ == PopupMode::MacroSelection) {
        modalSkin()->SetCaption(names::SelectMacro[MacroElement], PrintableName(record.name.get()));
        const auto styles = RepeatStyles(record);
        for (std::size_t i = 0; i < RepeatElements.size(); ++i) {
            modalSkin()->SetChecked(RepeatElements[i], styles[i]);
        }
        chosenMenuRow_ = work_.selectedRow();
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
            chosenMenuRow_ = display.mouseButton;
            modalSkin()->SetCaption(names::FireKey[ButtonElement],
                                    LocalText(language_, display.mouseButton));
        }
    }
    modalSkin()->Present(false);
}

bool TFormSetup::CommitWorkingRecord() {
    if (mode_ == PopupMode::MacroSelection) return CommitMacroSelection(macros_, work_);
    if (mode_ == PopupMode::MacroManager) return manager_.Commit();
    ModeInputs inputs;
    inputs.keyCode = keyboard_.keyCode();
    const std::u16string times = repeat_.text().toStdU16String();
    inputs.timesText = times;
    inputs.mouseButton = chosenMenuRow_;
    if (mode_ == PopupMode::KeyCombination) {
        inputs.noneChecked = modalSkin()->IsChecked(names::KeyCombination[NoneElement]);
        for (std::size_t i = 0; i < ModifierElements.size(); ++i) {
            inputs.modifiersChecked[i] = modalSkin()->IsChecked(ModifierElements[i]);
        }
    }
    return CommitKeyMode(work_, inputs);
}

void TFormSetup::Click(const TSkinButton& element) {
    const std::string& name = element.Name;
    if (Contains(names::PopupOk, name)) {
        const bool ok = CommitWorkingRecord();
        // The manager's OK wrote the macro file even when it failed: the table stands.
        if (ok || mode_ == PopupMode::MacroManager) tableOnOpen_.reset();
        return EndModal(ok ? DialogResult::Ok : DialogResult::Cancel);
    }
    if (Contains(names::PopupCancel, name)) return EndModal(DialogResult::Cancel);
    ClickInMode(element);
}

void TFormSetup::ClickInMode(const TSkinButton& element) {
    const std::string& name = element.Name;
    MacroRecord& record = work_.working;
    switch (mode_) {
        case PopupMode::KeyCombination: {
            if (const int i = IndexOfName(name, ModifierElements); i >= 0) {
                ClickModifier(record, Modifiers[static_cast<std::size_t>(i)].flagByte,
                              modalSkin()->IsChecked(name));
            } else if (name == names::KeyCombination[NoneElement]) {
                const bool none = modalSkin()->IsChecked(name);
                ClickModifier(record, NoneFlagByte, none);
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
            manager_.Click(element);
            break;
        case PopupMode::KeyboardFireKey:
        case PopupMode::None:
            break;
    }
}

void TFormSetup::MenuItemChosen(QAction* item) {
    if (!modalSkin()) return;
    chosenMenuRow_ = item->data().toInt();
    const std::u16string caption = item->text().toStdU16String();
    if (mode_ == PopupMode::MouseFireKey) {
        modalSkin()->SetCaption(names::FireKey[ButtonElement], caption);
    } else if (mode_ == PopupMode::MacroSelection) {
        modalSkin()->SetCaption(names::SelectMacro[MacroElement], caption);
        work_.select(macros_.book(), chosenMenuRow_);
    }
    modalSkin()->Present(false);
}

void TFormSetup::KeepInBounds(TCenterEdit& edit, int minimum, int maximum) {
    if (const auto bound = OutOfBounds(edit.text().toStdU16String(), minimum, maximum)) {
        edit.setText(QString::number(*bound));
    }
}

void TFormSetup::StartCapture() {
    keyboard_.setFocus(Qt::OtherFocusReason);
    tap_.UpdateKeyboardGrab();
    // A Wayland compositor keeps its shortcuts, also from X clients on Xwayland.
    if (!waylandNoticeShown_ && UnderWaylandCompositor(CurrentWindowSystem())) {
        waylandNoticeShown_ = true;
        if (notice_) notice_(ExtraLocalText(language_, ExtraText::WaylandShortcutsNotCaptured));
    }
}

void TFormSetup::ModalEnding(DialogResult) {
    tap_.Switch(*this, false);
    manager_.Detach();
    if (tableOnOpen_) {
        macros_.Restore(*tableOnOpen_, nullptr);
        tableOnOpen_.reset();
    }
}

bool TFormSetup::Capturing() const {
    return keyboard_.isVisible() && keyboard_.hasFocus();
}

void TFormSetup::ShowCapturedKey(std::string_view name, std::uint8_t code,
                                 const HeldModifiers& held) {
    keyboard_.setKey(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())), code);
    if (mode_ != PopupMode::KeyCombination || !modalSkin()) return;
    if (const std::optional<ModeDisplay> display = PressWithModifiers(work_.working, held)) {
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

}  // namespace korvane

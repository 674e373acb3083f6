#pragma once
// One placement of the macro manager: the pop-up window's, on "skin_macro_manager_pop.ini", or
// the main window's Macro page's. It owns its Qt-free MacroManager (its own working record and
// selection over the run's one macro table), the controls laid over its skin and the handling
// of the manager's skin elements. While it records, it holds the run's keyboard tap.

#include <QIcon>
#include <QMenu>
#include <QObject>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "popup/key_tap.h"
#include "popup/macro_manager.h"
#include "popup/macro_store.h"
#include "popup/manager_controls.h"
#include "skin/skin_dialog.h"
#include "ui/language_lists.h"

namespace korvane {

class MacroPanel : public QObject, private KeyTapUser, private MacroManagerPort {
    Q_OBJECT
public:
    struct Services {
        // Tells the user something in the hint window.
        std::function<void(std::u16string_view text)> notice;
        // Shows a skinned question or notice dialog.
        std::function<DialogResult(std::string_view skinFile)> dialog;
        QString macroFolder;  // where import and export start
        // Says briefly, beside an element of the placement's skin, what a click on it did.
        std::function<void(const TSkin& skin, const TSkinButton& element, std::u16string_view)>
            hint;
    };

    // The controls are children of `parent`; `inPage` is the Macro page's placement (see
    // MacroManager). The pictures of the key-sequence list are read from the skin folder.
    MacroPanel(QWidget* parent, bool inPage, MacroStore& store, KeyTap& tap, Language language,
               const std::string& skinFolder);
    ~MacroPanel() override;

    void setServices(Services services) { services_ = std::move(services); }
    // Sets the manager's elements of `skin` up, lays the controls over it, opens the manager
    // and shows it.
    void Show(TSkin& skin);
    // A click on an element of the manager; other elements are left alone.
    void Click(const TSkinButton& element);
    // The placement's OK: a recording stops, the list goes into the selected macro and the
    // macro file is written. False when the list did not fit the macro; `saved` says whether
    // the file was written.
    bool Commit(bool* saved = nullptr);
    // The Macro page's cancel: what was not saved is dropped.
    void Revert();
    // The placement went (its skin closes, or the program ends): a recording stops and keeps
    // its entries, a macro being named is dropped.
    void End();
    // As End, and the skin goes with the pop-up window's showing: the controls hide.
    void Detach();

    MacroManager& manager() { return manager_; }
    ManagerControls& controls() { return controls_; }
    std::vector<QWidget*> Widgets() { return controls_.Widgets(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Prepare(TSkin& skin);
    void Render();
    void RebuildMenu();
    void MacroChosen(int row);
    void OpenEntryMenu(QPoint at);
    void ImportMacros();
    void ExportMacros();
    QWidget* DialogParent();
    void LoadStatePictures(const std::string& skinFolder);
    void Notice(std::u16string_view text);

    // KeyTapUser
    bool HookWindowActive() const override;
    bool Capturing() const override { return false; }
    void ShowCapturedKey(std::string_view, std::uint8_t, const HeldModifiers&) override {}
    bool Recording() const override;
    void RecordKey(std::string_view name, std::uint8_t code, bool press) override;
    QWidget* KeyboardHolder() override { return &controls_.sequence(); }

    // MacroManagerPort
    void ShowSettings(const MacroRecord& working) override { controls_.ShowSettings(working); }
    void MacroListChanged() override { RebuildMenu(); }
    void ScrollSequence(int entry) override { pendingScroll_ = entry; }
    void ShowNameEdit(bool shown) override;
    bool AskDeleteMacro() override;
    void WarnNoMacroToRecord() override;
    void SetKeyHook(bool on) override { tap_.Switch(*this, on); }
    void FileWritten(const SaveResult& result) override;
    void WarnFileChangedOnDisk() override;
    void Refreshed() override;

    QWidget* const parent_;  // of the controls
    const bool inPage_;
    Language language_;
    KeyTap& tap_;
    MacroManager manager_;
    ManagerControls controls_;
    QMenu menu_;  // the macros, under "Macro_Select"
    std::array<QIcon, 5> statePictures_;
    std::optional<int> pendingScroll_;
    TSkin* skin_ = nullptr;  // the skin shown on, which its window owns
    Services services_;
};

}  // namespace korvane

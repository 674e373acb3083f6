#pragma once
// The widgets of one placement of the macro manager: the key-sequence list, the name, times and
// fixed-delay edits and, in the pop-up window only, the list of macro names. They draw the
// placement's MacroManager.

#include <QIcon>
#include <QLineEdit>
#include <QListWidget>
#include <array>
#include <functional>
#include <optional>
#include <string_view>

#include "popup/center_edit.h"
#include "popup/macro_manager.h"
#include "skin/skin.h"

namespace korvane {

// The name edit of a new macro: Enter gives its text, Escape none.
class MacroNameEdit : public QLineEdit {
    Q_OBJECT
public:
    using Finished = std::function<void(std::optional<std::u16string_view>)>;
    MacroNameEdit(QWidget* parent, Finished finished);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Finished finished_;
};

class ManagerControls {
public:
    struct Handlers {
        std::function<void(int row)> macroChosen;      // a row of the names list was clicked
        std::function<void(int entry)> entryChosen;    // an entry of the key sequence was clicked
        std::function<void(QPoint global)> entryMenu;  // right button on the key sequence
        MacroNameEdit::Finished nameFinished;
        // Gives the bound that must replace the text, if any.
        std::function<std::optional<int>(std::u16string_view text)> fixedDelayEdited;
    };

    // `withNames`: the pop-up's placement, which has the list of macro names and the times edit.
    ManagerControls(QWidget* parent, bool withNames, Handlers handlers);

    // Lays the controls over their elements of the manager's skin.
    void Place(TSkin& skin);
    void Hide();
    // The widgets the main window hides when its page changes.
    std::vector<QWidget*> Widgets();

    // Draws the model: the names, the key sequence (scrolled to `scroll`: -1 its end, none
    // to stay) and the enabled states.
    void Render(const MacroManager& manager, const std::array<QIcon, 5>& pictures,
                std::optional<int> scroll);
    void ShowSettings(const MacroRecord& working);
    void ShowNameEdit(TSkin& skin, bool shown);
    QListWidget& sequence() { return sequence_; }
    bool sequenceShown() const { return sequence_.isVisible(); }
    QLineEdit& fixedDelay() { return fixedDelay_; }
    QLineEdit& times() { return times_; }
    QLineEdit& name() { return name_; }
    QListWidget& names() { return names_; }

private:
    bool withNames_;
    Handlers handlers_;
    QListWidget names_;
    QListWidget sequence_;
    MacroNameEdit name_;
    TCenterEdit times_;
    TCenterEdit fixedDelay_;
};

}  // namespace korvane

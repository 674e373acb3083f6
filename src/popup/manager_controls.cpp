/*
 * Builds and drives the widgets of one manager placement. The constructor wires their Qt signals
 * to the Handlers, Place lays them over the skin's elements, and Render redraws both lists from a
 * MacroManager while keeping scroll position and selection. ShowSettings fills the edits from a
 * working record, and ShowNameEdit places and focuses the name edit on demand. The names list and
 * times edit are laid out only when withNames is set.
 */
#include "popup/manager_controls.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <algorithm>

#include "configuration/printable_text.h"
#include "platform/core/qt_text.h"
#include "popup/popup_modes.h"
#include "ui/place_control.h"
#include "ui/skin_names.h"

namespace korvane {

namespace {

namespace names = skin_names;

// NameLength caps the name edit. The two digit counts go to the times and fixed-delay edits'
// constructors. NameRowHeight is the height of each macro name row.
constexpr int NameLength = 15;
constexpr int TimesDigits = 3;
constexpr int FixedDelayDigits = 4;
constexpr int NameRowHeight = 16;

constexpr std::string_view NameEditElement = "Edit_Macro_Name";
constexpr std::string_view SequenceElement = "BUTTON_List_key_sequence";
constexpr std::string_view TimesElement = "Edit_Times";
constexpr std::string_view FixedDelayElement = "Edit_Fixed_Delay";

void SetupList(QListWidget& list) {
    list.setFrameShape(QFrame::NoFrame);
    list.setSelectionMode(QAbstractItemView::SingleSelection);
    list.setEditTriggers(QAbstractItemView::NoEditTriggers);
    list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list.hide();
}

}  // namespace

MacroNameEdit::MacroNameEdit(QWidget* parent, Finished finished)
    : QLineEdit(parent), finished_(std::move(finished)) {
    setMaxLength(NameLength);
    setFrame(false);
    hide();
}

void MacroNameEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The text is copied into a local string so that the view handed to finished_ stays valid
        // during the call. Returning without the base handler keeps Enter and Escape from
        // QLineEdit's own handling.
        const std::u16string text = this->text().toStdU16String();
        if (finished_) finished_(std::u16string_view(text));
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        if (finished_) finished_(std::nullopt);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// name_ takes handlers_.nameFinished, which works only because handlers_ is declared, and so
// initialised, before name_.
ManagerControls::ManagerControls(QWidget* parent, bool withNames, Handlers handlers)
    : withNames_(withNames),
      handlers_(std::move(handlers)),
      names_(parent),
      sequence_(parent),
      name_(parent, handlers_.nameFinished),
      times_(parent, TimesDigits),
      fixedDelay_(parent, FixedDelayDigits) {
    SetupList(names_);
    SetupList(sequence_);
    names_.setUniformItemSizes(true);
    sequence_.setContextMenuPolicy(Qt::CustomContextMenu);
    sequence_.setIconSize(QSize(16, 16));
    QObject::connect(&names_, &QListWidget::itemClicked, &names_, [this](QListWidgetItem* item) {
        if (handlers_.macroChosen) handlers_.macroChosen(names_.row(item));
    });
    // Keyboard moves report here too, but Render's refill does not, since its QSignalBlocker
    // silences the list.
    QObject::connect(&sequence_, &QListWidget::currentRowChanged, &sequence_, [this](int row) {
        if (handlers_.entryChosen) handlers_.entryChosen(row);
    });
    QObject::connect(&sequence_, &QWidget::customContextMenuRequested, &sequence_,
                     [this](const QPoint& at) {
                         // A right click on empty space opens nothing. On an entry, that entry
                         // becomes current first, which also reports it through entryChosen, and
                         // then the menu opens at the point mapped to screen coordinates.
                         QListWidgetItem* item = sequence_.itemAt(at);
                         if (!item || !handlers_.entryMenu) return;
                         sequence_.setCurrentItem(item);
                         handlers_.entryMenu(sequence_.viewport()->mapToGlobal(at));
                     });
    // textChanged also fires when ShowSettings sets the text. Empty or non-digit text counts as
    // the minimum and is left as typed. A value above ManagerTimesMaximum is replaced by that
    // maximum, which fires again but is then in range.
    QObject::connect(&times_, &QLineEdit::textChanged, &times_, [this](const QString& text) {
        if (const auto bound =
                OutOfBounds(text.toStdU16String(), ManagerTimesMinimum, ManagerTimesMaximum)) {
            times_.setText(QString::number(*bound));
        }
    });
    // Only the user's edits are stored: showing a record writes nothing back.
    QObject::connect(&fixedDelay_, &QLineEdit::textEdited, &fixedDelay_,
                     [this](const QString& text) {
                         if (!handlers_.fixedDelayEdited) return;
                         if (const auto bound = handlers_.fixedDelayEdited(text.toStdU16String()))
                             fixedDelay_.setText(QString::number(*bound));
                     });
}

std::vector<QWidget*> ManagerControls::Widgets() {
    return {&names_, &sequence_, &name_, &times_, &fixedDelay_};
}

// Without names, only the sequence list and fixed-delay edit are laid over the skin. The name edit
// stays hidden until ShowNameEdit places it.
void ManagerControls::Place(TSkin& skin) {
    if (withNames_) {
        PlaceControl(&skin, names::MacroList[0], &names_, -1, -1);
        PlaceControl(&skin, TimesElement, &times_, -1, -1);
    }
    PlaceControl(&skin, SequenceElement, &sequence_, -1, -1);
    PlaceControl(&skin, FixedDelayElement, &fixedDelay_, -1, -1);
    name_.hide();
}

void ManagerControls::Hide() {
    for (QWidget* widget : Widgets()) widget->hide();
}

void ManagerControls::Render(const MacroManager& manager, const std::array<QIcon, 5>& pictures,
                             std::optional<int> scroll) {
    const ManagerLook look = manager.Look();
    if (withNames_) {
        // Signals are blocked so that clearing and setting the current row do not call back into
        // the handlers.
        const QSignalBlocker quiet(names_);
        names_.clear();
        for (const std::u16string& name : manager.book().names()) {
            auto* item = new QListWidgetItem(ToQString(PrintableName(name)), &names_);
            item->setSizeHint(QSize(0, NameRowHeight));
        }
        names_.setCurrentRow(manager.selectedMacro());
        names_.setEnabled(look.listEnabled);
    }
    {
        const QSignalBlocker quiet(sequence_);
        // clear resets the scroll bar, so its value is saved first and put back only when no
        // scroll target is given.
        const int scrolled = sequence_.verticalScrollBar()->value();
        sequence_.clear();
        for (const SequenceEntry& entry : manager.entries()) {
            new QListWidgetItem(pictures[static_cast<std::size_t>(entry.picture)],
                                ToQString(entry.caption), &sequence_);
        }
        sequence_.setCurrentRow(manager.selectedEntry());
        if (manager.selectedEntry() < 0) sequence_.clearSelection();
        if (!scroll) sequence_.verticalScrollBar()->setValue(scrolled);
    }
    if (look.sequenceEnabled != sequence_.isEnabled()) sequence_.setEnabled(look.sequenceEnabled);
    if (scroll) {
        // A target of -1 or past the end scrolls to the bottom; for example, 7 with five entries.
        // Any other target is centred, and the horizontal bar then goes back to its left end.
        if (*scroll < 0 || *scroll >= sequence_.count())
            sequence_.scrollToBottom();
        else
            sequence_.scrollToItem(sequence_.item(*scroll), QAbstractItemView::PositionAtCenter);
        sequence_.horizontalScrollBar()->setValue(0);
    }
    times_.setEnabled(look.editsEnabled);
    fixedDelay_.setEnabled(look.editsEnabled);
}

void ManagerControls::ShowSettings(const MacroRecord& working) {
    // A repeat count of 0 shows as 1.
    times_.setText(QString::number(working.repeatCount == 0 ? 1 : working.repeatCount));
    // A stored value outside the edit's bounds shows as the nearest bound.
    fixedDelay_.setText(QString::number(
        std::clamp(working.fixedDelay.get(), FixedDelayMinimum, FixedDelayMaximum)));
    name_.setText(ToQString(working.name.get()));
}

// The edit is placed afresh on each showing and focused, so Enter and Escape reach MacroNameEdit.
void ManagerControls::ShowNameEdit(TSkin& skin, bool shown) {
    if (!shown) {
        name_.hide();
        return;
    }
    PlaceControl(&skin, NameEditElement, &name_, -1, -1);
    name_.setFocus(Qt::OtherFocusReason);
}

}  // namespace korvane

/*
 * Runs the skinned profile editor as a modal dialog, with two native line edits laid over its
 * fields and a note under the path. Edit opens the skin, fills the edits from the caller's strings
 * and runs the modal loop. Only on Ok does it write the texts back, cut to their limits, so
 * Cancel, the close box or a skin that fails to open leaves the strings untouched. The browse
 * element's file dialog replaces the path text with the chosen file.
 */
#include "mainwindow/form_edit.h"

#include <QFileDialog>

#include "configuration/text_limit.h"
#include "platform/core/qt_text.h"
#include "ui/extra_texts.h"
#include "ui/place_control.h"
#include "ui/skin_names.h"
#include "ui/theme_colours.h"

namespace korvane {

namespace names = skin_names;

namespace {

std::u16string Cut(const QString& text, int limit) {
    // This is a second guard beside the edit's own maximum length: the text goes back as UTF-16
    // cut to `limit` units.
    return CutToUnits(text.toStdU16String(), static_cast<std::size_t>(limit));
}

// An edit that takes at most `limit` units and never keeps half a character: the line
// edit's own limit may cut a pasted text inside a surrogate pair, wherever the cursor stands.
QLineEdit* MakeEdit(QWidget* parent, int limit) {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setMaxLength(limit);
    edit->hide();
    // textEdited fires only on the user's edits and not on setText, so the correction below does
    // not run this again. For example, pasting "abcd" and a two-unit emoji into an edit limited to
    // 5 units keeps a lone high surrogate at index 4. That surrogate is removed, and the cursor
    // moves back from 5 to 4.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& text) {
        for (qsizetype i = 0; i < text.size(); ++i) {
            const bool paired = i + 1 < text.size() && text[i + 1].isLowSurrogate();
            if (!text[i].isHighSurrogate() || paired) continue;
            const int cursor = edit->cursorPosition();
            edit->setText(QString(text).remove(i, 1));
            edit->setCursorPosition(cursor > i ? cursor - 1 : cursor);
            return;
        }
    });
    return edit;
}

}  // namespace

TFormEdit::TFormEdit(std::string skinFolder, QWidget* mainWindow, Language language,
                     SkinWindowLook look)
    : SkinnedModal(std::move(skinFolder), mainWindow, Stacking::OwnWindow, look),
      language_(language),
      name_(MakeEdit(this, ProfileNameLimit)),
      exeName_(MakeEdit(this, ExePathLimit)),
      programNote_(new QLabel(this)) {
    setWindowTitle(QStringLiteral("FormEdit"));
    programNote_->setWordWrap(true);
    programNote_->hide();
}

void TFormEdit::setProgramNote(const QString& text) {
    programNote_->setText(text);
}

TFormEdit::~TFormEdit() {
    CloseSkin();
}

bool TFormEdit::Edit(std::u16string& name, std::u16string& exePath) {
    // Any result other than Ok returns false and leaves name and exePath untouched.
    if (EditApplicationProfile(names::ProfileEditorFile, name, exePath) != DialogResult::Ok) {
        return false;
    }
    name = Cut(name_->text(), ProfileNameLimit);
    exePath = Cut(exeName_->text(), ExePathLimit);
    return true;
}

DialogResult TFormEdit::EditApplicationProfile(std::string_view skinFile,
                                               const std::u16string& name,
                                               const std::u16string& path) {
    if (!OpenSkin(
            skinFile, [this](const TSkinButton& element) { OnEditorClick(element); },
            WhiteColour)) {
        return DialogResult::Cancel;
    }
    PlaceControl(modalSkin(), names::ProfileEditor[0], name_, -1, -1);
    PlaceControl(modalSkin(), names::ProfileEditor[1], exeName_, -1, -1);
    // This comes after the edits are placed, because the note is laid out from the path edit's
    // geometry.
    PlaceProgramNote();
    name_->setText(ToQString(name));
    exeName_->setText(ToQString(path));
    return RunModal([this] { FocusName(); });
}

void TFormEdit::PlaceProgramNote() {
    if (programNote_->text().isEmpty() || exeName_->isHidden()) {
        programNote_->hide();
        return;
    }
    // Under the path and the skin's caption below it, in the path edit's font a little smaller
    // and the theme's warning colour, as wide as the window allows.
    const QRect path = exeName_->geometry();
    QFont face = exeName_->font();
    face.setPointSizeF(face.pointSizeF() * 0.85);
    programNote_->setFont(face);
    QPalette colours = programNote_->palette();
    colours.setColor(QPalette::WindowText,
                     QColor(RedOf(WarningColour), GreenOf(WarningColour), BlueOf(WarningColour)));
    programNote_->setPalette(colours);
    // With a window 400 wide and a path edit at left 100 that is 20 high, the note is 290 wide. If
    // the path starts at top 50 it ends at row 69, so the note starts at row 69 + 20 + 6 = 95.
    const int noteWidth = width() - path.left() - path.height() / 2;
    programNote_->setGeometry(path.left(), path.bottom() + path.height() + 6, noteWidth,
                              programNote_->heightForWidth(noteWidth));
    programNote_->show();
    programNote_->raise();
}

void TFormEdit::FocusName() {
    // A skin that left the name edit hidden or disabled gets no change of focus.
    if (!name_->isVisible() || !name_->isEnabled()) return;
    name_->setFocus();
    name_->selectAll();
}

void TFormEdit::OnEditorClick(const TSkinButton& element) {
    const std::string_view name = element.Name;
    if (name == names::ProfileEditor[2]) return Browse();
    if (name == names::OkCancel[0]) return EndModal(DialogResult::Ok);
    if (name == names::OkCancel[1] || name == names::CloseBox[0]) {
        return EndModal(DialogResult::Cancel);
    }
}

void TFormEdit::Browse() {
    const QString title = ToQString(ExtraLocalText(language_, ExtraText::ChooseProgramTitle));
    const QString filter =
        ToQString(ExtraLocalText(language_, ExtraText::ProgramFileType)) + QStringLiteral(" (*)");
    // The dialog starts from the current path text; cancelling gives an empty name, which leaves
    // the path as it was.
    const QString file = QFileDialog::getOpenFileName(this, title, exeName_->text(), filter);
    if (!file.isEmpty()) exeName_->setText(file);
}

}  // namespace korvane

#include "mainwindow/form_edit.h"

#include <QCloseEvent>
#include <QFileDialog>

#include "configuration/text_limit.h"
#include "platform/qt_text.h"
#include "ui/extra_texts.h"
#include "ui/place_control.h"
#include "ui/skin_names.h"
#include "ui/theme_colours.h"

namespace korvane {

namespace names = skin_names;

namespace {

constexpr int ResultOk = 1;
constexpr int ResultCancel = 2;

std::u16string Cut(const QString& text, int limit) {
    return CutToUnits(text.toStdU16String(), static_cast<std::size_t>(limit));
}

// An edit that takes at most `limit` units and never keeps half a character: the line
// edit's own limit may cut a pasted text inside a surrogate pair, wherever the cursor stands.
QLineEdit* MakeEdit(QWidget* parent, int limit) {
    auto* edit = new QLineEdit(parent);
    edit->setFrame(false);
    edit->setMaxLength(limit);
    edit->hide();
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

TFormEdit::TFormEdit(std::string skinFolder, QWidget* mainWindow, Language language)
    : skinFolder_(std::move(skinFolder)),
      mainWindow_(mainWindow),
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
    DestroyEditorSkin();
}

bool TFormEdit::Edit(std::u16string& name, std::u16string& exePath) {
    if (EditApplicationProfile(names::ProfileEditorFile, name, exePath) != ResultOk) return false;
    name = Cut(name_->text(), ProfileNameLimit);
    exePath = Cut(exeName_->text(), ExePathLimit);
    return true;
}

int TFormEdit::EditApplicationProfile(std::string_view skinFile, const std::u16string& name,
                                      const std::u16string& path) {
    DestroyEditorSkin();
    skin_ = CreateSkin(
        skinFolder_, std::string(skinFile), *this,
        [this](TSkin*, const TSkinButton* element) { OnEditorClick(*element); }, 0, 0);
    if (!skin_) return ResultCancel;
    if (mainWindow_ && font().family() != mainWindow_->font().family()) {
        QFont face = font();
        face.setFamily(mainWindow_->font().family());
        setFont(face);
    }
    const QRect bounds = mainWindow_ ? mainWindow_->geometry() : QRect();
    skin_->PlaceWindow(bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                       bounds.top() + bounds.height(), WhiteColour);
    PlaceControl(skin_, names::ProfileEditor[0], name_, -1, -1);
    PlaceControl(skin_, names::ProfileEditor[1], exeName_, -1, -1);
    PlaceProgramNote();
    name_->setText(ToQString(name));
    exeName_->setText(ToQString(path));

    modalResult_ = 0;
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    FocusName();
    QEventLoop loop;
    loop_ = &loop;
    if (modalResult_ == 0) loop.exec();
    loop_ = nullptr;
    hide();
    DestroyEditorSkin();
    return modalResult_ == ResultOk ? ResultOk : ResultCancel;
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
    const int noteWidth = width() - path.left() - path.height() / 2;
    programNote_->setGeometry(path.left(), path.bottom() + path.height() + 6, noteWidth,
                              programNote_->heightForWidth(noteWidth));
    programNote_->show();
    programNote_->raise();
}

void TFormEdit::FocusName() {
    if (!name_->isVisible() || !name_->isEnabled()) return;
    name_->setFocus();
    name_->selectAll();
}

void TFormEdit::closeEvent(QCloseEvent* event) {
    if (loop_ && modalResult_ == 0) EndModal(ResultCancel);
    QWidget::closeEvent(event);
}

void TFormEdit::OnEditorClick(const TSkinButton& element) {
    const std::string_view name = element.Name;
    if (name == names::ProfileEditor[2]) return Browse();
    if (name == names::OkCancel[0]) return EndModal(ResultOk);
    if (name == names::OkCancel[1] || name == names::CloseBox[0]) return EndModal(ResultCancel);
}

void TFormEdit::Browse() {
    const QString title = ToQString(ExtraLocalText(language_, ExtraText::ChooseProgramTitle));
    const QString filter =
        ToQString(ExtraLocalText(language_, ExtraText::ProgramFileType)) + QStringLiteral(" (*)");
    const QString file = QFileDialog::getOpenFileName(this, title, exeName_->text(), filter);
    if (!file.isEmpty()) exeName_->setText(file);
}

void TFormEdit::EndModal(int result) {
    modalResult_ = result;
    if (loop_) loop_->exit();
}

void TFormEdit::DestroyEditorSkin() {
    DestroySkin(skin_);
    skin_ = nullptr;
}

}  // namespace korvane

#include "ui/form_hint.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

namespace korvane {

TFormHint::TFormHint(std::string skinFolder, QWidget* mainWindow)
    : skinFolder_(std::move(skinFolder)), mainWindow_(mainWindow) {
    setWindowTitle("FormHint");
    resize(215, 188);
}

std::string TFormHint::FontName() const {
    return mainWindow_ ? mainWindow_->font().family().toStdString() : SkinHost::FontName();
}

DialogResult TFormHint::ShowModal() {
    modalResult_.reset();
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    QEventLoop loop;
    loop_ = &loop;
    if (!modalResult_) loop.exec();
    loop_ = nullptr;
    hide();
    return modalResult_.value_or(DialogResult::Cancel);
}

void TFormHint::EndModal(DialogResult result) {
    modalResult_ = result;
    if (loop_) loop_->exit();
}

void TFormHint::closeEvent(QCloseEvent* event) {
    if (loop_ && !modalResult_) EndModal(DialogResult::Cancel);
    QWidget::closeEvent(event);
}

DialogResult ShowSkinDialog(TFormHint& form, const std::string& fileName) {
    DialogResult result = DialogResult::Cancel;
    form.DestroySkin(form.dialogSkin_);
    form.dialogSkin_ = CreateSkin(
        form.SkinFolder(), fileName, form,
        [&form](TSkin*, const TSkinButton* element) {
            if (const auto chosen = DialogResultForElement(element->Name)) form.EndModal(*chosen);
        },
        0, 0);
    if (form.dialogSkin_) {
        QWidget* main = form.MainWindow();
        if (main && form.font().family() != main->font().family()) {
            QFont font = form.font();
            font.setFamily(main->font().family());
            form.setFont(font);
        }
        QRect bounds = main ? main->geometry() : QRect();
        if (!main && QGuiApplication::primaryScreen()) {
            bounds = QGuiApplication::primaryScreen()->availableGeometry();
        }
        // The message is part of the pictures: screen readers read it as the dialog's name.
        form.setAccessibleName(SkinHost::WindowMessage(fileName));
        form.dialogSkin_->PlaceWindow(bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                                      bounds.top() + bounds.height(), 0xFFFFFF);
        result = form.ShowModal();
    }
    form.DestroySkin(form.dialogSkin_);
    form.dialogSkin_ = nullptr;
    return result;
}

}  // namespace korvane

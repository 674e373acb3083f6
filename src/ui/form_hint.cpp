#include "ui/form_hint.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "skin/skin_dialog.h"

namespace korvane {

TFormHint::TFormHint(std::string skinFolder, QWidget* mainWindow)
    : skinFolder_(std::move(skinFolder)), mainWindow_(mainWindow) {
    setWindowTitle("FormHint");
    resize(215, 188);
}

TFormHint::~TFormHint() {
    DialogSkin.reset();
}

int TFormHint::ShowModal() {
    modalResult_ = 0;
    setWindowModality(Qt::ApplicationModal);
    show();
    activateWindow();
    QEventLoop loop;
    loop_ = &loop;
    if (modalResult_ == 0) loop.exec();
    loop_ = nullptr;
    hide();
    return modalResult_ == 0 ? DialogResultCancel : modalResult_;
}

void TFormHint::EndModal(int result) {
    modalResult_ = result;
    if (loop_) loop_->exit();
}

void TFormHint::closeEvent(QCloseEvent* event) {
    if (loop_ && modalResult_ == 0) EndModal(DialogResultCancel);
    QWidget::closeEvent(event);
}

int ShowSkinDialog(TFormHint& form, const std::string& fileName) {
    int result = DialogResultCancel;
    form.DialogSkin.reset();
    form.DialogSkin = CreateSkin(
        form.SkinFolder(), fileName, &form,
        [&form](TSkin*, TSkinButton* element) {
            if (const int chosen = DialogResultForElement(element->Name)) form.EndModal(chosen);
        },
        0, 0);
    if (form.DialogSkin) {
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
        form.DialogSkin->PlaceWindow(bounds.left(), bounds.top(), bounds.left() + bounds.width(),
                                     bounds.top() + bounds.height(), 0xFFFFFF);
        result = form.ShowModal();
    }
    form.DialogSkin.reset();
    return result;
}

}  // namespace korvane

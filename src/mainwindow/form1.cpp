#include "mainwindow/form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFileDialog>
#include <QHideEvent>
#include <QThread>
#include <QTimer>
#include <QUrl>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/core/qt_text.h"
#include "ui/extra_texts.h"

namespace korvane {

namespace {

QString OwnText(Language language, ExtraText text) {
    return ToQString(ExtraLocalText(language, text));
}

QString ProfileFilter(Language language) {
    return OwnText(language, ExtraText::ProfileFileType) + QStringLiteral(" (*.pro)");
}

std::optional<std::filesystem::path> ChosenFile(const QString& file) {
    if (file.isEmpty()) return std::nullopt;
    return std::filesystem::path(file.toStdString());
}

}  // namespace

TForm1::TForm1(std::string skinFolder, QString profileFolder, Language language,
               std::function<void(const std::string&)> notify, SkinWindowLook look)
    : SkinHost(look),
      hint_(std::make_unique<TFormHint>(std::move(skinFolder), this, look)),
      profileFolder_(std::move(profileFolder)),
      language_(language),
      notify_(std::move(notify)) {
    setWindowTitle(QStringLiteral("KORVANE wireless mouse"));
}

TForm1::~TForm1() = default;

void TForm1::ShowWindow() {
    show();
}

void TForm1::BringToFront() {
    if (isMinimized()) showNormal();
    show();
    raise();
    activateWindow();
}

void TForm1::HidePlacedControls() {
    for (QWidget* control : placedControls_) control->hide();
}

void TForm1::AddPlacedControl(QWidget* control) {
    placedControls_.push_back(control);
}

bool TForm1::OpenAddress(const std::string& address) {
    return QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

std::optional<std::filesystem::path> TForm1::AskProfileToLoad() {
    return ChosenFile(QFileDialog::getOpenFileName(this,
                                                   OwnText(language_, ExtraText::LoadProfileTitle),
                                                   profileFolder_, ProfileFilter(language_)));
}

std::optional<std::filesystem::path> TForm1::AskProfileToSave() {
    QFileDialog dialog(this, OwnText(language_, ExtraText::SaveProfileTitle), profileFolder_,
                       ProfileFilter(language_));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pro"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return ChosenFile(dialog.selectedFiles().constFirst());
}

DialogResult TForm1::ShowDialog(std::string_view skinFile) {
    ++dialogDepth_;
    const DialogResult result = hint_->ShowSkinDialog(std::string(skinFile));
    --dialogDepth_;
    Q_EMIT dialogEnded();
    return result;
}

void TForm1::CloseDialogs() {
    // Skinned dialogs and file dialogs alike; each close ends one modal loop.
    while (QWidget* modal = QApplication::activeModalWidget()) {
        if (!modal->close()) break;
    }
    hint_->HideText();
    if (hint_->isVisible()) hint_->close();
}

void TForm1::FollowLink(LinkStates& link) {
    sendingWatch_ = link.SubscribeSending([this](const bool& sending) {
        setEnabled(!sending);
        if (sending)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}

bool TForm1::dialogRunning() const {
    return dialogDepth_ > 0 || QApplication::activeModalWidget() != nullptr;
}

void TForm1::ShowNotice(const std::string& text) {
    if (notify_) notify_(text);
}

void TForm1::ShowHint(const TSkin& skin, const TSkinButton& element, std::u16string_view text) {
    const TRect& r = element.Area.Rect;
    const TPoint origin = skin.Image() ? skin.Image()->Position() : TPoint{};
    const QPoint topLeft = mapToGlobal(QPoint(origin.X + r.Left, origin.Y + r.Top));
    hint_->ShowText(ToQString(text), QRect(topLeft, QSize(r.Right - r.Left, r.Bottom - r.Top)));
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (exiting_) {
        event->accept();
        return;
    }
    event->ignore();
    if (onClose_) onClose_();
}

void TForm1::hideEvent(QHideEvent* event) {
    SkinHost::hideEvent(event);
    // After the event being handled: a click on one of the skins may have closed the window.
    QMetaObject::invokeMethod(this, &TForm1::ReleaseWhileHidden, Qt::QueuedConnection);
}

void TForm1::ReleaseWhileHidden() {
    if (isVisible() || !onHidden_) return;
    // A dialog, a send (the window is disabled) or a nested event loop may have been started
    // from a skin's click, whose code is still running; the skins go once it has ended.
    const bool busy = dialogRunning() || !isEnabled() || QThread::currentThread()->loopLevel() > 1;
    if (busy) {
        constexpr int RetryMs = 1000;
        QTimer::singleShot(RetryMs, this, &TForm1::ReleaseWhileHidden);
        return;
    }
    onHidden_();
    // The native window and its backing store go too; a show creates them again.
    destroy();
#ifdef __GLIBC__
    // glibc keeps freed heap pages; the hidden program gives them back.
    malloc_trim(0);
#endif
}

void TForm1::HideToTray() {
    // Without a tray a hidden window could not be found again: it stays on the taskbar.
    if (trayAvailable_)
        hide();
    else
        showMinimized();
}

}  // namespace korvane

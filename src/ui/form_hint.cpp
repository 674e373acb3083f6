#include "ui/form_hint.h"

#include <QCloseEvent>
#include <QColor>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "ui/theme_colours.h"

namespace korvane {

namespace {

const QString Title = QStringLiteral("FormHint");
// How long a notice stays.
constexpr int NoticeMs = 6000;
// Space around the notice's text, and between the clicked element and the notice.
constexpr int NoticeMargin = 8;

}  // namespace

TFormHint::TFormHint(std::string skinFolder, QWidget* mainWindow)
    : skinFolder_(std::move(skinFolder)), mainWindow_(mainWindow), notice_(this) {
    setWindowTitle(Title);
    resize(215, 188);
    notice_.hide();
    notice_.setWordWrap(true);
    notice_.setMargin(NoticeMargin);
    notice_.setAutoFillBackground(true);
    const QColor accent(RedOf(AccentColour), GreenOf(AccentColour), BlueOf(AccentColour));
    notice_.setStyleSheet(
        QStringLiteral("QLabel { background: #202428; color: white; border: 1px solid %1; }")
            .arg(accent.name()));
    noticeTimer_.setSingleShot(true);
    noticeTimer_.setInterval(NoticeMs);
    connect(&noticeTimer_, &QTimer::timeout, this, &TFormHint::HideText);
}

void TFormHint::ShowText(const QString& text, const QRect& anchor) {
    if (loop_) return;  // a dialog is up; it says enough
    if (mainWindow_) notice_.setFont(mainWindow_->font());
    notice_.setText(text);
    notice_.setFixedWidth(std::max(anchor.width(), 260));
    notice_.adjustSize();
    notice_.move(0, 0);
    notice_.show();
    notice_.raise();
    setWindowTitle(text);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    clearMask();
    QRect area(anchor.bottomLeft() + QPoint(0, NoticeMargin), notice_.size());
    if (const QScreen* screen = QGuiApplication::screenAt(anchor.center())) {
        const QRect room = screen->availableGeometry();
        if (area.bottom() > room.bottom()) area.moveBottom(anchor.top() - NoticeMargin);
        area.moveLeft(std::clamp(area.left(), room.left(), room.right() - area.width()));
    }
    SetBounds({area.left(), area.top(), area.left() + area.width(), area.top() + area.height()});
    show();
    raise();
    noticeTimer_.start();
}

void TFormHint::HideText() {
    noticeTimer_.stop();
    if (!notice_.isVisible()) return;
    notice_.hide();
    setWindowTitle(Title);
    setWindowFlag(Qt::WindowStaysOnTopHint, false);
    setAttribute(Qt::WA_ShowWithoutActivating, false);
    hide();
}

void TFormHint::mousePressEvent(QMouseEvent* event) {
    HideText();
    SkinHost::mousePressEvent(event);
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
    form.HideText();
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

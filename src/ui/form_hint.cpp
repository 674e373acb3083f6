#include "ui/form_hint.h"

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

TFormHint::TFormHint(std::string skinFolder, QWidget* mainWindow, SkinWindowLook look)
    : SkinnedModal(std::move(skinFolder), mainWindow, Stacking::OwnWindow, look),
      notice_(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
    setWindowTitle(Title);
    resize(215, 188);
    notice_.setAttribute(Qt::WA_ShowWithoutActivating);
    notice_.installEventFilter(this);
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
    if (modalRunning()) return;  // a dialog is up; it says enough
    if (mainWindow()) notice_.setFont(mainWindow()->font());
    notice_.setText(text);
    notice_.setFixedWidth(std::max(anchor.width(), 260));
    notice_.adjustSize();
    notice_.setWindowTitle(text);
    QRect area(anchor.bottomLeft() + QPoint(0, NoticeMargin), notice_.size());
    if (const QScreen* screen = QGuiApplication::screenAt(anchor.center())) {
        const QRect room = screen->availableGeometry();
        if (area.bottom() > room.bottom()) area.moveBottom(anchor.top() - NoticeMargin);
        area.moveLeft(std::clamp(area.left(), room.left(), room.right() - area.width()));
    }
    // A Wayland popup keeps the place it was mapped at: a notice shown before is hidden and
    // shown again at its new place.
    notice_.hide();
    notice_.setGeometry(area);
    KeepOverMainWindow(notice_);
    notice_.show();
    noticeTimer_.start();
}

void TFormHint::HideText() {
    noticeTimer_.stop();
    if (!notice_.isVisible()) return;
    notice_.hide();
}

bool TFormHint::eventFilter(QObject* watched, QEvent* event) {
    if (watched == &notice_ && event->type() == QEvent::MouseButtonPress) HideText();
    return SkinnedModal::eventFilter(watched, event);
}

DialogResult TFormHint::ShowSkinDialog(const std::string& fileName) {
    HideText();
    if (!OpenSkin(
            fileName,
            [this](const TSkinButton& element) {
                if (const auto chosen = DialogResultForElement(element.Name)) EndModal(*chosen);
            },
            WhiteColour)) {
        return DialogResult::Cancel;
    }
    // The message is part of the pictures: screen readers read it as the dialog's name.
    setAccessibleName(WindowMessage(fileName));
    return RunModal();
}

}  // namespace korvane

#pragma once
// TFormHint: the window of the skinned message dialogs, shown modally, and of short notices
// shown beside the element the user clicked.

#include <QLabel>
#include <QTimer>
#include <string>

#include "ui/skinned_modal.h"

namespace korvane {

class TFormHint : public SkinnedModal {
    Q_OBJECT
public:
    // Dialog skins are read from the skin folder and centred on the main window, whose font
    // face they take.
    TFormHint(std::string skinFolder, QWidget* mainWindow, SkinWindowLook look = {});

    // The skin of the dialog being shown, or none; the window owns it.
    TSkin* DialogSkin() const { return modalSkin(); }

    // Shows `text` just below `anchor` (Qt's global coordinates) in a tool tip window of the
    // main window, which never takes the focus (on Wayland a popup placed relative to the main
    // window), until a click on it, a dialog or a few seconds later. The tool tip's title is
    // the text.
    void ShowText(const QString& text, const QRect& anchor);
    void HideText();
    bool showingText() const { return noticeTimer_.isActive(); }
    // The tool tip window that shows the text.
    const QLabel& notice() const { return notice_; }

    // Shows the dialog skin file modally: Ok for "BUTTON_OK"; Cancel for "BUTTON_CANCEL",
    // "BUTTON_EXIT", a close or a missing file.
    DialogResult ShowSkinDialog(const std::string& fileName);

protected:
    // A click on the tool tip hides it.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel notice_;
    QTimer noticeTimer_;
};

}  // namespace korvane

#pragma once
// TFormHint: the window of the skinned message dialogs, shown modally, and of short notices
// shown beside the element the user clicked.

#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <optional>
#include <string>

#include "platform/skin_host.h"
#include "skin/skin.h"
#include "skin/skin_dialog.h"

namespace korvane {

class TFormHint : public SkinHost {
    Q_OBJECT
public:
    // Dialog skins are read from the skin folder and centred on the main window, whose font
    // face they take.
    TFormHint(std::string skinFolder, QWidget* mainWindow);

    const std::string& SkinFolder() const { return skinFolder_; }
    QWidget* MainWindow() const { return mainWindow_; }
    // The skin of the dialog being shown, or none; the window owns it.
    TSkin* DialogSkin() const { return dialogSkin_; }
    // The main window's font face, which the dialog's captions use.
    std::string FontName() const override;

    // Shows the window modally until EndModal or a close; a close gives Cancel.
    DialogResult ShowModal();
    void EndModal(DialogResult result);

    // Shows `text` just below `anchor` (screen coordinates) without taking the focus, until a
    // click on it, a dialog or a few seconds later. The window's title is the text meanwhile.
    void ShowText(const QString& text, const QRect& anchor);
    void HideText();
    bool showingText() const { return noticeTimer_.isActive(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    friend DialogResult ShowSkinDialog(TFormHint& form, const std::string& fileName);

    std::string skinFolder_;
    QWidget* mainWindow_;
    TSkin* dialogSkin_ = nullptr;
    QEventLoop* loop_ = nullptr;
    std::optional<DialogResult> modalResult_;
    QLabel notice_;
    QTimer noticeTimer_;
};

// Shows the dialog skin file on the form: Ok for "BUTTON_OK"; Cancel for "BUTTON_CANCEL",
// "BUTTON_EXIT", a close or a missing file.
DialogResult ShowSkinDialog(TFormHint& form, const std::string& fileName);

}  // namespace korvane

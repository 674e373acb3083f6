#pragma once
// TFormHint: the window of the skinned message dialogs, shown modally.

#include <QEventLoop>
#include <memory>
#include <string>

#include "platform/skin_host.h"
#include "skin/skin.h"

namespace korvane {

class TFormHint : public SkinHost {
    Q_OBJECT
public:
    // Dialog skins are read from the skin folder and centred on the main window, whose font
    // face they take.
    TFormHint(std::string skinFolder, QWidget* mainWindow);
    ~TFormHint() override;

    const std::string& SkinFolder() const { return skinFolder_; }
    QWidget* MainWindow() const { return mainWindow_; }

    // Shows the window modally until EndModal or a close; a close gives 2.
    int ShowModal();
    void EndModal(int result);

    std::unique_ptr<TSkin> DialogSkin;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::string skinFolder_;
    QWidget* mainWindow_;
    QEventLoop* loop_ = nullptr;
    int modalResult_ = 0;
};

// Shows the dialog skin file on the form: 1 for "BUTTON_OK", 2 for "BUTTON_CANCEL",
// "BUTTON_EXIT", a close or a missing file.
int ShowSkinDialog(TFormHint& form, const std::string& fileName);

}  // namespace korvane

#pragma once
// TFormEdit: the skinned dialog that edits a profile's name and the path of its program.

#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <string>
#include <string_view>

#include "mainwindow/main_window_ports.h"
#include "platform/skin_host.h"
#include "ui/language_lists.h"

namespace korvane {

inline constexpr int ProfileNameLimit = 20;
inline constexpr int ExePathLimit = 520;

class TFormEdit : public SkinHost, public ProfileEditorPort {
    Q_OBJECT
public:
    // The skin is read from the skin folder for every edit and centred on the main window,
    // whose font face it takes; the file dialog speaks `language`.
    TFormEdit(std::string skinFolder, QWidget* mainWindow, Language language);
    ~TFormEdit() override;

    // ProfileEditorPort: the texts cut to the sizes of the profile's fields.
    bool Edit(std::u16string& name, std::u16string& exePath) override;

    // Shows the editor modally with the given texts; 1 on OK, 2 otherwise (a skin file that
    // cannot be read included).
    int EditApplicationProfile(std::string_view skinFile, const std::u16string& name,
                               const std::u16string& path);

    // A short line under the program's path, where the profile cannot follow the active
    // application (Wayland); empty for none.
    void setProgramNote(const QString& text);

    QLineEdit& nameEdit() { return *name_; }
    QLineEdit& exeNameEdit() { return *exeName_; }
    TSkin* editorSkin() const { return skin_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void OnEditorClick(const TSkinButton& element);
    void PlaceProgramNote();
    // The name is edited first: focused, its text selected so that typing replaces it.
    void FocusName();
    void Browse();
    void EndModal(int result);
    void DestroyEditorSkin();

    std::string skinFolder_;
    QWidget* mainWindow_;
    Language language_;
    QLineEdit* name_;
    QLineEdit* exeName_;
    QLabel* programNote_;
    TSkin* skin_ = nullptr;
    QEventLoop* loop_ = nullptr;
    int modalResult_ = 0;
};

}  // namespace korvane

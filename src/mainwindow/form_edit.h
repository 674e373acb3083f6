#pragma once
// TFormEdit: the skinned dialog that edits a profile's name and the path of its program.

#include <QLabel>
#include <QLineEdit>
#include <string>
#include <string_view>

#include "mainwindow/main_window_ports.h"
#include "ui/language_lists.h"
#include "ui/skinned_modal.h"

namespace korvane {

inline constexpr int ProfileNameLimit = 20;
inline constexpr int ExePathLimit = 520;

class TFormEdit : public SkinnedModal, public ProfileEditorPort {
    Q_OBJECT
public:
    // The skin is read from the skin folder for every edit and centred on the main window,
    // whose font face it takes; the file dialog speaks `language`.
    TFormEdit(std::string skinFolder, QWidget* mainWindow, Language language,
              SkinWindowLook look = {});
    ~TFormEdit() override;

    // ProfileEditorPort: the texts cut to the sizes of the profile's fields.
    bool Edit(std::u16string& name, std::u16string& exePath) override;

    // Shows the editor modally with the given texts; Ok on OK, Cancel otherwise (a skin file
    // that cannot be read included).
    DialogResult EditApplicationProfile(std::string_view skinFile, const std::u16string& name,
                                        const std::u16string& path);

    // A short line under the program's path, where the profile cannot follow the active
    // application (Wayland); empty for none.
    void setProgramNote(const QString& text);

    QLineEdit& nameEdit() { return *name_; }
    QLineEdit& exeNameEdit() { return *exeName_; }
    TSkin* editorSkin() const { return modalSkin(); }

private:
    void OnEditorClick(const TSkinButton& element);
    void PlaceProgramNote();
    // The name is edited first: focused, its text selected so that typing replaces it.
    void FocusName();
    void Browse();

    Language language_;
    QLineEdit* name_;
    QLineEdit* exeName_;
    QLabel* programNote_;
};

}  // namespace korvane

#pragma once
// What the main window's logic asks of the world around it: the Qt window it lives on, the
// device link, the pages that the editing code fills in, and the profile editor. Each is an
// interface so that the logic runs and is tested without Qt.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "device/apply_result.h"
#include "skin/skin.h"
#include "skin/skin_dialog.h"

namespace korvane {

class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    // The window the skins are drawn on: the frame and the page in front.
    virtual SkinOwner& SkinWindow() = 0;
    virtual bool IsShown() const = 0;
    // Shows the window without asking for the focus.
    virtual void ShowWindow() = 0;
    // Restores, raises and activates the window.
    virtual void BringToFront() = 0;
    virtual void HideToTray() = 0;
    virtual void Minimise() = 0;
    // Hides the native controls placed over page elements (colour panel, macro controls).
    virtual void HidePlacedControls() = 0;
    // Opens a checked web or mail address with the desktop's handler; false when the desktop
    // has none for it.
    virtual bool OpenAddress(const std::string& address) = 0;
    virtual std::optional<std::filesystem::path> AskProfileToLoad() = 0;
    virtual std::optional<std::filesystem::path> AskProfileToSave() = 0;
    // Shows a skinned question or notice dialog modally.
    virtual DialogResult ShowDialog(std::string_view skinFile) = 0;
    // Tells the user something went wrong, quietly (the hint window or the tray).
    virtual void ShowNotice(const std::string& text) = 0;
    // Tells the user why a click on `element` of `skin` did nothing, in the hint window beside
    // the element; it goes by itself.
    virtual void ShowHint(const TSkin& skin, const TSkinButton& element,
                          std::u16string_view text) = 0;
};

// The device link as the main window uses it.
class DeviceActions {
public:
    virtual ~DeviceActions() = default;
    virtual bool Connected() const = 0;
    // Writes the five profiles and sends the edited one; `makeCurrent` also stores it as the
    // current profile.
    virtual ApplyResult Apply(bool makeCurrent) = 0;
    // The window went to the tray: the battery display's average starts afresh.
    virtual void MainWindowHidden() = 0;
};

// What a page asks of the main window that hosts it, while it handles a click.
class PageHost {
public:
    virtual ~PageHost() = default;
    // The page changed the active DPI level or a level's tick: every page showing them follows.
    virtual void DpiLevelChanged() = 0;
    // Clears the hover and press looks of every skin of the window (a menu closed elsewhere).
    virtual void ResetSkins() = 0;
};

// One page of the main window. Its skin is built each time the page comes to the front and
// goes when another page does or the window hides: the page code sets each new skin up, shows
// the edited profile on every refresh and handles the clicks on its elements; every call names
// the page's skin, and nothing of the page keeps it past Released.
class PagePort {
public:
    virtual ~PagePort() = default;
    virtual void SetUp(TSkin& page) = 0;
    // Shows the edited profile on this page only (the active DPI level included); a page that
    // changes the active level tells its host, which refreshes the pages showing it.
    virtual void Refresh(TSkin& page) = 0;
    virtual void OnClick(TSkin& page, const TSkinButton& element, PageHost& host) = 0;
    // The page came to the front (placed controls may show again).
    virtual void Shown(TSkin& page) = 0;
    // The page's skin goes: another page came to the front, or the window let its skins go.
    virtual void Released(TSkin& page) = 0;
};

// A page that only shows its skin and ignores clicks.
class PlainPage : public PagePort {
public:
    void SetUp(TSkin&) override {}
    void Refresh(TSkin&) override {}
    void OnClick(TSkin&, const TSkinButton&, PageHost&) override {}
    void Shown(TSkin&) override {}
    void Released(TSkin&) override {}
};

// The windows that open over the main window (the pop-up window, the hint window and dialogs,
// the profile editor) and the keyboard tap with its hold. Every close of the main window closes
// them: the tap and the hold switch off, and a window shown modally ends as with Cancel.
class CompanionWindows {
public:
    virtual ~CompanionWindows() = default;
    virtual void CloseCompanionWindows() = 0;
};

// The application-profile editor: edits a name and an executable path; false on cancel.
class ProfileEditorPort {
public:
    virtual ~ProfileEditorPort() = default;
    virtual bool Edit(std::u16string& name, std::u16string& exePath) = 0;
};

}  // namespace korvane

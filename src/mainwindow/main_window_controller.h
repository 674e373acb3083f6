#pragma once
// The main window's logic: its skins (the frame and the page in front; a page's skin is built
// as the page comes to the front and goes when it leaves), page and profile switching, the frame's
// commands, and showing the window when the receiver or the user asks. No Qt: the window itself,
// the device link, the pages and the profile editor come in through the interfaces of
// main_window_ports.h.

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "configuration/device_config.h"
#include "device/link_states.h"
#include "mainwindow/main_window_ports.h"
#include "skin/skin.h"
#include "ui/extra_texts.h"
#include "ui/language_lists.h"

namespace korvane {

inline constexpr int PageCount = 5;
enum PageIndex : int { ButtonsPage = 0, SensitivityPage, MacroPage, ColourPage, HelpPage };

// The four editing pages, filled in by the page code; the help page is the window's own, and
// `help` only hears when it is set up and shown (its battery chart).
struct MainWindowPages {
    PagePort* buttons;
    PagePort* sensitivity;
    PagePort* macro;
    PagePort* colour;
    PagePort* help = nullptr;
};

// One page of the window: its skin file, the code that runs it, and what it shows.
struct PageSlot {
    std::string_view file;
    PagePort* port = nullptr;
    bool devicePictures = false;  // carries the pictures of the device type
    bool showsDpiLevel = false;   // follows every change of the active DPI level
    // Built while the page is in front; lives on the view's window, which owns it.
    TSkin* skin = nullptr;
};

class MainWindowController : private PageHost {
public:
    MainWindowController(DeviceConfig& config, MainWindowView& view, DeviceActions& device,
                         MainWindowPages pages, ProfileEditorPort& editor,
                         CompanionWindows& companions, Language language,
                         std::u16string versionText);
    ~MainWindowController();
    MainWindowController(const MainWindowController&) = delete;
    MainWindowController& operator=(const MainWindowController&) = delete;

    // Builds the frame and the page in front; true when the frame and every page's description
    // file exist.
    bool BuildMainWindow();
    // The frame's and every page's description file exist: the window can be built.
    bool SkinFilesExist();
    // While the arrival's apply waits on the receiver, before its window shows: builds the
    // skins, so that the show after the apply finds them ready. Nothing when no send is under
    // way, the window is not to show on this arrival, or the skins are built.
    void PrepareDuringArrival();
    void DestroyAllSkins();
    // The window hid to the tray: while it stays hidden its skins and their pictures are let
    // go; showing it builds them again, on the page it showed.
    void ReleaseSkins();
    void ResetAllSkins();
    // Brings the page to the front: its skin is built and the one of the page it replaces goes.
    // A page whose skin cannot be built leaves the page in front as it was.
    void ShowPage(int index);
    void SelectProfile(int index);
    void RefreshAllPages();
    // Shows the window only while a receiver is connected; `reload` rereads the profile files
    // and drops unapplied edits (so does showing a hidden window).
    void ShowMainWindow(bool show, bool reload);

    void OnMainClick(TSkin& skin, const TSkinButton& element);
    void OnHelpPageClick(TSkin& skin, const TSkinButton& element);

    // The user's commands, whichever element, menu item or key asks for them.
    void Apply(bool closeAfter);
    void Reset();
    void LoadProfileFile();
    void SaveProfileFile();
    void EditProfile(bool create);
    // Every close to the tray: the companion windows close and the window hides.
    void Close();

    // What the device link reports.
    void ShowBattery(std::optional<int> percent, bool low);
    void ShowFirmwareVersion(const std::u16string& text);
    void RefreshProfileLabels();

    // Follows the device link: every arrival reloads the profiles and refreshes the pages,
    // and the first one shows the window unless `showOnArrival` is false ("Hide" on the
    // command line); an unplug closes it; the skins' hover and press states are cleared as a
    // send starts and ends; the pages showing the active DPI level follow the mouse.
    void FollowLink(LinkStates& link, bool showOnArrival);
    void RefreshDpiLevelDisplay();

    int currentPage() const { return currentPage_; }
    TSkin* frame() const { return frame_; }
    TSkin* page(int index) const;

private:
    // The skin folder, and the button page's file for the device type.
    void ChooseSkinFiles();
    // Builds the page's skin at the page position and sets it up; none when it cannot.
    TSkin* BuildPage(int index);
    // Tells the page its skin goes, and lets it go.
    void ReleasePage(PageSlot& slot);
    void RefreshPage(const PageSlot& slot);
    // PageHost
    void DpiLevelChanged() override { RefreshDpiLevelDisplay(); }
    void ResetSkins() override { ResetAllSkins(); }
    void PaintDevicePictures(TSkin& skin);
    void SetUpFrame();
    void SetUpHelpPage();
    void EnableLinks(TSkin& skin);
    // Opens the address of `link`, or says beside it why it could not be opened.
    void OpenAddress(const std::string& address, const TSkinButton& link);
    // Failures are told always; success only while the window stays open to show it.
    void ReportApply(ApplyResult outcome, bool stayingOpen);
    // Says briefly that a command worked.
    void ShowDone(ExtraText text);
    void Notice(ExtraText text);
    void ConnectionChanged(ConnectionState state);
    // The battery and firmware captions as last reported, drawn on every build.
    void DrawDeviceCaptions();

    DeviceConfig& config_;
    MainWindowView& view_;
    DeviceActions& device_;
    ProfileEditorPort& editor_;
    CompanionWindows& companions_;
    Language language_;
    std::u16string versionText_;
    std::string skinFolder_;
    // The frame lives on the view's window, which owns it.
    TSkin* frame_ = nullptr;
    // Where the pages lie on the frame; none when the frame has no place for them.
    std::optional<TPoint> pageAt_;
    std::array<PageSlot, PageCount> pages_;
    int currentPage_ = 0;
    // What the device link reported last, kept for skins built later.
    std::optional<int> batteryPercent_;
    bool batteryLow_ = false;
    std::u16string firmwareText_;
    bool connected_ = false;
    const LinkStates* link_ = nullptr;
    bool showOnArrival_ = true;
    std::vector<Subscription> linkWatch_;
};

// Web and mail addresses may be opened from the settings files; anything else (a program, a
// file, a shell command) is refused.
bool IsOpenableAddress(const std::string& address);

}  // namespace korvane

/*
 * Drives the main window without Qt: the frame skin and the page in front are built on the view's
 * skin window. Frame clicks turn into page switches, profile choices and commands, and page clicks
 * go to each page's PagePort, with this controller as its PageHost. BuildMainWindow must come
 * first, since ShowPage needs frame_ and BuildPage needs pageAt_. FollowLink's subscriptions drive
 * showing, closing and refreshing. Battery and firmware values are cached so that a frame or help
 * page built later still draws them.
 */
#include "mainwindow/main_window_controller.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "configuration/byte_image.h"
#include "configuration/file_notices.h"
#include "configuration/printable_text.h"
#include "configuration/profile_files.h"
#include "ui/extra_texts.h"
#include "ui/skin_names.h"
#include "ui/theme_colours.h"

namespace korvane {

namespace names = skin_names;

namespace {

// Type 1 takes the VX18_ prefix and any other type VX14_; for example, type 1 with part "Web"
// gives "VX18_Web.jpg".
std::string DevicePicture(int deviceType, std::string_view part) {
    return std::string(deviceType == 1 ? "VX18_" : "VX14_") + std::string(part) + ".jpg";
}

// Marks the name of the profile that is on the mouse in the profile list.
constexpr std::u16string_view OnMouseMark = u"\u2713 ";

}  // namespace

// The buttons slot starts with no file; ChooseSkinFiles sets it before any build. The flags give
// the macro, colour and help pages the device pictures, and make the sensitivity and colour pages
// follow the DPI level.
MainWindowController::MainWindowController(DeviceConfig& config, MainWindowView& view,
                                           DeviceActions& device, MainWindowPages pages,
                                           ProfileEditorPort& editor, CompanionWindows& companions,
                                           Language language, std::u16string versionText)
    : config_(config),
      view_(view),
      device_(device),
      editor_(editor),
      companions_(companions),
      language_(language),
      versionText_(std::move(versionText)),
      pages_{{{{}, pages.buttons, false, false},
              {names::SensitivityPageFile, pages.sensitivity, false, true},
              {names::MacroPageFile, pages.macro, true, false},
              {names::ColourPageFile, pages.colour, true, true},
              {names::HelpPageFile, pages.help, true, false}}} {}

// The view's skin window must still exist here, because every skin is destroyed through it.
MainWindowController::~MainWindowController() {
    DestroyAllSkins();
}

// Returns nullptr for an index out of range and for a page whose skin is not built.
TSkin* MainWindowController::page(int index) const {
    if (index < 0 || index >= PageCount) return nullptr;
    return pages_[static_cast<std::size_t>(index)].skin;
}

// The index must be in range, since it is not checked here. The result is nullptr when the frame
// gave no page position or the skin cannot be created.
TSkin* MainWindowController::BuildPage(int index) {
    PageSlot& slot = pages_[static_cast<std::size_t>(index)];
    if (!pageAt_) return nullptr;
    TSkinNotify onClick;
    if (index == HelpPage) {
        onClick = [this](TSkin* s, const TSkinButton* e) { OnHelpPageClick(*s, *e); };
    } else {
        // The port is captured when the skin is built; a slot without a port ignores clicks.
        onClick = [this, port = slot.port](TSkin* s, const TSkinButton* e) {
            if (port) port->OnClick(*s, *e, *this);
        };
    }
    TSkin* skin = CreateSkin(skinFolder_, std::string(slot.file), view_.SkinWindow(),
                             std::move(onClick), pageAt_->X, pageAt_->Y);
    if (!skin) return nullptr;
    slot.skin = skin;
    if (slot.port) slot.port->SetUp(*skin);
    if (slot.devicePictures) PaintDevicePictures(*skin);
    // SetUpHelpPage sets the firmware caption to empty, so DrawDeviceCaptions must follow it to
    // show the cached text.
    if (index == HelpPage) {
        SetUpHelpPage();
        EnableLinks(*skin);
        DrawDeviceCaptions();
    }
    // A freshly built skin is filled from the configuration at once.
    RefreshPage(slot);
    return skin;
}

void MainWindowController::ReleasePage(PageSlot& slot) {
    if (!slot.skin) return;
    // The port hears of the release while the skin still exists. std::exchange then nulls the
    // slot, so a second release does nothing.
    if (slot.port) slot.port->Released(*slot.skin);
    view_.SkinWindow().DestroySkin(std::exchange(slot.skin, nullptr));
}

void MainWindowController::ChooseSkinFiles() {
    // The folder ends in "/" so that file names can be appended directly.
    skinFolder_ = config_.paths.skinsDir().string() + "/";
    // The button page has one skin file per device type.
    pages_[ButtonsPage].file =
        config_.deviceType == 1 ? names::ButtonPageFileVX18 : names::ButtonPageFile;
}

bool MainWindowController::SkinFilesExist() {
    // Run first, so that the buttons file checked matches the current device type.
    ChooseSkinFiles();
    return SkinFileExists(skinFolder_, std::string(names::FrameFile)) &&
           std::all_of(pages_.begin(), pages_.end(), [this](const PageSlot& slot) {
               return SkinFileExists(skinFolder_, std::string(slot.file));
           });
}

void MainWindowController::PrepareDuringArrival() {
    if (link_ && link_->sending() && showOnArrival_ && !frame_) BuildMainWindow();
}

bool MainWindowController::BuildMainWindow() {
    // Destroys the old skins first, so that a rebuild starts from no skins at all.
    DestroyAllSkins();
    ChooseSkinFiles();
    frame_ = CreateSkin(
        skinFolder_, std::string(names::FrameFile), view_.SkinWindow(),
        [this](TSkin* s, const TSkinButton* e) { OnMainClick(*s, *e); }, 0, 0);
    if (!frame_) return false;
    frame_->PlaceWindow(0, 0, 0, 0, WhiteColour);
    // Cleared so that a frame without the PagePosition element keeps no position from an earlier
    // frame; BuildPage then fails.
    pageAt_.reset();
    if (const TSkinButton* place = frame_->FindButton(names::PagePosition)) {
        pageAt_ = TPoint{place->Area.Rect.Left, place->Area.Rect.Top};
        frame_->CoverButton(names::PagePosition);
    }
    SetUpFrame();
    EnableLinks(*frame_);
    DrawDeviceCaptions();
    // Only the page in front is built; the others need only be there to be built later.
    const bool shown = BuildPage(currentPage_) != nullptr;
    return shown && std::all_of(pages_.begin(), pages_.end(), [this](const PageSlot& slot) {
               return SkinFileExists(skinFolder_, std::string(slot.file));
           });
}

void MainWindowController::SetUpHelpPage() {
    TSkin& help = *page(HelpPage);
    const TSkinFont look{10, FontBold, AccentColour};
    help.SetTextStyle(names::FirmwareVersion, u"", AlignLeft, look, true, false, TRect{}, true);
    help.SetTextStyle(names::SoftwareVersion, versionText_, AlignLeft, look, true, false, TRect{},
                      true);
}

void MainWindowController::SetUpFrame() {
    TSkin& frame = *frame_;
    frame.MakeChecks(names::ProfileButtons, 0);
    frame.MakeChecks(names::PageButtons, 1);
    const TSkinFont look{8, 0, WhiteColour};
    frame.SetTextStyle(names::SoftwareVersion, versionText_, AlignLeft, look, true, false, TRect{},
                       true);
    PaintDevicePictures(frame);
    // The battery's caption is its level; the low mark shows through the checked state, so
    // the element must not be pressable.
    frame.SetTextStyle(names::Battery, u"", AlignCentre, TSkinFont{8, FontBold, -1}, true, false,
                       TRect{}, false);
    frame.SetEnabled(names::BatteryLow, false);
    RefreshProfileLabels();
}

void MainWindowController::PaintDevicePictures(TSkin& skin) {
    static constexpr std::string_view Parts[] = {"Mouse", "Web", "Hint"};
    // Parts is indexed in step with names::DevicePictures, so that list must hold no more than
    // three names. The same picture goes to all three states, and each element starts hidden.
    for (std::size_t i = 0; i < std::size(names::DevicePictures); ++i) {
        const std::string_view element = names::DevicePictures[i];
        if (!skin.FindButton(element)) continue;
        const std::string picture = DevicePicture(config_.deviceType, Parts[i]);
        skin.PaintPictures(element, skinFolder_, picture, picture, picture, "", false);
        skin.SetVisible(element, false);
    }
}

void MainWindowController::DestroyAllSkins() {
    // Pages go first, with their ports told, and then the frame; frame_ ends null, so the next
    // show rebuilds everything.
    for (PageSlot& slot : pages_) ReleasePage(slot);
    view_.SkinWindow().DestroySkin(std::exchange(frame_, nullptr));
}

void MainWindowController::ReleaseSkins() {
    // The skins of a shown window are kept.
    if (view_.IsShown()) return;
    DestroyAllSkins();
}

void MainWindowController::ResetAllSkins() {
    if (frame_) frame_->ResetMouse();
    for (const PageSlot& slot : pages_) {
        if (slot.skin) slot.skin->ResetMouse();
    }
}

void MainWindowController::ShowPage(int index) {
    // With no frame or a bad index, only the placed controls are hidden.
    if (!frame_ || index < 0 || index >= PageCount) return view_.HidePlacedControls();
    TSkin* front = page(index);
    // The new page is built before the others are released, so a failed build keeps the current
    // page intact.
    if (!front) front = BuildPage(index);
    // A page that cannot be built leaves the page in front as it was, with its controls.
    if (!front) return;
    // Placed controls are hidden before Shown, so the port brings back only its own.
    view_.HidePlacedControls();
    // At most the frame and the page in front are decoded.
    for (int i = 0; i < PageCount; ++i) {
        if (i != index) ReleasePage(pages_[static_cast<std::size_t>(i)]);
    }
    // PageButtons is indexed in the order of PageIndex.
    frame_->SetChecked(names::PageButtons[static_cast<std::size_t>(index)], true);
    currentPage_ = index;
    front->BringToFront();
    if (PagePort* port = pages_[static_cast<std::size_t>(index)].port) port->Shown(*front);
}

void MainWindowController::SelectProfile(int index) {
    if (!frame_ || index < 0 || index >= ProfileCount) return;
    const std::string_view button = names::ProfileButtons[static_cast<std::size_t>(index)];
    if (!frame_->IsChecked(button)) frame_->SetChecked(button, true);
    // Set before the refresh so that the pages read the newly chosen profile; ShowPage then runs
    // Shown again for the front page.
    config_.editedProfile = index;
    RefreshAllPages();
    ShowPage(currentPage_);
}

void MainWindowController::RefreshAllPages() {
    // The button captions come last.
    for (const PageIndex index : {SensitivityPage, ColourPage, ButtonsPage, MacroPage, HelpPage}) {
        RefreshPage(pages_[index]);
    }
    RefreshProfileLabels();
}

void MainWindowController::RefreshDpiLevelDisplay() {
    // Each refresh shows only its own page.
    for (const PageSlot& slot : pages_) {
        if (slot.showsDpiLevel) RefreshPage(slot);
    }
}

void MainWindowController::RefreshPage(const PageSlot& slot) {
    if (slot.port && slot.skin) slot.port->Refresh(*slot.skin);
}

void MainWindowController::ShowMainWindow(bool show, bool reload) {
    // Hover and press states are cleared both before and after the rebuild. With no receiver
    // connected, that is all this does.
    ResetAllSkins();
    if (device_.Connected()) {
        // The skins are built again on the page shown last.
        if (show && !frame_) BuildMainWindow();
        // Examples: with show true and reload false on a window already shown, only BringToFront
        // runs. With show false and reload true on a shown window, the profiles reload and the
        // window hides to the tray.
        if (reload || !view_.IsShown()) {
            LoadProfiles(config_, AllProfiles);
            RefreshAllPages();
            SelectProfile(config_.editedProfile);
            ShowPage(currentPage_);
            if (show) {
                view_.ShowWindow();
            } else if (view_.IsShown()) {
                view_.HideToTray();
            }
        }
        if (show) view_.BringToFront();
    }
    ResetAllSkins();
}

void MainWindowController::RefreshProfileLabels() {
    if (!frame_) return;
    for (int p = 0; p < ProfileCount; ++p) {
        std::u16string name =
            PrintableName(config_.profiles[static_cast<std::size_t>(p)].profileName.get());
        // The fallback numbers from 1; for example, p = 2 with an empty name gives "Profile 3".
        if (name.empty()) name = u"Profile " + std::u16string(1, static_cast<char16_t>(u'1' + p));
        // The profile on the mouse gets the mark; for example, "✓ Profile 1".
        if (p == config_.currentProfile) name.insert(0, OnMouseMark);
        frame_->SetCaption(names::ProfileLabels[static_cast<std::size_t>(p)], name);
    }
}

void MainWindowController::ShowBattery(std::optional<int> percent, bool low) {
    batteryPercent_ = percent;
    batteryLow_ = low;
    DrawDeviceCaptions();
}

void MainWindowController::ShowFirmwareVersion(const std::u16string& text) {
    firmwareText_ = text;
    DrawDeviceCaptions();
}

void MainWindowController::DrawDeviceCaptions() {
    if (frame_) {
        std::u16string text;
        // With no level reported the caption is empty; a level of 57 gives "57%".
        if (batteryPercent_) text = Utf8ToUtf16(std::to_string(*batteryPercent_) + "%");
        frame_->SetCaption(names::Battery, text);
        frame_->SetChecked(names::BatteryLow, batteryLow_);
    }
    if (TSkin* help = page(HelpPage)) help->SetCaption(names::FirmwareVersion, firmwareText_);
}

void MainWindowController::FollowLink(LinkStates& link, bool showOnArrival) {
    showOnArrival_ = showOnArrival;
    link_ = &link;
    // Read now, so that the first reported change is compared against the real state.
    connected_ = link.connectionState() == ConnectionState::Connected;
    linkWatch_.clear();
    linkWatch_.push_back(link.SubscribeConnectionState(
        [this](const ConnectionState& state) { ConnectionChanged(state); }));
    linkWatch_.push_back(link.SubscribeSending([this](const bool&) { ResetAllSkins(); }));
    linkWatch_.push_back(link.SubscribeEditedLevel([this] { RefreshDpiLevelDisplay(); }));
}

void MainWindowController::ConnectionChanged(ConnectionState state) {
    const bool wasConnected = std::exchange(connected_, state == ConnectionState::Connected);
    if (connected_) {
        // showOnArrival_ turns false here, so only the first arrival can show the window; every
        // arrival reloads.
        ShowMainWindow(std::exchange(showOnArrival_, false), true);
    } else if (wasConnected || view_.IsShown()) {
        Close();
    }
}

void MainWindowController::OnMainClick(TSkin&, const TSkinButton& element) {
    const std::string_view name = element.Name;
    // A profile's button and its label both select it.
    if (const int p = IndexOfName(name, names::ProfileButtons); p >= 0) return SelectProfile(p);
    if (const int p = IndexOfName(name, names::ProfileLabels); p >= 0) return SelectProfile(p);
    if (const int i = IndexOfName(name, names::PageButtons); i >= 0) return ShowPage(i);
    using Window = MainWindowController;
    struct FrameCommand {
        std::string_view element;
        void (*run)(Window& window, const TSkinButton& element);
    };
    // Captureless lambdas convert to function pointers and, being defined in a member, may reach
    // private members. A name matching no entry is ignored.
    static constexpr FrameCommand Commands[] = {
        {names::MinimiseButton, [](Window& w, const TSkinButton&) { w.view_.Minimise(); }},
        {names::ExitButton, [](Window& w, const TSkinButton&) { w.Close(); }},
        {names::CancelButton, [](Window& w, const TSkinButton&) { w.Close(); }},
        {names::OkButton, [](Window& w, const TSkinButton&) { w.Apply(true); }},
        {names::ApplyButton, [](Window& w, const TSkinButton&) { w.Apply(false); }},
        {names::WebsiteLink,
         [](Window& w, const TSkinButton& e) { w.OpenAddress(w.config_.wwwTarget, e); }},
        {names::ResetButton, [](Window& w, const TSkinButton&) { w.Reset(); }},
        {names::CreateProfile, [](Window& w, const TSkinButton&) { w.EditProfile(true); }},
        {names::EditProfile, [](Window& w, const TSkinButton&) { w.EditProfile(false); }},
        {names::LoadProfile, [](Window& w, const TSkinButton&) { w.LoadProfileFile(); }},
        {names::SaveProfile, [](Window& w, const TSkinButton&) { w.SaveProfileFile(); }},
    };
    for (const FrameCommand& command : Commands) {
        if (command.element == name) return command.run(*this, element);
    }
}

void MainWindowController::OnHelpPageClick(TSkin&, const TSkinButton& element) {
    // Two separate checks, so an element could in principle match both.
    if (element.Name == names::OnlineHelpLink) OpenAddress(config_.onlineTarget, element);
    if (element.Name == names::WebsiteLink) OpenAddress(config_.wwwTarget, element);
}

void MainWindowController::EnableLinks(TSkin& skin) {
    // A link without an address it may open is greyed out, for the eye and for screen readers.
    skin.SetEnabled(names::WebsiteLink, IsOpenableAddress(config_.wwwTarget));
    skin.SetEnabled(names::OnlineHelpLink, IsOpenableAddress(config_.onlineTarget));
}

void MainWindowController::Apply(bool closeAfter) {
    // Success is reported only when the window stays open. The labels refresh before any close.
    ReportApply(device_.Apply(true), !closeAfter);
    RefreshProfileLabels();
    if (closeAfter) Close();
}

void MainWindowController::ReportApply(ApplyResult outcome, bool stayingOpen) {
    // Acknowledged and Deferred stay silent when closing; the other two outcomes always raise a
    // notice.
    switch (outcome) {
        case ApplyResult::Acknowledged:
            if (stayingOpen) ShowDone(ExtraText::ProfileSent);
            return;
        case ApplyResult::Deferred:
            if (stayingOpen) ShowDone(ExtraText::ProfileSentNext);
            return;
        case ApplyResult::NotAcknowledged:
            return Notice(ExtraText::ApplyNotAcknowledged);
        case ApplyResult::Refused:
            return Notice(ExtraText::ApplyRefused);
    }
}

void MainWindowController::ShowDone(ExtraText text) {
    // Beside Apply, where the user looks after any of the commands that apply.
    const TSkinButton* apply = frame_ ? frame_->FindButton(names::ApplyButton) : nullptr;
    if (!apply) return;
    // The edited profile is numbered from 1 for the user: editedProfile 0 gives "1".
    const std::u16string number(1, static_cast<char16_t>(u'1' + config_.editedProfile));
    view_.ShowHint(*frame_, *apply, FillText(ExtraLocalText(language_, text), {number}));
}

void MainWindowController::Notice(ExtraText text) {
    view_.ShowNotice(Utf16ToUtf8(ExtraLocalText(language_, text)));
}

void MainWindowController::Reset() {
    // Anything but OK leaves the profile untouched. After the reset, Apply sends it with the
    // window staying open.
    if (view_.ShowDialog(names::ResetWarningFile) != DialogResult::Ok) return;
    ResetProfile(config_, config_.editedProfile);
    RefreshAllPages();
    Apply(false);
}

void MainWindowController::LoadProfileFile() {
    const auto file = view_.AskProfileToLoad();
    if (!file) return;
    const ImportResult imported = ImportProfile(config_, *file);
    // A cancelled choice returns above; a failed import keeps the configuration as it was, and
    // only a success refreshes the pages.
    if (!imported) {
        return view_.ShowNotice(Utf16ToUtf8(LocalImportFailureText(language_, *file, imported)));
    }
    RefreshAllPages();
}

void MainWindowController::SaveProfileFile() {
    const auto file = view_.AskProfileToSave();
    if (!file) return;
    const SaveResult saved = ExportProfile(config_, *file);
    // Each error gets its own notice; a save without errors says nothing.
    for (const FileError& error : saved.errors()) {
        view_.ShowNotice(Utf16ToUtf8(LocalWriteFailureText(language_, error)));
    }
}

void MainWindowController::EditProfile(bool create) {
    ProfileRecord& profile = config_.edited();
    // An imported profile may fill both fields to their last unit; terminate them first, so
    // that even a cancelled edit leaves terminated texts.
    profile.profileName.forceTerminator();
    profile.exePath.forceTerminator();
    // Creating starts from empty fields but overwrites the edited profile itself, not a new slot.
    // A cancelled edit keeps both fields.
    std::u16string name = create ? u"" : profile.profileName.get();
    std::u16string exePath = create ? u"" : profile.exePath.get();
    if (!editor_.Edit(name, exePath)) return;
    profile.profileName.set(name);
    profile.exePath.set(exePath);
    RefreshProfileLabels();
}

void MainWindowController::Close() {
    // Companion windows close first, then the device is told, then the window hides.
    companions_.CloseCompanionWindows();
    device_.MainWindowHidden();
    view_.HideToTray();
}

void MainWindowController::OpenAddress(const std::string& address, const TSkinButton& link) {
    // Addresses that cannot be opened return silently, since their links are already greyed out. A
    // failed open falls through to the hint.
    if (!IsOpenableAddress(address) || view_.OpenAddress(address)) return;
    // The pointer comparison decides whether the link belongs to the frame; otherwise the hint
    // goes on the help page, if it is built.
    const TSkin* skin = frame_ && frame_->FindButton(link.Name) == &link ? frame_ : page(HelpPage);
    if (!skin) return;
    const std::u16string text =
        FillText(ExtraLocalText(language_, ExtraText::AddressNotOpened), {Utf8ToUtf16(address)});
    view_.ShowHint(*skin, link, text);
}

bool IsOpenableAddress(const std::string& address) {
    const auto colon = address.find(':');
    if (colon == std::string::npos) return false;
    std::string scheme = address.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const bool web = (scheme == "http" || scheme == "https") &&
                     address.compare(colon, 3, "://") == 0 && address.size() > colon + 3;
    const bool mail = scheme == "mailto" && address.size() > colon + 1;
    // Any space, control byte or DEL rejects the whole address; bytes above 0x7F pass.
    const bool printable = std::all_of(address.begin(), address.end(),
                                       [](unsigned char c) { return c > 0x20 && c != 0x7F; });
    return (web || mail) && printable;
}

}  // namespace korvane

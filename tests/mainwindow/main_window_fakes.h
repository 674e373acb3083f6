#pragma once
// A main window view for the window logic's tests: it records what it is asked to do.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/main_window_ports.h"
#include "skin_fixtures.h"

namespace korvane::test {

using Calls = std::vector<std::string>;

// A press and a release at (x, y), as the window feeds them to the skin.
inline void ClickAt(TSkin& skin, std::int32_t x, std::int32_t y) {
    skin.MouseState(x, y, true, true);
    skin.MouseState(x, y, false, true);
}

inline void ClickCentre(TSkin& skin, const TRect& r) {
    ClickAt(skin, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
}

// A click at the centre of the element called `name`.
inline void ClickElement(TSkin& skin, std::string_view name) {
    const TSkinButton* element = skin.FindButton(name);
    ASSERT_NE(element, nullptr) << name;
    ClickCentre(skin, element->Area.Rect);
}

class FakeView : public MainWindowView {
public:
    explicit FakeView(Calls& calls) : calls_(calls) {}
    SkinOwner& SkinWindow() override { return owner; }
    bool IsShown() const override { return shown; }
    void ShowWindow() override { Record("show"), shown = true; }
    void BringToFront() override { Record("front"); }
    void HideToTray() override { Record("hide"), shown = false; }
    void Minimise() override { Record("minimise"); }
    void HidePlacedControls() override {}
    bool OpenAddress(const std::string& address) override {
        Record("open " + address);
        return opens;
    }
    std::optional<std::filesystem::path> AskProfileToLoad() override { return chosenFile; }
    std::optional<std::filesystem::path> AskProfileToSave() override { return chosenFile; }
    DialogResult ShowDialog(std::string_view file) override {
        Record("dialog " + std::string(file));
        return dialogAnswer;
    }
    void ShowNotice(const std::string& text) override { Record("notice " + text); }
    void ShowHint(const TSkin&, const TSkinButton& element, std::u16string_view text) override {
        Record("hint at " + element.Name + ": " + std::string(text.begin(), text.end()));
    }

    FakeOwner owner;
    bool shown = false;
    bool opens = true;
    std::optional<std::filesystem::path> chosenFile;
    DialogResult dialogAnswer = DialogResult::Cancel;

private:
    void Record(std::string call) { calls_.push_back(std::move(call)); }
    Calls& calls_;
};

// A page host that records what a page asks of it; `onLevelChanged` runs after the record.
class FakePageHost : public PageHost {
public:
    explicit FakePageHost(Calls& calls) : calls_(calls) {}
    void DpiLevelChanged() override {
        calls_.push_back("level changed");
        if (onLevelChanged) onLevelChanged();
    }
    void ResetSkins() override { calls_.push_back("reset skins"); }

    std::function<void()> onLevelChanged;

private:
    Calls& calls_;
};

}  // namespace korvane::test

// CreateSkin: reads a skin description file and builds the skin on its owner.

#include <filesystem>
#include <system_error>

#include "configuration/ini_file.h"
#include "skin/arrow_pictures.h"
#include "skin/element_line.h"
#include "skin/skin.h"
#include "skin/skin_picture.h"

namespace korvane {

namespace {

// The arrow pixel whose colour is transparent: on the edge the arrow points away from.
TPoint ArrowKeyPoint(std::size_t index, const Raster& arrow) {
    const std::int32_t w = arrow.Width();
    const std::int32_t h = arrow.Height();
    switch (index / 2) {
        case 0:
            return {0, h / 2};
        case 1:
            return {w - 1, h / 2};
        case 2:
            return {w / 2, 0};
        default:
            return {w / 2, h - 1};
    }
}

void LoadArrows(TSkin& skin, const std::string& folder) {
    for (std::size_t i = 0; i < skin.Arrows.size(); ++i) {
        skin.Arrows[i] = LoadSkinPicture(folder + std::string(ArrowPictureFiles[i]));
        if (skin.Arrows[i]) {
            const TPoint key = ArrowKeyPoint(i, *skin.Arrows[i]);
            skin.ArrowKeys[i] = skin.Arrows[i]->Pixel(key.X, key.Y);
        }
    }
}

std::unique_ptr<TSkinButton> MakeElement(const ElementLine& line, const TSkin& skin) {
    const TRect rect{line.X, line.Y, line.X + line.Width, line.Y + line.Height};
    auto e = std::make_unique<TSkinButton>(line.Name, rect);
    if (!skin.NormalPicture) return e;
    const std::int32_t cx = line.X + line.Width / 2;
    const std::int32_t cy = line.Y + line.Height / 2;
    // An element whose centre lies outside the picture keeps the default colours.
    if (skin.NormalPicture->Contains(cx, cy)) {
        e->BackColor = skin.NormalPicture->Pixel(cx, cy);
        e->TextColor = e->BackColor ^ 0xFFFFFF;
    }
    e->NormalFont.Color = e->OverFont.Color = e->DownFont.Color = e->TextColor;
    e->SkewX = line.SkewX;
    e->SkewY = line.SkewY;
    if (line.SkewX > 0) e->TextRect.Left += line.SkewX;
    if (line.SkewX < 0) e->TextRect.Right += line.SkewX;
    return e;
}

}  // namespace

std::unique_ptr<TSkin> CreateSkin(const std::string& folder, const std::string& fileName,
                                  SkinOwner* owner, TSkinNotify onClick, std::int32_t left,
                                  std::int32_t top) {
    const std::string path = folder + fileName;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return nullptr;

    auto skin = std::make_unique<TSkin>(owner, std::move(onClick));
    if (owner) {
        skin->TimerWindow = owner->CreateTimer();
        skin->TimerWindow->setHandler([s = skin.get()] { s->HoverTimerTick(); });
        skin->FontName = owner->FontName();
    }
    const IniFile ini(path);
    skin->MaskPath = folder + ini.readString("SCREEN", "Mask");
    skin->NormalPicture = LoadSkinPicture(folder + ini.readString("SCREEN", "Normal"));
    skin->OverPicture = LoadSkinPicture(folder + ini.readString("SCREEN", "Over"));
    skin->DownPicture = LoadSkinPicture(folder + ini.readString("SCREEN", "Down"));
    skin->DisablePicture = LoadSkinPicture(folder + ini.readString("SCREEN", "Disable"));
    LoadArrows(*skin, folder);
    for (const std::string& key : ini.readSection("BUTTONPOS")) {
        const std::string value = ini.readString("BUTTONPOS", key);
        if (value.empty()) continue;
        if (const auto line = ParseElementLine(value)) {
            skin->Buttons.push_back(MakeElement(*line, *skin));
        }
    }
    if (skin->NormalPicture) skin->BackBuffer = *skin->NormalPicture;
    if (owner) {
        skin->Image = owner->CreateImage(*skin, {left, top});
        skin->Image->SetPicture(skin->BackBuffer);
    }
    return skin;
}

}  // namespace korvane

// CreateSkin: reads a skin description file and builds the skin on its owner.

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <system_error>

#include "configuration/ini_file.h"
#include "skin/arrow_pictures.h"
#include "skin/block_copy.h"
#include "skin/element_line.h"
#include "skin/painted_texts.h"
#include "skin/skin.h"
#include "skin/skin_picture.h"
#include "skin/spin_slider.h"

namespace korvane {

namespace {

// The arrow pixel whose colour is transparent: on the edge the arrow points away from.
TPoint ArrowKeyPoint(std::size_t index, const Raster& arrow) {
    const std::int32_t w = arrow.Width();
    const std::int32_t h = arrow.Height();
    // index / 2 picks the direction, so an arrow's enabled and disabled pictures share a key
    // point: a 9 by 7 arrow at index 3 takes (8, 3).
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

// Without the normal picture the element keeps its default colours and gets no skew. Otherwise its
// centre in device pixels picks the back colour: X 10 and width 21 give centre 20, which is pixel
// 40 at scale 2. The text colour flips every bit of the low 24.
std::unique_ptr<TSkinButton> MakeElement(const ElementLine& line, const Raster* normal,
                                         std::int32_t scale) {
    const TRect rect{line.X, line.Y, line.X + line.Width, line.Y + line.Height};
    auto e = std::make_unique<TSkinButton>(line.Name, rect);
    if (!normal) return e;
    const std::int32_t cx = line.X + line.Width / 2;
    const std::int32_t cy = line.Y + line.Height / 2;
    // An element whose centre lies outside the picture keeps the default colours.
    if (normal->Contains(cx * scale, cy * scale)) {
        e->BackColor = normal->Pixel(cx * scale, cy * scale);
        e->TextColor = e->BackColor ^ 0xFFFFFF;
    }
    e->NormalFont.Color = e->OverFont.Color = e->DownFont.Color = e->TextColor;
    e->SkewX = line.SkewX;
    e->SkewY = line.SkewY;
    // A positive SkewX moves the text box's left edge right by that amount; a negative one moves
    // its right edge left.
    if (line.SkewX > 0) e->TextRect.Left += line.SkewX;
    if (line.SkewX < 0) e->TextRect.Right += line.SkewX;
    return e;
}

// The name gives a regular file inside the folder.
bool FileExists(const std::string& folder, const std::string& name) {
    std::error_code error;
    return NamesFileInsideFolder(name) && std::filesystem::is_regular_file(folder + name, error);
}

}  // namespace

std::unique_ptr<TSkin> TSkin::Read(const std::string& folder, const std::string& fileName,
                                   SkinOwner* owner, TSkinNotify onClick, std::int32_t scale) {
    // Gives nothing when the description file is not a regular file. Without an owner the skin
    // gets no timer and no font name.
    if (!SkinFileExists(folder, fileName)) return nullptr;
    const std::string path = folder + fileName;

    std::unique_ptr<TSkin> skin(new TSkin(owner, std::move(onClick)));
    skin->fileName_ = fileName;
    if (owner) {
        skin->timerWindow_ = owner->CreateTimer();
        skin->timerWindow_->setHandler([s = skin.get()] { s->HoverTimerTick(); });
        skin->fontName_ = owner->FontName();
    }
    const IniFile ini(path);
    const std::string mask = ini.readString("SCREEN", "Mask");
    // A mask name that leaves the folder becomes the folder path alone.
    skin->maskPath_ = folder + (NamesFileInsideFolder(mask) ? mask : std::string());
    const std::array<std::string, 4> stateFiles = {
        ini.readString("SCREEN", "Normal"), ini.readString("SCREEN", "Over"),
        ini.readString("SCREEN", "Down"), ini.readString("SCREEN", "Disable")};
    // A state picture that has its 1x file but no usable 2x one makes the whole skin scale 1,
    // so that a skin folder with 1x pictures only keeps working.
    WholePictures whole;
    // ReadPictures fails only above scale 1, so the second call always completes and sets scale_
    // back to 1.
    if (scale != 2 || !skin->ReadPictures(folder, stateFiles, 2, whole)) {
        skin->ReadPictures(folder, stateFiles, 1, whole);
    }
    scale = skin->scale_;
    // Elements follow the section's order; empty and unparsable values make no element.
    for (const auto& [key, value] : ini.readSectionValues("BUTTONPOS")) {
        if (value.empty()) continue;
        if (const auto line = ParseElementLine(value)) {
            skin->buttons_.push_back(MakeElement(*line, whole[0].get(), scale));
        }
    }
    skin->DrawPaintedTexts(folder, whole);
    skin->KeepElementSources(whole);
    // The resting picture becomes the BackBuffer, copied only when another state still uses it.
    if (whole[0]) skin->backBuffer_ = whole[0].use_count() == 1 ? std::move(*whole[0]) : *whole[0];
    return skin;
}

// Sets scale_ first and grows the budget with the pixel count, so scale 2 allows four times
// SkinPictureBudget. The read fails only when a state picture's scaled file does not load while
// its plain file exists. State pictures are never doubled, unlike arrows, which go through
// LoadScaled.
bool TSkin::ReadPictures(const std::string& folder, const std::array<std::string, 4>& stateFiles,
                         std::int32_t scale, WholePictures& states) {
    scale_ = scale;
    SkinPictureLoader pictures(folder, SkinPictureBudget * std::size_t(scale * scale));
    for (std::size_t i = 0; i < states.size(); ++i) {
        states[i] = pictures.Load(ScaledPictureName(stateFiles[i], scale));
        if (!states[i] && scale != 1 && FileExists(folder, stateFiles[i])) return false;
    }
    for (std::size_t i = 0; i < ArrowCount; ++i) {
        auto& arrow = arrows_[i];
        arrow = pictures.LoadScaled(ArrowPictureFiles[i], scale);
        if (arrow) {
            const TPoint key = ArrowKeyPoint(i, *arrow);
            arrowKeys_[i] = arrow->Pixel(key.X, key.Y);
        }
    }
    pictureBudgetLeft_ = pictures.Left();
    return true;
}

void TSkin::DrawTextsInto(Raster& picture, const std::vector<PaintedText>& texts, unsigned state,
                          TPoint offset, const TRect& clip) {
    const SkinTexts* language = owner_ ? owner_->PaintedTexts() : nullptr;
    if (!language) return;
    // Each text is copied, so moving its box leaves the caller's list untouched. A text is skipped
    // when its states miss this state, its string is empty or its clipped box has no area.
    for (PaintedText painted : texts) {
        if ((painted.states & state) == 0) continue;
        const std::u16string text = language->Text(painted.key);
        const TRect& b = painted.box;
        painted.box = Intersect(
            {b.Left + offset.X, b.Top + offset.Y, b.Right + offset.X, b.Bottom + offset.Y}, clip);
        if (text.empty() || !painted.box.HasArea()) continue;
        DrawPaintedText(owner_->Text(), picture, scale_, text, painted, fontName_);
    }
}

// Only states that some text asks for are drawn on, and only when MakeOwn succeeds. The clip is
// the picture's logical size: 800 device pixels wide at scale 2 gives 400.
void TSkin::DrawPaintedTexts(const std::string& folder, WholePictures& pictures) {
    if (!owner_ || !owner_->PaintedTexts()) return;
    const std::vector<PaintedText> texts = ReadPaintedTexts(folder + PaintedTextsFile(fileName_));
    if (texts.empty()) return;
    using namespace painted_states;
    const unsigned states[] = {Normal, Over, Down, Disable};
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const unsigned state = states[i];
        std::shared_ptr<Raster>& picture = pictures[i];
        const bool wanted = std::any_of(texts.begin(), texts.end(),
                                        [state](const PaintedText& t) { return t.states & state; });
        if (!wanted || !picture || !MakeOwn(picture)) continue;
        const TRect whole{0, 0, picture->Width() / scale_, picture->Height() / scale_};
        DrawTextsInto(*picture, texts, state, {}, whole);
    }
}

// Each element adds two source rectangles in device pixels. States that share one decoded Raster
// share one StatePicture, and each new StatePicture is given the earlier ones.
void TSkin::KeepElementSources(const WholePictures& pictures) {
    std::vector<TRect> sources;
    for (const auto& button : buttons_) {
        for (const TRect& r : ElementSources(*button, scale_)) sources.push_back(r);
    }
    // One cut per decoded picture, so that states read from one file still share it; a piece
    // that looks the same in an earlier state is not copied again.
    std::map<const Raster*, std::shared_ptr<StatePicture>> cut;
    std::vector<const StatePicture*> earlier;
    const std::array<std::shared_ptr<StatePicture>*, 4> states = {&normalPicture_, &overPicture_,
                                                                  &downPicture_, &disablePicture_};
    for (std::size_t i = 0; i < states.size(); ++i) {
        const Raster* picture = pictures[i].get();
        if (!picture) continue;
        auto& kept = cut[picture];
        if (!kept) {
            kept = std::make_shared<StatePicture>(*picture, sources, earlier);
            earlier.push_back(kept.get());
        }
        *states[i] = kept;
    }
}

// Each later state is matched against every earlier one, which makes six pairs when all four are
// distinct; states that share one StatePicture are skipped.
void TSkin::ShareSamePieces() {
    // Most elements look the same in several states (a label, a picture, the page's place).
    const std::array<StatePicture*, 4> states = {normalPicture_.get(), overPicture_.get(),
                                                 downPicture_.get(), disablePicture_.get()};
    for (std::size_t i = 1; i < states.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            if (states[i] && states[j] && states[i] != states[j]) {
                states[i]->ShareSamePieces(*states[j]);
            }
        }
    }
}

// The first rectangle is the slanted draw area. The second widens the draw rectangle leftwards to
// take in the spin arrows' rectangle when that starts further left. Both are scaled to device
// pixels.
std::array<TRect, 2> ElementSources(const TSkinButton& e, std::int32_t scale) {
    const TRect r = e.DrawRect;
    const TRect arrows = SpinArrowsRect(r);
    const TRect withArrows{std::min(r.Left, arrows.Left), r.Top, r.Right, r.Bottom};
    return {SlantedSource(ScaleRect(r, scale), e.SkewX * scale, e.SkewY * scale),
            ScaleRect(withArrows, scale)};
}

// The image is made at the client position and given the BackBuffer, which it reads at each paint.
// The owner then keeps the skin, and the returned pointer refers to the owner's copy.
TSkin* CreateSkin(const std::string& folder, const std::string& fileName, SkinOwner& owner,
                  TSkinNotify onClick, std::int32_t left, std::int32_t top) {
    auto skin = TSkin::Read(folder, fileName, &owner, std::move(onClick), owner.DeviceScale());
    if (!skin) return nullptr;
    skin->image_ = owner.CreateImage(*skin, {left, top});
    skin->image_->SetPicture(skin->backBuffer_, skin->scale_);
    owner.skins_.push_back(std::move(skin));
    return owner.skins_.back().get();
}

bool SkinFileExists(const std::string& folder, const std::string& fileName) {
    // The error_code overload makes a filesystem error give false rather than throw.
    std::error_code error;
    return std::filesystem::is_regular_file(folder + fileName, error);
}

std::unique_ptr<TSkin> ReadSkin(const std::string& folder, const std::string& fileName,
                                std::int32_t scale) {
    // A skin read this way has no owner: it has no image and no timer, and Text() is null, so no
    // captions are drawn.
    return TSkin::Read(folder, fileName, nullptr, nullptr, scale);
}

}  // namespace korvane

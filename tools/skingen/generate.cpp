#include "generate.h"

#include <stdexcept>

#include "arrows.h"
#include "byte_sink.h"
#include "contract_check.h"
#include "device_pictures.h"
#include "factory_settings.h"
#include "ico_writer.h"
#include "ini_writer.h"
#include "macro_states.h"
#include "picture_writer.h"
#include "render.h"
#include "skins.h"
#include "tray_icons.h"
#include "ui/skin_names.h"

namespace skingen {

namespace contract = korvane::skin_names;
namespace {

void writeSkin(const std::filesystem::path& folder, const SkinSpec& spec) {
    const SkinPictures pictures = renderSkin(spec);
    const std::vector<std::string> files = pictureFiles(spec);
    for (std::size_t i = 0; i < pictures.states.size(); ++i) {
        writePicture(folder / files[i], pictures.states[i], PictureRole::State);
    }
    writePicture(folder / files.back(), pictures.mask, PictureRole::Mask);
    writeSkinDescription(folder / spec.file, spec);
    writePaintedTexts(folder / paintedTextsFile(spec.file), pictures.texts);
}

void writeJpeg(const std::filesystem::path& path, const QImage& image) {
    const QByteArray bytes = encodeJpeg(image);
    if (bytes.isEmpty()) {
        throw std::runtime_error("cannot encode " + path.string());
    }
    ByteSink out;
    out.append(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    out.save(path);
}

}  // namespace

void generateProgramFolder(const std::filesystem::path& programFolder) {
    const std::vector<SkinSpec> skins = allSkins();
    checkContract(skins);

    const std::filesystem::path skinFolder = programFolder / "skins";
    std::filesystem::remove_all(skinFolder);
    std::filesystem::create_directories(skinFolder);
    for (const SkinSpec& spec : skins) {
        writeSkin(skinFolder, spec);
    }
    for (const auto& [file, picture] : arrowPictures()) {
        writePicture(skinFolder / file, picture, PictureRole::KeyColours);
    }
    // A strip of a few small icons: smaller as a bitmap than PNG's fixed cost is worth, and
    // the macro list reads it as one.
    writePicture(skinFolder / std::string(contract::MacroStatePicturesFile), macroStatePictures(),
                 PictureRole::KeyColours);
    for (const DevicePicture& device : devicePictures()) {
        writeJpeg(skinFolder / device.file, device.picture);
        writePaintedTexts(skinFolder / paintedTextsFile(device.file), device.texts);
    }
    writeIco(programFolder / std::string(contract::TrayIcons[0]), connectedIcon());
    writeIco(programFolder / std::string(contract::TrayIcons[1]), unpluggedIcon());
    int step = 0;
    for (std::string_view file : contract::BatteryTrayIcons) {
        writeIco(programFolder / std::string(file), batteryIcon(step++));
    }
    writeIniSection(programFolder / std::string(contract::FactorySettingsFile), "Setting",
                    factorySettings());
}

}  // namespace skingen

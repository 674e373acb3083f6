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
#include "skin/skin_picture.h"
#include "skins.h"
#include "tray_icons.h"
#include "ui/skin_names.h"

namespace skingen {

namespace contract = korvane::skin_names;
namespace {

// The file of a picture drawn at 2x beside its 1x file: "@2x" before the extension.
std::filesystem::path file2x(const std::filesystem::path& file) {
    return korvane::ScaledPictureName(file.string(), 2);
}

void writeSkin(const std::filesystem::path& folder, const SkinSpec& spec) {
    const SkinPictures pictures = renderSkin(spec, 1);
    const SkinPictures pictures2x = renderSkin(spec, 2);
    const std::vector<std::string> files = pictureFiles(spec);
    for (std::size_t i = 0; i < pictures.states.size(); ++i) {
        writePicture(folder / files[i], pictures.states[i], PictureRole::State);
        writePicture(file2x(folder / files[i]), pictures2x.states[i], PictureRole::State);
    }
    // The mask stays 1x: the window's shape is in logical pixels.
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
    for (const int scale : {1, 2}) {
        for (const auto& [file, picture] : arrowPictures(scale)) {
            const std::filesystem::path path = skinFolder / file;
            writePicture(scale == 1 ? path : file2x(path), picture, PictureRole::KeyColours);
        }
    }
    // A strip of a few small icons: smaller as a bitmap than PNG's fixed cost is worth, and
    // the macro list reads it as one.
    const std::filesystem::path macroStates =
        skinFolder / std::string(contract::MacroStatePicturesFile);
    writePicture(macroStates, macroStatePictures(1), PictureRole::KeyColours);
    writePicture(file2x(macroStates), macroStatePictures(2), PictureRole::KeyColours);
    for (const DevicePicture& device : devicePictures(1)) {
        writeJpeg(skinFolder / device.file, device.picture);
        writePaintedTexts(skinFolder / paintedTextsFile(device.file), device.texts);
    }
    // The texts of a device picture are logical: one text file serves both scales.
    for (const DevicePicture& device : devicePictures(2)) {
        writeJpeg(file2x(skinFolder / device.file), device.picture);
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

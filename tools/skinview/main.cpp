// skinview [--png OUT.png] SKIN_FILE
// Opens a skin description file in a skin window and prints every click; with --png it
// draws every element, writes the composed picture and exits without a window.

#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/window/skin_host.h"
#include "skin/skin.h"

namespace {

// Maps a button kind to the word printed for it. sbkPlain, and any value not listed, prints as
// "plain".
const char* KindName(korvane::TSkinButtonKind kind) {
    switch (kind) {
        case korvane::TSkinButtonKind::sbkCheck:
            return "check";
        case korvane::TSkinButtonKind::sbkSwatch:
            return "swatch";
        case korvane::TSkinButtonKind::sbkSpin:
            return "spin";
        case korvane::TSkinButtonKind::sbkSlider:
            return "slider";
        case korvane::TSkinButtonKind::sbkPlain:
            break;
    }
    return "plain";
}

// Prints one line per click with the element's name, kind, state and spin and slider values. The
// flush makes each line visible at once when stdout is a pipe.
void PrintClick(korvane::TSkin*, const korvane::TSkinButton* e) {
    std::printf("click \"%s\" kind=%s enabled=%d checked=%d spin=%d slider=%d\n", e->Name.c_str(),
                KindName(e->Kind), e->Enabled ? 1 : 0, e->Checked ? 1 : 0, e->SpinValue,
                e->SliderPos);
    std::fflush(stdout);
}

// Exit status 2 marks a usage error, apart from 1, which means a file could not be opened or
// written.
int Usage() {
    std::fprintf(stderr, "usage: skinview [--png OUT.png] SKIN_FILE\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string png;
    std::string skinFile;
    // Only one skin file is accepted. A second file, an unknown option or a trailing --png with no
    // value prints the usage.
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--png" && i + 1 < argc) {
            png = argv[++i];
        } else if (skinFile.empty() && !arg.starts_with("--")) {
            skinFile = arg;
        } else {
            return Usage();
        }
    }
    if (skinFile.empty()) return Usage();
    // With --png no window is shown, so the offscreen platform is chosen unless one is already
    // set. This has to happen before QApplication is created.
    if (!png.empty() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);

    const std::filesystem::path path = std::filesystem::absolute(skinFile);
    const std::string folder = path.parent_path().string() + "/";
    korvane::SkinHost host;
    korvane::TSkin* skin =
        korvane::CreateSkin(folder, path.filename().string(), host, PrintClick, 0, 0);
    if (!skin) {
        std::fprintf(stderr, "skinview: cannot open %s\n", skinFile.c_str());
        return 1;
    }
    skin->DrawAll();
    const korvane::Raster& picture = skin->BackBuffer();
    if (!png.empty()) {
        if (picture.Empty()) {
            std::fprintf(stderr,
                         "skinview: %s has no picture to draw: its Normal picture is missing or "
                         "cannot be decoded\n",
                         skinFile.c_str());
            return 1;
        }
        // Wraps the back buffer's bytes as 24-bit BGR rows of its stride. The image is saved while
        // the buffer is still alive.
        const QImage image(picture.Data(), picture.Width(), picture.Height(), picture.Stride(),
                           QImage::Format_BGR888);
        if (!image.save(QString::fromStdString(png), "PNG")) {
            std::fprintf(stderr, "skinview: cannot write %s\n", png.c_str());
            return 1;
        }
        return 0;
    }
    // Dividing by the skin's scale turns the back buffer's size into the host window's size.
    host.resize(picture.Width() / skin->Scale(), picture.Height() / skin->Scale());
    QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The available screen area is passed as its left, top, right and bottom edges.
    skin->PlaceWindow(screen.left(), screen.top(), screen.left() + screen.width(),
                      screen.top() + screen.height(), 0xFFFFFF);
    host.setWindowTitle(QString::fromStdString(path.filename().string()));
    host.show();
    host.activateWindow();
    return QApplication::exec();
}

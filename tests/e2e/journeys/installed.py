"""The installed program: `cmake --install` into a temporary prefix gives the installed layout,
and the installed korvane starts with an empty configuration folder, copies config-set.ini
there, shows its window and writes nothing under the prefix."""

import os
import signal
import subprocess
from pathlib import Path

from harness import Journey, X_TOOLS, file_digests
from harness.korvane import TITLE

REQUIRED_TOOLS = X_TOOLS + ("cmake",)

INSTALLED = (
    "bin/korvane", "bin/korvanectl",
    "share/korvane/skins/skin_config.ini", "share/korvane/config-set.ini",
    "share/korvane/Icon.ico", "share/korvane/IconUnplug.ico",
    *(f"share/korvane/IconBattery{step}.ico" for step in range(5)),
    "share/applications/korvane.desktop", "share/icons/hicolor/48x48/apps/korvane.png",
    "share/man/man1/korvane.1.gz", "share/man/man1/korvanectl.1.gz",
    "share/metainfo/invalid.korvane.configurator.metainfo.xml",
    "lib/udev/rules.d/70-korvane.rules", "etc/xdg/autostart/korvane.desktop",
)


def desktop_entry(path):
    """The keys of a desktop entry's [Desktop Entry] group."""
    keys, group = {}, None
    for line in Path(path).read_text().splitlines():
        if line.startswith("["):
            group = line
        elif group == "[Desktop Entry]" and "=" in line:
            key, _, value = line.partition("=")
            keys[key] = value
    return keys


class InstalledTest(Journey):
    def test_installed_korvane_starts_on_an_empty_configuration_folder(self):
        build = os.environ.get("KORVANE_BUILD_DIR") or str(self.bin_dir.parent)
        prefix = self.work / "prefix"
        subprocess.run(["cmake", "--install", build, "--prefix", prefix], check=True,
                       stdout=subprocess.DEVNULL)
        for path in INSTALLED:
            self.assertTrue((prefix / path).is_file(), path)
        self.assertEqual(desktop_entry(prefix / "etc/xdg/autostart/korvane.desktop")["Exec"],
                         "korvane Hide")
        self.assertEqual(desktop_entry(prefix / "share/applications/korvane.desktop")["Icon"],
                         "korvane")
        installed = file_digests(prefix)

        config_home = Path(self.session.env["XDG_CONFIG_HOME"])
        self.assertEqual(list(config_home.iterdir()), [])
        process = self.start("korvane", [prefix / "bin/korvane", "--simulate",
                                         "--trace", self.output / "korvane.trace"])
        window = self.wait_for_window(TITLE, alive=process)
        self.screenshot("installed-window", window)

        written = config_home / "korvane"
        factory = (prefix / "share/korvane/config-set.ini").read_text().splitlines()
        config = (written / "config.ini").read_text().splitlines()
        self.assertEqual(config[:len(factory)], factory, "config.ini starts as config-set.ini")
        self.assertTrue((written / "config" / "Default1.pro").is_file())
        self.assertEqual(file_digests(prefix), installed, "nothing written under the prefix")

        process.signal(signal.SIGTERM)
        self.assertEqual(process.wait(30), 0)

"""The skins' texts in the program's language: the window draws the texts its skins list in
their text files, so the navigation reads differently in English, German and Simplified
Chinese; the button page in each language is kept as a screenshot."""

from harness import REACTION, Journey, X_TOOLS, wait_until

from journeys.korvane_common import settled_trace

REQUIRED_TOOLS = X_TOOLS

ENGLISH, SIMPLIFIED_CHINESE, GERMAN = 0, 1, 3
LANGUAGES = ((ENGLISH, "english"), (GERMAN, "german"), (SIMPLIFIED_CHINESE, "simplified-chinese"))
FRAME_TEXTS = "skin_config.texts"
# A navigation item at rest while the button page shows.
NAVIGATION_TEXT = "Sensitivity"


def painted_text_box(skins, key, state="n"):
    """(x, y, width, height) of the text `key` in the frame's Normal picture."""
    for line in (skins / FRAME_TEXTS).read_text(encoding="utf-8").splitlines():
        fields = line.split(" ", 9)
        if not line.startswith("#") and len(fields) == 10 and fields[9] == key \
                and state in fields[8]:
            return tuple(int(v) for v in fields[:4])
    raise AssertionError(f"{FRAME_TEXTS} lists no {key!r} in state {state!r}")


def share_of_changed_pixels(a, b):
    return 1.0 - a.fraction_equal(b)


class LanguageTest(Journey):
    def show_button_page(self, language, name):
        """The navigation text's area as the window shows it, with the language chosen in
        language.ini; the whole window is saved as button-page-NAME.png."""
        program = self.korvane()
        (program.folder / "language.ini").write_text(f"[Setting]\nLanguage={language}\n")
        program.start()
        window = program.wait_shown()
        settled_trace(program)
        box = painted_text_box(program.folder / "skins", NAVIGATION_TEXT)
        bare = program.frame.picture().crop(*box)

        def drawn():
            shown = window.screenshot().crop(*box)
            return shown if share_of_changed_pixels(shown, bare) > 0.05 else None

        area = wait_until(drawn, REACTION, f"the text over {NAVIGATION_TEXT!r} drawn")
        self.screenshot(f"button-page-{name}", window.window)
        self.assertEqual(program.terminate(), 0)
        return area

    def test_the_navigation_is_drawn_in_the_programs_language(self):
        areas = {language: self.show_button_page(language, name) for language, name in LANGUAGES}
        for language in (GERMAN, SIMPLIFIED_CHINESE):
            self.assertGreater(share_of_changed_pixels(areas[language], areas[ENGLISH]), 0.05,
                               f"language {language} draws a text of its own")

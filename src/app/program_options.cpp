/*
 * Reads korvane's command line. Each option may stand anywhere, and an option with a value takes
 * the next word. Any other word, including a valued option at the very end, goes to words.
 */
#include "app/program_options.h"

#include <cstdio>
#include <string_view>

namespace korvane {

ProgramOptions ParseProgramOptions(int argc, char** argv) {
    ProgramOptions options;
    options.version = KORVANE_VERSION;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--simulate") {
            options.simulate = true;
        } else if (word == "--simulate-control" && i + 1 < argc) {
            options.simulatorSocket = argv[++i];
        } else if ((word == "--dir" || word == "--trace") && i + 1 < argc) {
            (word == "--dir" ? options.dir : options.trace) = argv[++i];
        } else if (word == "--help" || word == "-h") {
            std::puts("Usage: korvane [--dir PATH] [--simulate] [--trace FILE] [Hide|Destroy]");
            // Parsing goes on after --help or --version; an exitCode of 0 marks that the program
            // ends at once.
            options.exitCode = 0;
        } else if (word == "--version") {
            std::printf("korvane %s\n", KORVANE_VERSION);
            options.exitCode = 0;
        } else {
            options.words.emplace_back(word);
        }
    }
    return options;
}

}  // namespace korvane

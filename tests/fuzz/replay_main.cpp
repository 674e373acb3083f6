// Runs a fuzz target without libFuzzer: every file of the corpus folders given, then
// deterministic mutations of them (bit flips, cuts, repeated and inserted bytes).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

// Defined by whichever fuzz target this file is linked with; main calls it once per input, as
// libFuzzer would.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// Takes the input by value, so the corpus entry it came from is left as read. A seeded generator
// makes the same edits in the same order on every run.
Bytes Mutate(Bytes input, std::mt19937& random) {
    // Gives an index below n, and 0 when n is 0, so an empty input never reaches a modulo by zero.
    const auto pick = [&](std::size_t n) { return n == 0 ? 0 : std::size_t(random() % n); };
    const int edits = 1 + int(random() % 8);
    for (int i = 0; i < edits; ++i) {
        // The five kinds of edit: flip one bit, cut to a shorter length, set a random byte, insert
        // a run of one byte, or set a byte to 0xFF.
        switch (random() % 5) {
            case 0:
                if (!input.empty()) input[pick(input.size())] ^= std::uint8_t(1u << (random() % 8));
                break;
            case 1:
                // pick(size + 1) can return the full size, so a cut may leave the input whole; a
                // 10-byte input gets a new length from 0 to 10.
                input.resize(pick(input.size() + 1));
                break;
            case 2:
                if (!input.empty()) input[pick(input.size())] = std::uint8_t(random());
                break;
            case 3:
                // The position may equal the size, so the run of 1 to 16 equal bytes can also be
                // appended at the end.
                input.insert(input.begin() + std::ptrdiff_t(pick(input.size() + 1)),
                             std::size_t(1 + random() % 16), std::uint8_t(random()));
                break;
            default:
                if (!input.empty()) input[pick(input.size())] = 0xFF;
                break;
        }
    }
    return input;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<Bytes> corpus;
    for (int i = 1; i < argc; ++i) {
        // Only each folder's direct entries are read, and directory_iterator throws if an argument
        // cannot be opened as a folder.
        for (const auto& entry : std::filesystem::directory_iterator(argv[i])) {
            std::ifstream in(entry.path(), std::ios::binary);
            corpus.emplace_back(std::istreambuf_iterator<char>(in),
                                std::istreambuf_iterator<char>());
        }
    }
    // With no corpus the mutation loop below would take a modulo by zero, so the run stops here
    // with exit code 1.
    if (corpus.empty()) {
        std::fprintf(stderr, "no corpus files\n");
        return 1;
    }
    // Each corpus file first runs once as it is; the target's return value is ignored.
    for (const Bytes& input : corpus) LLVMFuzzerTestOneInput(input.data(), input.size());
    std::mt19937 random(12345);
    constexpr int Mutations = 400;
    for (int i = 0; i < Mutations; ++i) {
        // Each mutation starts again from an unmutated corpus file, taken in turn: with 3 files,
        // mutations 0, 3 and 6 all start from the first.
        const Bytes input = Mutate(corpus[std::size_t(i) % corpus.size()], random);
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    // Reached only if no call crashed or aborted, since the targets report a failure by aborting.
    std::printf("%zu corpus inputs and %d mutations ran clean\n", corpus.size(), Mutations);
    return 0;
}

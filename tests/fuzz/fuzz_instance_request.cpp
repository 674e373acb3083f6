// Fuzz target: the instance request reader, fed in pieces whose size the first byte picks.
// Every request it yields must survive encoding and reading again unchanged.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/instance/instance_request.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t step = std::size_t{data[0]} + 1;
    const std::span<const std::uint8_t> stream(data + 1, size - 1);
    korvane::RequestReader reader;
    using Result = korvane::RequestReader::Result;
    for (std::size_t at = 0; at < stream.size(); at += step) {
        reader.Append(stream.subspan(at, std::min(step, stream.size() - at)));
        korvane::InstanceRequest request;
        for (Result result = reader.Next(request); result != Result::NeedMore;
             result = reader.Next(request)) {
            if (result == Result::Broken) return 0;
            if (result != Result::Request) continue;
            korvane::RequestReader again;
            const auto frame = korvane::EncodeRequest(request);
            again.Append(frame);
            korvane::InstanceRequest copy;
            if (again.Next(copy) != Result::Request || !(copy == request)) std::abort();
        }
    }
    return 0;
}

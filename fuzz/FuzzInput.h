// SPDX-License-Identifier: MIT
//
// What the arithmetic fuzz targets share: the fuzzer's bytes taken as values
// one after another (zeros once they run out), and a finding reported with
// the frequency that shows it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fuzzing {

struct Input {
    const std::uint8_t* data;
    std::size_t size;

    template <typename T>
    T Take()
    {
        T value{};
        const std::size_t n = size < sizeof(T) ? size : sizeof(T);
        std::memcpy(&value, data, n);
        data += n;
        size -= n;
        return value;
    }
};

[[noreturn]] inline void Fail(const char* what, double frequency)
{
    std::fprintf(stderr, "%s at %.17g\n", what, frequency);
    std::abort();
}

} // namespace fuzzing

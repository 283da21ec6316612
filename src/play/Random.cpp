#include "play/Random.hpp"

#include <charconv>
#include <chrono>

Random::Random(std::uint64_t seed) : seed_(seed), engine_(seed) {}

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive)
        return minInclusive;
    const std::uint64_t span =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Reject the few lowest outputs so that every value of the span is equally likely; the
    // threshold is 2^64 mod span, computed without 128-bit arithmetic.
    const std::uint64_t threshold = (0 - span) % span;
    std::uint64_t x;
    do {
        x = engine_();
    } while (x < threshold);
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(x % span));
}

std::uint64_t Random::seedFromClock() {
    return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

std::optional<std::uint64_t> parseSeed(std::string_view text) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

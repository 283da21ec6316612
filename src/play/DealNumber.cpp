#include "play/DealNumber.hpp"

#include <charconv>
#include <random>

#include "play/CardCodes.hpp"
#include "play/Position.hpp"
#include "play/Random.hpp"

namespace DealNumber {

namespace {
// keeps the deal generators apart from seeds given on the command line
constexpr std::uint64_t kSalt = 0x5CA1A40DEA100000ull;


// the number of [kMin, kMax] nearest to n with the given remainder
int withRemainder(int n, int index, int numeroPl) {
    int out = n - n % numeroPl + index;
    while (out < kMin) out += numeroPl;
    while (out > kMax) out -= numeroPl;
    return out;
}
}  // namespace

bool valid(int number) { return number >= kMin && number <= kMax; }

std::vector<int> shuffle(int number) {
    Random r(kSalt + std::uint64_t(number));
    return play::shuffledCodes(r);
}

int firstSeat(int number, int numeroPl) {
    const int n = play::tableSize(numeroPl);
    return play::seatOfIndex(number % n, n);
}

int fresh(Random& random, int seat, int numeroPl) {
    const int n = play::tableSize(numeroPl);
    return withRemainder(random.range(kMin, kMax + 1), play::indexOfSeat(seat, n), n);
}

int freshFromDevice(int seat, int numeroPl) {
    std::random_device device;
    std::uniform_int_distribution<int> d(kMin, kMax);  // needs no portability: the number is stored
    const int n = play::tableSize(numeroPl);
    return withRemainder(d(device), play::indexOfSeat(seat, n), n);
}

std::optional<int> parse(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !valid(value)) return std::nullopt;
    return value;
}

std::string label(int number) { return "Partita n. " + std::to_string(number); }

}  // namespace DealNumber

#pragma once

// How many colours the program draws pictures for: table surfaces and logos (0 green felt, 1 blue
// felt, 2 red felt, 3 wood) and card backs and jokers (0 blue and red, 1 the second set). The
// settings accept only these indices.
namespace art {
inline constexpr int kTableColours = 4;
inline constexpr int kCardColours = 2;
}  // namespace art

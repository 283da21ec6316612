#pragma once

#include "art/Picture.hpp"

namespace art {
// The application's icon, a square of the given side in pixels: two cards fanned over green felt in a
// gold frame, with "40" on a gold seal.
Picture appIcon(int pixels);
}  // namespace art

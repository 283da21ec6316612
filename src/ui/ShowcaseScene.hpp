#pragma once

class Scene;

// A table laid out as in the middle of a four-player game (hands, stock, pile, melds with a joker and
// its suit marker, the turn indicator), built from pictures alone, for judging the look at any
// window size.
void buildShowcaseScene(Scene& scene);

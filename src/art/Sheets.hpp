#pragma once

// The makers behind makeSheet, one per family of pictures. Internal to src/art.

#include "art/Draw.hpp"

#include <vector>

namespace art {

// Sizes of the makers' pictures, shared by each maker and by sheetSizes so that the two never part.
PictureSize cardSize(float ppu);
PictureSize markerSize(float ppu);
PictureSize turnIndicatorSize(float ppu, int seat);
PictureSize tableSurfaceSize(float ppu);
PictureSize logoSize(float ppu);
// An interface picture of w x h canvas units at the given scale (capped, so that a world scale
// passed by mistake cannot ask for a picture thousands of pixels wide).
float canvasScale(float scale);
PictureSize canvasSize(float scale, double w, double h);

// Card faces: value 1..13, suit 0..3, drawn on a blank card. big: the faces for reading at a glance.
void drawFace(cairo_t* cr, int value, int suit, bool big);
std::vector<Picture> cardFaces(float ppu, bool big);

// A double-ended portrait panel of a jack, queen or king filling the given box.
void drawCourtPanel(cairo_t* cr, int value, int suit, double x, double y, double w, double h);
// A single, larger figure in its framed panel, for the large faces.
void drawCourtBust(cairo_t* cr, int value, int suit, double x, double y, double w, double h);
// The ink of a figure's half in its own frame units (x -0.5..0.5 is the frame's width).
Ink courtFigureInk(int value, int suit);

// Card colours 0 and 1; the two jokers of a pack, then the backs of the two packs.
inline constexpr int CARD_COLOURS = 2;
std::vector<Picture> jokers(float ppu, int colour);
std::vector<Picture> backs(float ppu, int colour);

std::vector<Picture> suitMarker(float ppu, int suit);
std::vector<Picture> highlight(float ppu);

// Seat 0 south, 1 west, 2 north, 3 east.
std::vector<Picture> turnIndicator(float ppu, int seat);

// Interface pictures take pixels per canvas unit.
std::vector<Picture> soundToggle(float scale);
std::vector<Picture> vibrationToggle(float scale);
std::vector<Picture> orderToggle(float scale);
std::vector<Picture> cardSizeToggle(float scale);
std::vector<Picture> panelButtons(float scale);
std::vector<PictureSize> toggleSizes(float scale);  // each of the four toggles: off and on
std::vector<PictureSize> panelButtonSizes(float scale);

// Table colours: 0 green felt, 1 blue felt, 2 red felt, 3 wood.
inline constexpr int TABLE_COLOURS = 4;
std::vector<Picture> tableSurfaces(float ppu);
std::vector<Picture> logos(float ppu);

}  // namespace art

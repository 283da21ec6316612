#include "art/Sheets.hpp"

#include <cmath>

namespace art {

namespace {

const char* RANK[14] = {"", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// Draws a rank so that its ink starts at (x, y) with the given cap height, centred on cx.
// Ten is set as two narrowed digits, as printed decks do, so that it fits the index column.
void rankPath(cairo_t* cr, Font f, int value, double cx, double y, double h, double condense) {
    if (value == 10) {
        double c = condense * 0.78;
        Ink one = textInk(f, "1"), zero = textInk(f, "0");
        double k = h / (zero.y1 - zero.y0);
        double w1 = (one.x1 - one.x0) * k * c, w0 = (zero.x1 - zero.x0) * k * c;
        double gap = h * 0.04;
        double x = cx - (w1 + gap + w0) / 2;
        textPath(cr, f, "1", x, y, h, 0, c, "0");
        textPath(cr, f, "0", x + w1 + gap, y, h, 0, c);
        return;
    }
    // Only the queen is sized by another letter, so that her tail hangs below the line as in print;
    // the jack's descender is kept inside the index.
    textPath(cr, f, RANK[value], cx, y, h, 0.5, condense, value == 12 ? "K" : "");
}

// The corner index: rank above suit, wholly inside the top 0.45 that a meld leaves in view.
void cornerIndex(cairo_t* cr, int value, int suit) {
    const double cx = 0.150;
    rankPath(cr, Font::IndexSerif, value, cx, 0.07, 0.198, 0.88);
    setColor(cr, suitInk(suit));
    cairo_fill(cr);
    fillSuit(cr, suit, cx, 0.36, 0.14);
}

// Pip places of the number cards: column -1, 0, 1 and a row from 0 (top) to 1 (bottom).
struct Pip {
    int col;
    double row;
};

const std::vector<Pip>& pipLayout(int value) {
    static const std::vector<Pip> layouts[11] = {
        {},
        {},
        {{0, 0}, {0, 1}},
        {{0, 0}, {0, 0.5}, {0, 1}},
        {{-1, 0}, {1, 0}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 0.5}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {-1, 0.5}, {1, 0.5}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 0.25}, {-1, 0.5}, {1, 0.5}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 0.25}, {-1, 0.5}, {1, 0.5}, {0, 0.75}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {-1, 1 / 3.0}, {1, 1 / 3.0}, {0, 0.5}, {-1, 2 / 3.0}, {1, 2 / 3.0}, {-1, 1}, {1, 1}},
        {{-1, 0}, {1, 0}, {0, 1 / 6.0}, {-1, 1 / 3.0}, {1, 1 / 3.0}, {-1, 2 / 3.0}, {1, 2 / 3.0}, {0, 5 / 6.0},
         {-1, 1}, {1, 1}},
    };
    return layouts[value];
}

void pips(cairo_t* cr, int value, int suit) {
    const double colStep = 0.262, top = 0.365, bottom = 1.435;
    const double h = suit == 3 ? 0.245 : 0.228;  // a diamond is narrow, so it may stand taller
    for (const Pip& p : pipLayout(value)) {
        double x = CARD_W / 2 + p.col * colStep;
        double y = top + (bottom - top) * p.row;
        // Pips below the middle are printed upside down, so the card reads the same either way.
        fillSuit(cr, suit, x, y, h, p.row > 0.5);
    }
}

void ace(cairo_t* cr, int suit) {
    const double cx = CARD_W / 2, cy = CARD_H / 2;
    if (suit == 1) {
        // The ace of spades carries the deck's flourish: a larger pip inside a fine double ring.
        cairo_set_line_width(cr, hairline(cr, 0.010));
        setColor(cr, GOLD_DARK);
        cairo_arc(cr, cx, cy, 0.47, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_set_line_width(cr, hairline(cr, 0.006));
        cairo_arc(cr, cx, cy, 0.445, 0, 2 * M_PI);
        cairo_stroke(cr);
        fillSuit(cr, suit, cx, cy, 0.70);
        return;
    }
    fillSuit(cr, suit, cx, cy, suit == 3 ? 0.66 : 0.58);
}

// ---- faces for reading at a glance

void bigCorner(cairo_t* cr, int value, int suit) {
    double condense = value == 10 ? 0.92 : 0.95;
    rankPath(cr, Font::IndexSans, value, 0.30, 0.07, 0.335, condense);
    setColor(cr, suitInk(suit));
    cairo_fill(cr);
    fillSuit(cr, suit, 1.0, 0.235, 0.30);
}

}  // namespace

void drawFace(cairo_t* cr, int value, int suit, bool big) {
    // Nothing reaches the rounded corners, so the face needs no clip (clipping is what costs most).
    cairo_save(cr);
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        if (half) turnHalf(cr);
        if (big)
            bigCorner(cr, value, suit);
        else
            cornerIndex(cr, value, suit);
        cairo_restore(cr);
    }
    if (big) {
        if (value >= 11)
            drawCourtBust(cr, value, suit, 0.13, 0.45, CARD_W - 0.26, CARD_H - 0.90);
        else
            fillSuit(cr, suit, CARD_W / 2, CARD_H / 2, suit == 3 ? 0.78 : 0.70);
    } else if (value == 1) {
        ace(cr, suit);
    } else if (value <= 10) {
        pips(cr, value, suit);
    } else {
        drawCourtPanel(cr, value, suit, 0.29, 0.12, CARD_W - 0.58, CARD_H - 0.24);
    }
    cairo_restore(cr);
}

std::vector<Picture> cardFaces(float ppu, bool big) {
    std::vector<Picture> sheet;
    sheet.reserve(52);
    const Picture blank = blankCard(ppu);
    for (int suit = 0; suit < 4; ++suit) {
        for (int value = 1; value <= 13; ++value) {
            CardCanvas c(ppu, &blank);
            drawFace(c.cr(), value, suit, big);
            sheet.push_back(c.take());
        }
    }
    return sheet;
}

}  // namespace art

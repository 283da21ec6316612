#include <gtest/gtest.h>

#include <cmath>

#include "ShowcaseTable.hpp"

// On a mid-game table the message box, at the widest and the narrowest size the game asks for,
// covers no card: neither the person's row (a selected card lifted out of it included), nor the
// melds, the stock, the pile or the opponents' hands. Both layouts, several window shapes.
TEST(Layout, MessageBoxCoversNoCard) {
    const std::pair<int, int> screens[] = {{1280, 720}, {1920, 1080}, {1366, 768}, {1024, 768}, {2560, 1080}};
    for (auto [w, h] : screens) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        ShowcaseTable t(w, h);
        ASSERT_NE(t.m, nullptr);
        const std::vector<Canvas::Rect> cards = t.cards();
        ASSERT_GT(cards.size(), 50u);
        for (float width : {294.0f, 700.0f}) {
            t.m->displayMessageForAll("Combinazione non valida", width, 50);
            const Canvas::Rect box = t.engine().canvas().place(*t.m->txtMessageBox->ui);
            for (const Canvas::Rect& c : cards)
                EXPECT_FALSE(overlap(box, c)) << "box " << width << " wide over the card at " << c.x << ", " << c.y;
        }
    }
}

// The panel's controls lie inside the panel, side by side, and are big enough to press.
TEST(Layout, PanelControlsSitInsideThePanel) {
    ShowcaseTable t(1280, 720);
    ASSERT_NE(t.m, nullptr);
    t.m->displayStatistics(-1, 0, 0, 4);
    const Canvas& canvas = t.engine().canvas();
    const Canvas::Rect panel = canvas.place(*t.m->panelStatistiche->ui);
    Canvas::Rect last{};
    for (const char* name : {"btnNuovaPartita", "btnMenu", "txtNumeroGiocatori", "txtPartiteTotali"}) {
        const Canvas::Rect r = canvas.place(*t.engine().scene()->find(name)->ui);
        EXPECT_TRUE(r.x >= panel.x && r.x + r.w <= panel.x + panel.w && r.y >= panel.y &&
                    r.y + r.h <= panel.y + panel.h)
            << name;
        if (std::string(name) == "btnMenu") {
            EXPECT_FALSE(overlap(r, last));
        }
        if (std::string(name).starts_with("btn")) {
            EXPECT_GE(r.h, 44.0f) << name;
        }
        last = r;
    }
}

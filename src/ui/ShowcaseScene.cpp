#include "ui/ShowcaseScene.hpp"

#include <string>
#include <vector>

#include "platform/Assets.hpp"
#include "card/Card.hpp"
#include "card/CardPictures.hpp"
#include "platform/Engine.hpp"
#include "ui/FillCamera.hpp"
#include "ui/ScreenFit.hpp"

namespace {

struct C {
    int v, s;  // value 1..13 or 14 for a joker; suit 0..3, or 5/6 for a joker
};

class Layout {
public:
    // the hands stand apart on a window narrower than the table, and small windows show the large
    // faces, as in the game
    explicit Layout(Scene& s) : scene_(s), e_(s.engine()), is1280_(isLayout1280(e_.screen().currentResolutionWidth)) {
        const ScreenFit::Fit fit = ScreenFit::fitFor(e_.camera().aspect(), is1280_);
        spread_ = fit.spread;
        big_ = Card::indexTooSmall(float(e_.screen().height) / (2 * fit.orthographicSize));
    }

    GameObject* card(C c, bool faceUp, int back, Vec2 at, int order, float turn = 0) {
        GameObject* o = scene_.create("C" + std::to_string(c.v) + "_" + std::to_string(c.s));
        if (!faceUp) o->sprite = e_.assets().load("Png/retro_0", back);
        else o->sprite = cardlook::facePicture(e_, c.v, c.s, big_);
        o->localPosition = {at.x, at.y, -1};
        o->localRotation = turn;
        o->sortingOrder = order;
        return o;
    }

    void hands() {
        // south: the person's fourteen cards, the last one drawn highlighted
        std::vector<C> south = {{1, 1}, {2, 1}, {3, 1}, {7, 0}, {7, 2}, {9, 3}, {10, 3}, {11, 3},
                                {12, 3}, {4, 0}, {8, 2}, {13, 1}, {14, 6}, {5, 3}};
        float sx = is1280_ ? -7.7f : -8.5f, step = is1280_ ? 1.2f : 1.3f;
        for (size_t i = 0; i < south.size(); ++i) {
            GameObject* o = card(south[i], true, 0, {sx + step * i, -4.3f - spread_}, 20 + int(i));
            if (i == 4) o->localPosition.y += 0.5f;  // a selected card stands out of the row
            if (i + 1 == south.size()) {
                GameObject* glow = scene_.create("evidenza", o);
                glow->sprite = e_.assets().load("Png/evidenza");
                glow->sortingOrder = o->sortingOrder + 1;
                glow->color = {1, 1, 1, 0.4f};
            }
        }
        for (int i = 0; i < 11; ++i) card({1, 0}, false, i % 3 == 0, {-6.5f + 1.3f * i, 5.3f + spread_}, 20 + i);
        for (int i = 0; i < 12; ++i) card({1, 0}, false, i % 2, {is1280_ ? -9.0f : -9.7f, 4.3f - 0.52f * i}, 20 + i, 90);
        for (int i = 0; i < 9; ++i) card({1, 0}, false, i % 4 == 1, {is1280_ ? 9.0f : 9.6f, 4.3f - 0.75f * i}, 20 + i, 90);
    }

    void stockAndPile() {
        float dx = is1280_ ? 5.5f : 6.0f, sx = is1280_ ? 7.1f : 7.7f;
        std::vector<C> pile = {{6, 1}, {12, 0}, {3, 2}};
        for (size_t i = 0; i < pile.size(); ++i) card(pile[i], true, 0, {dx, -2.1f}, 10 + int(i));
        card({1, 0}, false, 1, {sx, -2.1f}, -47);
        GameObject* count = scene_.create("conteggio");
        count->ui = UiRect{{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {80, 30}};
        count->text = UiText{"38", 22, {1, 1, 1, 1}, 0, true};
        struct Follow : Component {
            Vec2 world;
            explicit Follow(Vec2 w) : world(w) {}
            void update(float, float) override {
                Engine& en = engine();
                Vec2 p = en.camera().worldToScreen(world);
                float s = en.canvas().scale();
                gameObject()->ui->anchor = {0, 0};
                gameObject()->ui->offset = {p.x / s, p.y / s};
            }
        };
        count->addComponent<Follow>(Vec2{sx, -0.85f});
    }

    // Melds in table columns, highest card on top; a joker in a set shows its suit above it.
    void melds() {
        std::vector<std::vector<C>> cols = {
            {{14, 5}, {7, 2}, {6, 2}, {5, 2}},    // run of hearts, the joker standing for the 8
            {{9, 3}, {9, 1}, {9, 0}, {14, 6}},    // set of nines, the joker for the nine of hearts
            {{1, 1}, {13, 1}, {12, 1}, {11, 1}},  // high ace run of spades
            {{4, 3}, {4, 2}, {4, 0}},
            {{10, 0}, {9, 0}, {8, 0}, {7, 0}, {6, 0}, {5, 0}, {4, 0}, {3, 0}},
            {{13, 3}, {13, 2}, {13, 0}},
        };
        float x0 = is1280_ ? -7.23f : -7.76f;
        for (size_t k = 0; k < cols.size(); ++k) {
            float yStep = cols[k].size() <= 7 ? 0.83f : 0.53f;
            for (size_t i = 0; i < cols[k].size(); ++i) {
                Vec2 at{x0 + 1.6f * k, 3.31f - yStep * i};
                GameObject* o = card(cols[k][i], true, 0, at, int(i) - 46);
                if (k == 1 && cols[k][i].v == 14) {
                    GameObject* m = scene_.create("S_Png/cuori", o);
                    m->sprite = e_.assets().load("Png/cuori");
                    m->localPosition = {0.45f, 0.68f, 0};  // the badge in the corner, as Card places it
                    m->localScale = {1.1f, 1.1f, 1};
                    m->sortingOrder = 11;
                }
            }
        }
    }

    // the person's turn: the glow behind the south row, 0.2 beyond its cards (as MyTable lays it)
    void turnIndicator() {
        GameObject* t = scene_.create("activePl");
        t->sprite = e_.assets().load("Png/sudT");
        const float sx = is1280_ ? -7.7f : -8.5f, step = is1280_ ? 1.2f : 1.3f, fringe = 0.2f;
        const float x0 = sx - 0.65f - fringe, x1 = sx + 13 * step + 0.65f + fringe;
        const float y0 = -4.3f - spread_ - 0.9f - fringe, y1 = -4.3f - spread_ + 0.9f + fringe;
        t->localScale = {(x1 - x0) / t->sprite->worldWidth, (y1 - y0) / t->sprite->worldHeight, 1};
        t->localPosition = {(x0 + x1) / 2, (y0 + y1) / 2, 0};
        t->sortingOrder = -48;
    }

private:
    Scene& scene_;
    Engine& e_;
    bool is1280_;
    float spread_ = 0;
    bool big_ = false;
};

}  // namespace

void buildShowcaseScene(Scene& scene) {
    Engine& e = scene.engine();
    GameObject* fit = scene.create("InitScenaGame");
    fit->addComponent<ScreenFit>();
    GameObject* table = scene.create("TableBackground");
    table->sprite = e.assets().load("Png/tavolo", 0);
    table->sortingOrder = -100;
    table->addComponent<FillCamera>();
    Layout l(scene);
    l.hands();
    l.stockAndPile();
    l.melds();
    l.turnIndicator();
}

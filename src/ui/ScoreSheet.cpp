/*
 * Shows a match's scores as a table and a chart of running totals in a panel over the game. The
 * data stays with the match: source is asked for it whenever it is needed, and a null answer means
 * there is no match. The table's strings, the chart's path and the spoken summary are worked out
 * apart from the drawing, which build does by replacing everything under content. Opening draws,
 * shows and speaks the sheet; update then keeps it in step with the hands played and closes it
 * when the match is gone.
 */
#include "ui/ScoreSheet.hpp"
#include "platform/I18n.hpp"

#include <algorithm>

#include "art/Chart.hpp"
#include "art/Interface.hpp"
#include "platform/Assets.hpp"
#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "ui/Speech.hpp"
#include "ui/Widgets.hpp"

namespace {

constexpr Color kGrey{0.62f, 0.62f, 0.58f, 1};
// The table runs from -560 to -30; after the first column's 90, a width of 440 is left for the
// seats to share.
constexpr float kTableLeft = -560, kTableRight = -30, kFirstColumn = 90;
constexpr float kHeaderY = 196, kRowStep = 34;
const Vec2 kChartAt{290, -8};

// Splits a 0xRRGGBB number into parts from 0 to 1: 0xFF8000 would give 1, about 0.5 and 0. The
// seat indexes kSeatInk directly, so it must be a real seat number.
Color inkOf(int seat) {
    const unsigned hex = art::kSeatInk[size_t(seat)];
    return {float((hex >> 16) & 255) / 255.0f, float((hex >> 8) & 255) / 255.0f, float(hex & 255) / 255.0f, 1};
}

// a seat out keeps its chart colour in its head, faded, so the chart's key still reads
Color dimmed(Color c) { return {c.r, c.g, c.b, 0.5f}; }

// Seats in play, in rising order. A place in this list is a column, not a seat number: if seats 0
// and 2 play, seat 2 has column 1. The table, the chart and the speech all go through this list.
std::vector<int> seatsOf(const play::MatchSheet& m) {
    std::vector<int> seats;
    for (int s = 0; s < 4; ++s)
        if (play::seatPlays(m, s)) seats.push_back(s);
    return seats;
}

// the hands the table shows: the last kRowsShown
size_t firstShown(const play::MatchSheet& m) {
    // The sizes are compared before subtracting because size_t cannot go below zero. With three
    // hands more than kRowsShown the table starts at index 3, the fourth hand.
    return m.hands.size() > size_t(ScoreSheet::kRowsShown) ? m.hands.size() - size_t(ScoreSheet::kRowsShown) : 0;
}

// What one seat shows for hand h, counted from 0. A seat that went out at hand index 2 still has
// its points there and a dash from index 3 on; a negative outAtHand means it is still in.
std::string cell(const play::MatchSheet& m, size_t h, int seat) {
    if (m.closer[h] == seat) return tr("chiude");
    if (m.outAtHand[size_t(seat)] >= 0 && size_t(m.outAtHand[size_t(seat)]) < h) return "\u2013";
    return std::to_string(m.hands[h][size_t(seat)]);
}

}  // namespace

bool ScoreSheet::shown() const { return panel && panel->activeSelf(); }

// The heading row, a row for each hand in view, then the totals, with the label in column 0 and
// the seats after it. Without a match the result is empty; before the first hand it is just the
// heading and the totals.
std::vector<std::vector<std::string>> ScoreSheet::rows() const {
    std::vector<std::vector<std::string>> out;
    const play::MatchSheet* m = source ? source() : nullptr;
    if (!m) return out;
    const std::vector<int> seats = seatsOf(*m);
    std::vector<std::string> head{tr("Mano")};
    for (int s : seats) head.push_back(seatName ? seatName(s) : std::to_string(s));
    out.push_back(head);
    // The label is the hand's true number, h + 1, so numbering does not restart when older hands
    // drop out of view.
    for (size_t h = firstShown(*m); h < m->hands.size(); ++h) {
        std::vector<std::string> row{std::to_string(h + 1) + (m->doubled[h] ? " \u00d72" : "")};
        for (int s : seats) row.push_back(cell(*m, h, s));
        out.push_back(row);
    }
    std::vector<std::string> total{tr("Totale")};
    // Taken from the match, not added up from the rows above, so hands no longer in view still
    // count.
    for (int s : seats) total.push_back(std::to_string(m->totals[size_t(s)]));
    out.push_back(total);
    return out;
}

// The chart is described by an asset path made from the data, which build hands to the asset
// loader. Unlike the table it covers the whole match, not just the last kRowsShown hands.
std::string ScoreSheet::chartPath() const {
    const play::MatchSheet* m = source ? source() : nullptr;
    if (!m) return {};
    art::ChartData d;
    d.limit = m->limit;
    const std::vector<std::vector<int>> running = play::runningTotals(*m);
    for (int s : seatsOf(*m)) {
        art::ChartLine l;
        l.seat = s;
        // The hand in which a seat went out is still drawn: out at index 2 gives a line of three
        // totals, for indexes 0, 1 and 2.
        const int out = m->outAtHand[size_t(s)];
        // a seat out stops where it went out
        for (size_t h = 0; h < running.size() && (out < 0 || int(h) <= out); ++h) l.totals.push_back(running[h][size_t(s)]);
        l.out = out >= 0;
        d.lines.push_back(std::move(l));
    }
    return art::chartPath(d);
}

// The sheet as sentences: the hands played and the limit, then each seat's total and whether it is
// out. One hand and one point have texts of their own for the Italian singular, with the 1 written
// in, so those calls pass one argument fewer.
std::string ScoreSheet::spoken() const {
    const play::MatchSheet* m = source ? source() : nullptr;
    if (!m) return {};
    const size_t n = m->hands.size();
    std::string s = n == 0   ? trf("Punteggio: nessuna mano ancora giocata, si esce oltre {0}.", m->limit)
                    : n == 1 ? trf("Punteggio dopo 1 mano, si esce oltre {0}.", m->limit)
                             : trf("Punteggio dopo {0} mani, si esce oltre {1}.", n, m->limit);
    for (int seat : seatsOf(*m)) {
        const std::string who = seatName ? seatName(seat) : std::to_string(seat);
        const int t = m->totals[size_t(seat)];
        const bool out = play::isOut(*m, seat);
        s += " " + (t == 1 ? (out ? trf("{0} 1 punto, fuori.", who) : trf("{0} 1 punto.", who))
                           : (out ? trf("{0} {1} punti, fuori.", who, t) : trf("{0} {1} punti.", who, t)));
    }
    return s;
}

// Draws the sheet afresh. It also calls rows and chartPath, which ask source again, so m must be
// the match source gives at this moment; without one, table would have no heading row to read.
void ScoreSheet::build(const play::MatchSheet& m) {
    Scene& scene = gameObject()->scene();
    Assets& assets = scene.engine().assets();
    // The labels, the rule and the chart are all made under content, so dropping it clears the old
    // drawing while the panel's title and close button stay.
    if (content) content->destroy();
    content = ui::element(scene, "PunteggioContenuto", panel, ui::centred({0, 0}, {1, 1}), kOrder + 2);
    const int order = kOrder + 3;

    const std::vector<int> seats = seatsOf(m);
    // Two seats get 220 each and four get 110, which puts four column centres at -415, -305, -195
    // and -85.
    const float width = (kTableRight - kTableLeft - kFirstColumn) / float(seats.size());
    auto columnX = [&](size_t i) { return kTableLeft + kFirstColumn + width * (float(i) + 0.5f); };
    const std::vector<std::vector<std::string>> table = rows();
    auto text = [&](const std::string& name, Vec2 at, float w, const std::string& t, float font, Color c, bool bold) {
        ui::label(scene, name, content, ui::centred(at, {w, 30}), t, font, c, bold, order);
    };
    // the header: the seats in their chart colours
    text("PunteggioMano", {kTableLeft + kFirstColumn / 2, kHeaderY}, kFirstColumn, table[0][0], 20, ui::kGold, true);
    // Column 0 of each table row is its label, so seat i is found at i + 1.
    for (size_t i = 0; i < seats.size(); ++i)
        text("PunteggioNome" + std::to_string(seats[i]), {columnX(i), kHeaderY}, width, table[0][i + 1], 21,
             play::isOut(m, seats[i]) ? dimmed(inkOf(seats[i])) : inkOf(seats[i]), true);
    if (m.hands.empty())
        text("PunteggioVuoto", {(kTableLeft + kTableRight) / 2, kHeaderY - 90}, kTableRight - kTableLeft,
             tr("Nessuna mano ancora giocata"), 20, ui::kCream, false);
    // a row a hand; a seat out is grey from the hand it went out
    const size_t first = firstShown(m);
    // Skips the heading at 0 and the totals at the end. Row 1 is the first hand in view: if first
    // is 3, it is hand index 3, shown as 4. Writing r + 1 < size avoids subtracting from an
    // unsigned size.
    for (size_t r = 1; r + 1 < table.size(); ++r) {
        const size_t h = first + r - 1;
        const float y = kHeaderY - kRowStep * float(r);
        text("PunteggioRiga" + std::to_string(h + 1), {kTableLeft + kFirstColumn / 2, y}, kFirstColumn, table[r][0], 18,
             m.doubled[h] ? ui::kGold : ui::kCream, false);
        for (size_t i = 0; i < seats.size(); ++i) {
            const int s = seats[i];
            const bool closer = m.closer[h] == s;
            // The same test that gives the dash in cell. The hand in which the seat went out keeps
            // its usual colour, and grey starts with the next one.
            const bool gone = m.outAtHand[size_t(s)] >= 0 && size_t(m.outAtHand[size_t(s)]) < h;
            text("PunteggioCella" + std::to_string(h + 1) + "_" + std::to_string(s), {columnX(i), y}, width,
                 table[r][i + 1], closer ? 17 : 20, gone ? kGrey : closer ? ui::kGold : ui::kCream, false);
        }
    }
    // the totals, under a gold rule
    const float totalY = kHeaderY - kRowStep * float(kRowsShown + 1) - 12;
    // The totals' height is reckoned from kRowsShown, not from the rows present, so the rule and
    // the totals stay in place while the table fills.
    GameObject* rule = ui::element(scene, "PunteggioRiga", content,
                                   ui::centred({(kTableLeft + kTableRight) / 2, totalY + 20}, {kTableRight - kTableLeft, 2}),
                                   order);
    rule->sprite = assets.load("Png/pannelli", art::PIECE_RULE);
    text("PunteggioTotale", {kTableLeft + kFirstColumn / 2, totalY}, kFirstColumn, table.back()[0], 20, ui::kGold, true);
    for (size_t i = 0; i < seats.size(); ++i) {
        const int s = seats[i];
        const bool out = play::isOut(m, s);
        text("PunteggioTotale" + std::to_string(s), {columnX(i), totalY}, width, table.back()[i + 1], 22,
             out ? kGrey : ui::kCream, true);
        if (out) text("PunteggioFuori" + std::to_string(s), {columnX(i), totalY - 26}, width, tr("fuori"), 16, kGrey, false);
    }
    // the chart, and what its red line is
    GameObject* chart = ui::element(scene, "PunteggioGrafico", content,
                                    ui::centred(kChartAt, {float(art::CHART_W), float(art::CHART_H)}), order);
    chart->sprite = assets.load(chartPath(), 0);
    text("PunteggioLimite", {kChartAt.x, kChartAt.y - float(art::CHART_H) / 2 - 24}, float(art::CHART_W),
         trf("Oltre {0} punti si esce", m.limit), 17, {1.0f, 0.62f, 0.52f, 1}, false);
}

// Does nothing without a match or a panel. The sheet is drawn before it is shown, and the speech
// belongs to this call alone: a redraw from update is silent.
void ScoreSheet::open() {
    const play::MatchSheet* m = source ? source() : nullptr;
    if (!m || !panel) return;
    build(*m);
    // Remembered so that update can tell when another hand has been added and does not redraw on
    // every frame.
    builtHands_ = m->hands.size();
    panel->setActive(true);
    speechOf(gameObject()->scene().engine()).say(spoken());
}

void ScoreSheet::close() {
    if (panel) panel->setActive(false);
}

void ScoreSheet::toggle() {
    if (shown()) close();
    else open();
}

// The control that goes with the sheet follows the match even while the sheet is closed, so it is
// set before the early return.
void ScoreSheet::update(float, float) {
    const play::MatchSheet* m = source ? source() : nullptr;
    if (control) control->setActive(m != nullptr);
    if (!shown()) return;
    // A match that ends takes its sheet with it, since there is nothing left to draw from.
    if (!m) close();
    else if (m->hands.size() != builtHands_) {
        // a hand ended under the open sheet
        build(*m);
        builtHands_ = m->hands.size();
    }
}

// Puts the component on an object of its own, apart from the panel that it shows and hides. The
// contents are not drawn here but at the first open. The control is left for the caller to set,
// and update passes over it while it is null.
ScoreSheet* buildScoreSheet(Scene& scene, std::function<const play::MatchSheet*()> source,
                            std::function<std::string(int)> seatName) {
    Assets& assets = scene.engine().assets();
    GameObject* holder = scene.create("ScoreSheet");
    ScoreSheet* sheet = holder->addComponent<ScoreSheet>();
    sheet->source = std::move(source);
    sheet->seatName = std::move(seatName);

    GameObject* p = ui::element(scene, "PanelPunteggio", nullptr, ui::centred({0, 0}, {1180, 640}), ScoreSheet::kOrder + 1);
    p->sprite = assets.load("Png/pannelli", art::PIECE_WIDE);
    ui::veil(scene, "PanelPunteggioVeil", p, ScoreSheet::kOrder);
    ui::label(scene, "PanelPunteggioTitolo", p, ui::centred({0, 274}, {600, 50}), tr("Punteggio"), 34, ui::kGold, true,
              ScoreSheet::kOrder + 2);
    ui::textButton(scene, "BtnChiudiPunteggio", p, ui::centred({-295, -272}, {220, 56}), tr("Chiudi"), 24,
                   ScoreSheet::kOrder + 3, [sheet] { sheet->close(); });
    // The panel starts hidden, so shown is false until open is called.
    p->setActive(false);
    sheet->panel = p;
    return sheet;
}

// Finds the sheet by the object name that buildScoreSheet gives it, so the two strings must stay
// the same. Null for a null scene or one without a sheet.
ScoreSheet* scoreSheetOf(Scene* scene) {
    GameObject* o = scene ? scene->find("ScoreSheet") : nullptr;
    return o ? o->getComponent<ScoreSheet>() : nullptr;
}

/*
 * Carries a game's running totals inside a picture path and draws them as a line chart. chartPath
 * writes the data as text, parseChartPath reads it back under strict limits, and scoreChart and
 * scoreChartSizes both start from that parse, so they refuse the same paths. draw checks nothing
 * itself: it relies on the parser for a positive limit and for seats from 0 to 3.
 */
#include "art/Chart.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "art/Draw.hpp"
#include "art/Sheets.hpp"

namespace art {

// "Png/grafico/LIMIT/SEAT:T1,T2,...[x];SEAT:..." (x: the seat is out)
std::string chartPath(const ChartData& data) {
    // A limit of 101 with seat 0 at 12 then 40, and seat 2 out at 55 then 103, gives
    // 101/0:12,40;2:55,103x after the prefix.
    std::string p = std::string(kChartPrefix) + std::to_string(data.limit) + "/";
    for (size_t i = 0; i < data.lines.size(); ++i) {
        const ChartLine& l = data.lines[i];
        if (i) p += ";";
        p += std::to_string(l.seat) + ":";
        for (size_t h = 0; h < l.totals.size(); ++h) p += (h ? "," : "") + std::to_string(l.totals[h]);
        if (l.out) p += "x";
    }
    return p;
}

namespace {

// Takes a number off the front of s. On failure s is unchanged, though v may already hold a value
// out of range; text that is no number or overflows int fails too.
bool number(std::string_view& s, int& v, int lo, int hi) {
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, v);
    if (ec != std::errc() || v < lo || v > hi) return false;
    s.remove_prefix(size_t(ptr - s.data()));
    return true;
}

bool eat(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

}  // namespace

// Fills out only when the whole path is valid. No seats at all, or a seat without totals, is
// accepted; a trailing semicolon or comma is not, because a number must follow it.
bool parseChartPath(std::string_view s, ChartData& out) {
    if (!s.starts_with(kChartPrefix) || s.size() > 16384) return false;
    s.remove_prefix(std::string_view(kChartPrefix).size());
    ChartData d;
    if (!number(s, d.limit, 1, kChartMaxPoints) || !eat(s, '/')) return false;
    while (!s.empty()) {
        if (!d.lines.empty() && !eat(s, ';')) return false;
        ChartLine l;
        if (d.lines.size() >= 4 || !number(s, l.seat, 0, 3) || !eat(s, ':')) return false;
        // Each seat may appear once, so there are never two lines in the same ink.
        for (const ChartLine& o : d.lines)
            if (o.seat == l.seat) return false;
        while (!s.empty() && s.front() != ';' && s.front() != 'x') {
            if (!l.totals.empty() && !eat(s, ',')) return false;
            int v = 0;
            if (int(l.totals.size()) >= kChartMaxHands || !number(s, v, 0, kChartMaxPoints)) return false;
            l.totals.push_back(v);
        }
        // Anything but a semicolon or the end after the x is refused by the next turn of the outer
        // loop.
        l.out = eat(s, 'x');
        d.lines.push_back(std::move(l));
    }
    out = std::move(d);
    return true;
}

namespace {

constexpr double kLeft = 56, kRight = 24, kTop = 22, kBottom = 44;

// a step for the grid giving four to eight lines up to top
int gridStep(int top) {
    for (int step : {10, 20, 25, 50, 100, 200, 250, 500, 1000})
        if (top / step <= 8) return step;
    return 2000;
}

void draw(cairo_t* cr, const ChartData& d) {
    const double w = CHART_W, h = CHART_H;
    // the plate under the chart
    roundedRect(cr, 1, 1, w - 2, h - 2, 14);
    cairo_set_source_rgba(cr, 0.02, 0.09, 0.05, 0.72);
    cairo_fill_preserve(cr);
    setColor(cr, GOLD, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    // The longest line sets the width and the highest total can raise the top, so totals past the
    // limit still fit.
    size_t hands = 0;
    int highest = 0;
    for (const ChartLine& l : d.lines) {
        hands = std::max(hands, l.totals.size());
        for (int v : l.totals) highest = std::max(highest, v);
    }
    const int step = gridStep(std::max(d.limit, highest) * 11 / 10);
    // Leaves headroom over the limit and the highest total, then rounds up to a whole step. With
    // limit 101 and highest 90 the step is 20, the larger need is 111, and top becomes 120. It is
    // never 0, which Y divides by.
    const int top = ((std::max(d.limit + d.limit / 10, highest + step / 2) + step - 1) / step) * step;
    const double x0 = kLeft, x1 = w - kRight, y0 = h - kBottom, y1 = kTop;
    // At least 1, so that a chart without hands does not divide by zero in X.
    const double spanX = std::max<size_t>(hands, 1);
    auto X = [&](double hand) { return x0 + (x1 - x0) * hand / spanX; };
    // Cairo's y grows downwards, so 0 points lie at y0 near the bottom and top lies at y1.
    auto Y = [&](double v) { return y0 - (y0 - y1) * v / top; };

    // the grid and the points up the left
    for (int v = 0; v <= top; v += step) {
        cairo_move_to(cr, x0, Y(v));
        cairo_line_to(cr, x1, Y(v));
        setColor(cr, CREAM, v == 0 ? 0.55 : 0.14);
        cairo_set_line_width(cr, v == 0 ? 1.6 : 1.0);
        cairo_stroke(cr);
        textPath(cr, Font::IndexSans, std::to_string(v), x0 - 9, Y(v) - 6.5, 13, 1.0);
        setColor(cr, CREAM, 0.75);
        cairo_fill(cr);
    }
    // the hands along the bottom, thinned out so the numbers never touch
    const size_t every = std::max<size_t>(1, (hands + 9) / 10);
    for (size_t i = 1; i <= hands; ++i) {
        if (i % every != 0 && i != hands) continue;
        textPath(cr, Font::IndexSans, std::to_string(i), X(double(i)), y0 + 12, 13, 0.5);
        setColor(cr, CREAM, 0.75);
        cairo_fill(cr);
    }

    // the limit, dashed in red across the chart, its value at the right end
    const double dash[] = {9, 6};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, x0, Y(d.limit));
    cairo_line_to(cr, x1, Y(d.limit));
    setColor(cr, rgb(0xE8503A));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    // The dash stays set on the context, so without this reset the seats' lines would be dashed as
    // well.
    cairo_set_dash(cr, nullptr, 0, 0);
    textPath(cr, Font::IndexSans, std::to_string(d.limit), x1, Y(d.limit) - 19, 14, 1.0);
    setColor(cr, rgb(0xFF8A70));
    cairo_fill(cr);

    // one line a seat, from 0 before the first hand
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const ChartLine& l : d.lines) {
        const Rgb ink = rgb(kSeatInk[l.seat]);
        // Hand 0 is the shared start at zero points; the total at index i belongs to hand i + 1.
        cairo_move_to(cr, X(0), Y(0));
        for (size_t i = 0; i < l.totals.size(); ++i) cairo_line_to(cr, X(double(i + 1)), Y(l.totals[i]));
        cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
        cairo_set_line_width(cr, 6);
        // The path is kept, so the wide dark stroke becomes an edge around the narrower coloured
        // one drawn over it.
        cairo_stroke_preserve(cr);
        setColor(cr, ink);
        cairo_set_line_width(cr, 3.2);
        cairo_stroke(cr);
        // The dots come after the stroke has cleared the path; otherwise the first arc would be
        // joined to the line.
        for (size_t i = 0; i < l.totals.size(); ++i) {
            cairo_arc(cr, X(double(i + 1)), Y(l.totals[i]), 4.2, 0, 2 * M_PI);
            setColor(cr, ink);
            cairo_fill(cr);
        }
        // The cross marks the last total of a seat that is out, so a seat without totals gets
        // none.
        if (l.out && !l.totals.empty()) {
            const double cx = X(double(l.totals.size())), cy = Y(l.totals.back());
            cairo_move_to(cr, cx - 8, cy - 8);
            cairo_line_to(cr, cx + 8, cy + 8);
            cairo_move_to(cr, cx + 8, cy - 8);
            cairo_line_to(cr, cx - 8, cy + 8);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
            cairo_set_line_width(cr, 6);
            cairo_stroke_preserve(cr);
            setColor(cr, CREAM);
            cairo_set_line_width(cr, 3);
            cairo_stroke(cr);
        }
    }
}

}  // namespace

std::vector<Picture> scoreChart(std::string_view path, float scale) {
    ChartData d;
    if (!parseChartPath(path, d)) return {};
    UnitCanvas c(scale, CHART_W, CHART_H);
    draw(c.cr(), d);
    return {c.take()};
}

// Parses the path as scoreChart does but draws nothing, so the size is known before the picture is
// made.
std::vector<PictureSize> scoreChartSizes(std::string_view path, float scale) {
    ChartData d;
    if (!parseChartPath(path, d)) return {};
    return {canvasSize(scale, CHART_W, CHART_H)};
}

}  // namespace art

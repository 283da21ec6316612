/*
 * Finds the installed card decks, keeps the recently used ones open and turns a path such as
 * Deck/ID/14 into a picture. sheet parses the path, asks deck for the opened SVG, and draws our
 * own card when it gets null or an empty picture. deck first takes in a preload of the same id,
 * then looks in failed_, then in open_, and reads from disk last. There is no lock around open_,
 * failed_ or decks_, so calls on one object must come from a single thread; the preload thread
 * writes only to its Pending.
 */
#include "art/CardDecks.hpp"

#include "art/CardIndex.hpp"
#include "art/Sheets.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace art {

namespace {

constexpr std::string_view kWorld = "Deck/";
constexpr std::string_view kUi = "DeckUi/";
// An index file above this size, 262144 bytes, is skipped by list instead of being read into
// memory.
constexpr std::uintmax_t kMaxIndexBytes = 256u << 10;
constexpr int kCards = 54;

// Left out of the list: German suits, which Scala 40 is not played with; a deck whose permission
// covers only the desktop's own project; one whose licence asks for a credit line on screen; and
// one whose cards lie on their side.
bool leftOut(std::string_view id) {
    for (std::string_view no : {"xskat-german", "konqi-modern", "penguins", "future"})
        if (id == no) return true;
    return false;
}

std::string trim(std::string s) {
    // isspace is undefined for negative values, and the bytes of accented letters are negative
    // where char is signed, hence the unsigned parameter.
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

}  // namespace

// Reads only the keys of the KDE Backdeck group; another group header switches reading off again.
// A repeated key keeps its last value, and a missing one leaves its field empty, which makes list
// skip the deck if it is the name or the SVG.
DeckIndex readDeckIndex(const std::string& text) {
    DeckIndex out;
    std::string italian;
    std::istringstream in(text);
    std::string line;
    bool inGroup = false;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            inGroup = line == "[KDE Backdeck]";
            continue;
        }
        // Split at the first equals sign, so a value may contain more of them.
        const size_t eq = line.find('=');
        if (!inGroup || eq == std::string::npos) continue;
        const std::string key = trim(line.substr(0, eq)), value = trim(line.substr(eq + 1));
        if (key == "Name") out.name = value;
        else if (key == "Name[it]") italian = value;
        else if (key == "SVG") out.svg = value;
    }
    // The plain name must be saved before the Italian one replaces it.
    out.englishName = out.name;
    if (!italian.empty()) out.name = italian;
    // only a plain file name inside the deck's folder
    if (out.svg.find('/') != std::string::npos || out.svg == ".." || out.svg == ".") out.svg.clear();
    return out;
}

// One deck being read in the background. The thread fills deck, ok, why and readMs; the owner may
// read them only after the join, while done is atomic so that reading can poll it at any moment.
struct CardDecks::Pending {
    std::string id;
    SvgDeck deck;
    bool ok = false;
    std::string why;
    double readMs = 0;
    std::atomic<bool> done{false};
    std::thread thread;
};

namespace {
double msBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}
}  // namespace

CardDecks::CardDecks(std::vector<std::string> folders, DeckLimits limits)
    : folders_(std::move(folders)), limits_(limits) {}

CardDecks::~CardDecks() {
    // Destroying a thread that is still joinable ends the program, so the destructor waits for the
    // read to finish.
    if (pending_) pending_->thread.join();
}

void CardDecks::preload(std::string_view id) {
    // Only one preload exists at a time: a second call is ignored until finishPreload has taken in
    // the first, even if its thread is already done.
    if (pending_ || failed_.count(id)) return;
    // find searches only what list has gathered, so the scan has to come first.
    list();
    const DeckInfo* info = find(id);
    if (!info) return;
    for (const auto& e : open_)
        if (e.first == id) return;
    pending_ = std::make_unique<Pending>();
    Pending* p = pending_.get();
    p->id = info->id;
    // The thread gets copies of the path and limits and a pointer to the heap-allocated Pending,
    // and so never touches the CardDecks object itself.
    p->thread = std::thread([p, path = info->svgPath, limits = limits_] {
        const auto start = std::chrono::steady_clock::now();
        p->ok = p->deck.open(path, limits, p->why);
        p->readMs = msBetween(start, std::chrono::steady_clock::now());
        // Set last, so that once reading turns false the result is complete and the join hardly
        // waits.
        p->done = true;
    });
}

void CardDecks::finishPreload() {
    if (!pending_) return;
    const auto start = std::chrono::steady_clock::now();
    pending_->thread.join();
    const double waited = msBetween(start, std::chrono::steady_clock::now());
    // Emptying pending_ here lets a later preload start, whether this read succeeded or not.
    std::unique_ptr<Pending> p = std::move(pending_);
    char line[160];
    std::snprintf(line, sizeof line, "deck %s: read in %.0f ms on a thread of its own; the first card waited %.0f ms",
                  p->id.c_str(), p->readMs, waited);
    say(line);
    if (!p->ok) {
        say("deck " + p->id + ": " + p->why + ", our own deck is drawn");
        failed_.emplace(p->id, p->why);
        return;
    }
    // Room is made before the insertion, so open_ never holds more than kOpenDecks; the back is
    // the deck unused for longest.
    if (open_.size() >= kOpenDecks) open_.pop_back();
    open_.emplace_front(p->id, std::move(p->deck));
}

void CardDecks::say(const std::string& line) const {
    if (log) log(line);
}

const std::vector<DeckInfo>& CardDecks::list() {
    if (listed_) return decks_;
    // Set before the scan, so an empty result is not searched for again; decks installed later are
    // not noticed by this object.
    listed_ = true;
    if (!SvgDeck::available()) return decks_;  // a build that cannot draw them offers none
    namespace fs = std::filesystem;
    for (const std::string& folder : folders_) {
        std::error_code ec;
        // With the error code, a folder that is missing or cannot be opened gives an empty range
        // and the next folder is tried.
        for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
            const std::string dir = e.path().filename().string();
            if (!dir.starts_with("svg-") || !e.is_directory(ec)) continue;
            const std::string id = dir.substr(4);
            // find sees the decks gathered so far, so when two folders hold the same id the
            // earlier folder wins.
            if (leftOut(id) || find(id)) continue;
            const fs::path index = e.path() / "index.desktop";
            // On an error file_size returns the largest possible value, so an unreadable size is
            // refused by the same comparison.
            if (!fs::is_regular_file(index, ec) || fs::file_size(index, ec) > kMaxIndexBytes) continue;
            std::ifstream in(index, std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            const DeckIndex di = readDeckIndex(text.str());
            if (di.name.empty() || di.svg.empty()) continue;
            decks_.push_back({id, di.name, di.englishName, (e.path() / di.svg).string()});
        }
    }
    std::sort(decks_.begin(), decks_.end(), [](const DeckInfo& a, const DeckInfo& b) { return a.name < b.name; });
    return decks_;
}

// The pointer goes into decks_ and stays valid once list has run, since nothing changes the vector
// afterwards.
const DeckInfo* CardDecks::find(std::string_view id) {
    for (const DeckInfo& d : decks_)
        if (d.id == id) return &d;
    return nullptr;
}

SvgDeck* CardDecks::deck(std::string_view id) {
    // This must precede the look into failed_, because finishPreload may add this very id there.
    if (pending_ && pending_->id == id) finishPreload();
    if (failed_.count(id)) return nullptr;
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->first != id) continue;
        // splice relinks the node without moving the deck, so the front stays the most recent and
        // pointers to decks remain valid until their deck is dropped.
        open_.splice(open_.begin(), open_, it);
        return &open_.front().second;
    }
    list();
    const DeckInfo* info = find(id);
    if (!info) {
        // Remembering the id means the log line appears once, not for each card drawn.
        failed_.emplace(std::string(id), "not offered");
        say("deck " + std::string(id) + ": not installed or not offered, our own deck is drawn");
        return nullptr;
    }
    if (open_.size() >= kOpenDecks) open_.pop_back();
    // The deck is built in its list node and opened there; if that fails the node is taken out
    // again.
    open_.emplace_front(std::piecewise_construct, std::forward_as_tuple(info->id), std::forward_as_tuple());
    std::string why;
    if (!open_.front().second.open(info->svgPath, limits_, why)) {
        open_.pop_front();
        say("deck " + info->id + " (" + info->svgPath + "): " + why + ", our own deck is drawn");
        failed_.emplace(info->id, why);
        return nullptr;
    }
    return &open_.front().second;
}

bool CardDecks::reading(std::string_view id) const { return pending_ && pending_->id == id && !pending_->done; }

// reading is asked first because deck would join the thread and wait.
bool CardDecks::usable(std::string_view id) { return reading(id) || deck(id) != nullptr; }

bool CardDecks::hasJokers(std::string_view id) {
    SvgDeck* d = deck(id);
    return d && d->hasJokers();
}

std::string CardDecks::path(std::string_view id, int card, bool ui) {
    return std::string(ui ? kUi : kWorld) + std::string(id) + "/" + std::to_string(card);
}

bool CardDecks::isDeckPath(std::string_view path) { return path.starts_with(kWorld) || path.starts_with(kUi); }

// Inverse of path: DeckUi/ID/52 gives ui true, that id and card 52. A false return may still have
// changed out.ui.
bool CardDecks::parse(std::string_view path, Parsed& out) {
    out.ui = path.starts_with(kUi);
    if (!out.ui && !path.starts_with(kWorld)) return false;
    path.remove_prefix(out.ui ? kUi.size() : kWorld.size());
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash == 0) return false;
    const std::string_view num = path.substr(slash + 1);
    int card = -1;
    const auto r = std::from_chars(num.data(), num.data() + num.size(), card);
    // The number must fill the rest of the path, so 7x, an empty number, -1 and 54 are all
    // refused.
    if (r.ec != std::errc() || r.ptr != num.data() + num.size() || card < 0 || card >= kCards) return false;
    out.id = std::string(path.substr(0, slash));
    out.card = card;
    return true;
}

std::vector<PictureSize> CardDecks::sheetSizes(std::string_view path, float ppu) {
    Parsed p;
    if (!parse(path, p) || !(ppu > 0)) return {};
    if (!p.ui) return {cardSize(ppu)};
    // A panel scale of 2 gives 108 pixels per card unit; dividing by kUiPerWorld afterwards states
    // the size in canvas units again.
    PictureSize s = cardSize(std::clamp(ppu, 0.25f, 8.0f) * kUiPerWorld);
    s.pixelsPerUnit /= kUiPerWorld;
    return {s};
}

std::vector<Picture> CardDecks::sheet(std::string_view path, float ppu) {
    Parsed p;
    if (!parse(path, p) || !(ppu > 0)) return {};
    // a panel's card: pixels per canvas unit made pixels per world unit of the card
    const float cardPpu = p.ui ? std::clamp(ppu, 0.25f, 8.0f) * kUiPerWorld : std::min(ppu, 400.0f);
    const bool joker = p.card >= kRedJoker;
    // Card 14 is value 2 of suit 1, card 51 value 13 of suit 3; jokers use value 14.
    const int value = joker ? 14 : p.card % 13 + 1, suit = joker ? 0 : p.card / 13;
    Picture pic;
    // Our own deck's id skips deck, which would otherwise record it as failed.
    if (SvgDeck* d = p.id == kOwnDeck ? nullptr : deck(p.id)) {
        pic = d->card(value, suit, p.card == kRedJoker, cardPpu);
        if (d->slow()) {
            say("deck " + p.id + ": a card took over " + std::to_string(limits_.cardTime.count()) +
                " ms, our own deck is drawn");
            failed_.emplace(p.id, "slow");
            // This destroys the deck d points to, so d must not be used below; a picture already
            // drawn is still returned.
            open_.remove_if([&](const auto& e) { return e.first == p.id; });
        }
    }
    if (pic.empty()) {
        // our own card in its place, at the same size
        if (joker) {
            pic = std::move(jokers(cardPpu, 0)[p.card == kRedJoker ? 0 : 1]);
        } else {
            CardCanvas c(cardPpu, nullptr);
            cardBody(c.cr());
            cardBorder(c.cr());
            // At a panel scale of 1 the card has 54 pixels per unit, its corner rank under 11
            // pixels, so the large face is drawn.
            drawFace(c.cr(), value, suit, indexTooSmall(cardPpu));
            pic = c.take();
        }
    }
    if (p.ui) pic.pixelsPerUnit /= kUiPerWorld;
    return {std::move(pic)};
}

// A deck still held by the preload is not counted until finishPreload moves it into open_.
std::size_t CardDecks::openBytes() const {
    std::size_t n = 0;
    for (const auto& [id, d] : open_) n += d.bytes();
    return n;
}

}  // namespace art

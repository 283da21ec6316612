/*
 * Turns the argument list into an Options value, or into an error text at the first thing it
 * cannot accept. A single pass from left to right matches whole words and pulls a value from the
 * following argument where an option needs one. The number parsers answer with an empty optional,
 * and the caller words the message. Combinations are checked after the pass, so the order of
 * options on the line does not matter to them. The scene name is settled last. After an error the
 * options are partly filled, so callers must look at the error before using them.
 */
#include "app/Options.hpp"

#include <charconv>

#include "platform/I18n.hpp"
#include "platform/Log.hpp"
#include "play/Random.hpp"

namespace {
// Both bounds are accepted values. The end pointer must reach the end of the text, so "12x" is
// refused although 12 was read. An empty text, a leading space or plus sign, and a number too
// large for int are refused as well, through the error code or the same end test.
std::optional<int> parseInt(const std::string& s, int lo, int hi) {
    int v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
    return v;
}
// std::stod reports a text without a number, or one out of range, by throwing; the catch turns
// that into the same empty answer as a failed check.
std::optional<double> parseSeconds(const std::string& s) {
    try {
        size_t used = 0;
        double v = std::stod(s, &used);
        // Written as !(v >= 0) rather than v < 0 because stod also reads "nan", for which both
        // comparisons are false; this form refuses it. "inf" falls to the upper limit.
        if (used != s.size() || !(v >= 0) || v > 1e7) return std::nullopt;
        return v;
    } catch (...) {
        return std::nullopt;
    }
}
}  // namespace

// The adjacent literals join into one string before tr receives it, so editing one row changes the
// argument as a whole. Nothing ties these rows to the parser: an option added to parseOptions
// needs its row written here by hand.
std::string usageText() {
    // one message: a translation lines up its own columns
    return tr("Uso: scala40 [opzioni]\n"
           "Scala 40, il ramino italiano, contro uno, due o tre avversari del computer.\n\n"
           "  --help                 mostra questo aiuto\n"
           "  --version              mostra la versione\n"
           "  --data-dir DIR         impostazioni, statistiche e dati sotto DIR\n"
           "                         (anche con la variabile SCALA40_DATA_DIR)\n"
           "  --lang it|en           la lingua di questa esecuzione (altrimenti l'impostazione Lingua)\n"
           "  --headless             senza finestra e senza audio, orologio virtuale\n"
           "  --run-for SECONDI      termina dopo tanti secondi (virtuali se --headless)\n"
           "  --seed N               partite riproducibili\n"
           "  --log                  righe di debug su standard error (o SCALA40_LOG=1)\n"
           "  --screen-width W       larghezza dello schermo (prima finestra se non headless)\n"
           "  --screen-height H      altezza dello schermo\n"
           "  --fullscreen           a tutto schermo (F11 alterna)\n"
           "  --scene NOME           apre la scena NOME (MainMenu, Game)\n"
           "  --players 2|3|4        giocatori, con --scene Game o --autoplay\n"
           "  --gallery              mostra tutte le immagini del gioco\n"
           "  --showcase             un tavolo come a metà partita, per giudicarne l'aspetto\n"
           "  --screenshot FILE.png  salva l'ultimo fotogramma disegnato\n"
           "  --dump-state           stampa lo stato della partita in JSON alla fine\n"
           "  --script FILE          gioca le mosse scritte in FILE, una per riga;\n"
           "                         con --headless termina alla fine dello script\n"
           "  --script-lenient       con --script: salta un comando senza bersaglio (una carta\n"
           "                         non in mano, una colonna che non c'è) invece di fallire\n"
           "  --autoplay             il computer gioca a ogni posto, una partita dopo l'altra;\n"
           "                         con --headless una riga JSON per partita, sul solo modello\n"
           "  --animate              con --autoplay --headless: attraverso la scena, fotogramma per fotogramma\n"
           "  --games N              con --autoplay: quante partite (1 se non indicato)\n"
           "  --bench                con --autoplay: la firma del gioco del computer e il tempo\n"
           "  --match 101|201        con --autoplay: partite a punti, una riga JSON per partita\n"
           "  --house-rules N        con --autoplay: le regole della casa (somma di 1 chiusura in\n"
           "                         mano, 2 scarto da calare, 4 vietato scartare una carta che\n"
           "                         attacca, 8 jolly scoperto rimesso)\n"
           "  --record CARTELLA      scrive in CARTELLA la registrazione di ogni partita\n"
           "  --replay FILE          rivede la partita registrata in FILE (frecce avanti e indietro);\n"
           "                         con --headless --dump-moves lo stato dopo ogni mossa in JSON\n"
           "  --deal N               apre la partita numero N (1..999999)\n"
           "  --resume               riprende la partita salvata\n"
           "  --level LIVELLO        il livello del computer (Principiante, Esperto): per --autoplay\n"
           "                         (Principiante se non indicato) e per la partita\n"
           "  --arena A B            misura il livello A contro il livello B (senza finestra):\n"
           "                         ogni partita giocata a posti scambiati, su tutti i core\n"
           "  --deals N              con --arena: quante partite (100 se non indicato)\n"
           "  --threads N            con --arena: quanti core (tutti se non indicato)\n"
           "  --match 101|201        con --arena: partite a punti fino al limite (due o quattro giocatori)\n"
           "  --speech-log FILE      registra in FILE le frasi lette ad alta voce\n"
           "                         (anche con la variabile SCALA40_SPEECH_LOG)\n");
}

// The list must not hold the program's name, since the first element is read as an option too. An
// empty list gives the defaults with no error. When an option with a value is repeated, the later
// value replaces the earlier one.
ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions r;
    Options& o = r.options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Moves the loop's own index forward, so the word taken as a value is not read again as an
        // option. It takes the next word whatever it looks like: "--data-dir --headless" names a
        // folder "--headless" and leaves the headless flag unset. On failure the message is
        // already stored, so callers just return r.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = "manca il valore di " + printable(a);
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--log") o.log = true;
        else if (a == "--gallery") o.gallery = true;
        else if (a == "--showcase") o.showcase = true;
        else if (a == "--dump-state") o.dumpState = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--data-dir") {
            if (!value(v)) return r;
            o.dataDir = v;
        } else if (a == "--lang") {
            if (!value(v)) return r;
            // Assignment binds tighter than the comma: the message is stored first, then r is what
            // gets returned. The other one-line errors below use the same form.
            if (v != "it" && v != "en") return r.error = "--lang vuole it o en, non '" + printable(v) + "'", r;
            o.lang = v;
        } else if (a == "--speech-log") {
            if (!value(v)) return r;
            o.speechLog = v;
        } else if (a == "--run-for") {
            if (!value(v)) return r;
            o.runFor = parseSeconds(v);
            // Tests whether a value is present, not the number itself, so "--run-for 0" is
            // accepted.
            if (!o.runFor) return r.error = "--run-for vuole un numero di secondi, non '" + printable(v) + "'", r;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            o.seed = parseSeed(v);
            if (!o.seed) return r.error = "--seed vuole un intero non negativo, non '" + printable(v) + "'", r;
        } else if (a == "--screen-width" || a == "--screen-height") {
            if (!value(v)) return r;
            // Width and height share the range check; the option's name then picks the field to
            // fill. 320 and 16384 pass, 319 does not.
            auto n = parseInt(v, 320, 16384);
            if (!n) return r.error = printable(a) + " vuole un numero di pixel fra 320 e 16384, non '" + printable(v) + "'", r;
            (a == "--screen-width" ? o.screenWidth : o.screenHeight) = n;
        } else if (a == "--scene") {
            if (!value(v)) return r;
            // App hands this name to the engine as it stands, so a scene made selectable here must
            // also be registered there. The gallery and the showcase have flags of their own
            // instead.
            if (v != "MainMenu" && v != "Game") return r.error = "scena sconosciuta: '" + printable(v) + "'", r;
            o.scene = v;
        } else if (a == "--players") {
            if (!value(v)) return r;
            // 3 is accepted here, but self-play and the arena compare the count with 4 and use two
            // players for anything else.
            auto n = parseInt(v, 2, 4);
            if (!n) return r.error = "--players vuole 2, 3 o 4, non '" + printable(v) + "'", r;
            o.players = n;
        } else if (a == "--screenshot") {
            if (!value(v)) return r;
            o.screenshot = v;
        } else if (a == "--script") {
            if (!value(v)) return r;
            o.script = v;
        } else if (a == "--script-lenient") {
            o.scriptLenient = true;
        } else if (a == "--record") {
            if (!value(v)) return r;
            o.record = v;
        } else if (a == "--replay") {
            if (!value(v)) return r;
            o.replay = v;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--bench") {
            o.bench = true;
        } else if (a == "--animate") {
            o.animate = true;
        } else if (a == "--dump-moves") {
            o.dumpMoves = true;
        } else if (a == "--deal") {
            if (!value(v)) return r;
            // The range starts at 1 because App passes 0 on when no deal was asked for; a deal 0
            // could not be told from that.
            o.deal = parseInt(v, 1, 999999);
            if (!o.deal) return r.error = "--deal vuole un numero di partita fra 1 e 999999, non '" + printable(v) + "'", r;
        } else if (a == "--level") {
            if (!value(v)) return r;
            o.level = play::parseLevel(v);
            if (!o.level) return r.error = "--level vuole Principiante o Esperto, non '" + printable(v) + "'", r;
        } else if (a == "--arena") {
            std::string w;
            // The || takes the two words in order and stops at the first one missing, so value's
            // message stands for either case.
            if (!value(v) || !value(w)) return r;
            const std::optional<play::Level> la = play::parseLevel(v), lb = play::parseLevel(w);
            // The message names the first word that failed: with a valid first level it shows the
            // second, otherwise the first, even when both are bad.
            if (!la || !lb)
                return r.error = "--arena vuole due livelli (Principiante, Esperto), non '" + printable(la ? w : v) + "'", r;
            o.arena = std::pair{*la, *lb};
        } else if (a == "--deals" || a == "--threads") {
            if (!value(v)) return r;
            // runArena uses 0 threads to mean that no number was given, so 0 is refused here. The
            // cap on deals also matters there: its progress multiplies a count by 100, and
            // 10000000 gives 1000000000, which fits a 32-bit int, while counts above 21474836
            // would overflow.
            auto n = a == "--deals" ? parseInt(v, 1, 10000000) : parseInt(v, 1, 1024);
            if (!n) return r.error = printable(a) + " vuole un numero intero positivo, non '" + printable(v) + "'", r;
            (a == "--deals" ? o.deals : o.threads) = n;
        } else if (a == "--resume") {
            o.resume = true;
        } else if (a == "--match") {
            if (!value(v)) return r;
            o.match = parseInt(v, 101, 201);
            // The range alone would let 150 through, so the two limits are compared exactly. The
            // empty test must come first, because the comparisons dereference the optional.
            if (!o.match || (*o.match != 101 && *o.match != 201))
                return r.error = "--match vuole 101 o 201, non '" + printable(v) + "'", r;
        } else if (a == "--house-rules") {
            if (!value(v)) return r;
            // A sum of the four rule values in the help: 5 is 1 + 4, and 15 is the four together.
            // 0 counts as given, so it still requires --autoplay below.
            o.houseRules = parseInt(v, 0, 15);
            if (!o.houseRules) return r.error = "--house-rules vuole un numero fra 0 e 15, non '" + printable(v) + "'", r;
        } else if (a == "--games") {
            if (!value(v)) return r;
            o.games = parseInt(v, 1, 1000000);
            if (!o.games) return r.error = "--games vuole un numero di partite fra 1 e 1000000, non '" + printable(v) + "'", r;
        } else {
            // Words are compared whole, so "--seed=5" ends up here, as does a bare file name.
            r.error = "opzione sconosciuta: '" + printable(a) + "'";
            return r;
        }
    }
    // From here on, the first check that fails decides the message. Optionals are tested for
    // presence, so a zero value still counts as given.
    if (o.dumpMoves && !(o.replay && o.headless)) return r.error = "--dump-moves vale solo con --replay --headless", r;
    if (o.replay && (o.autoplay || o.script || o.deal || o.resume || o.record))
        return r.error = "--replay non va con --autoplay, --script, --deal, --resume o --record", r;
    if (o.animate && !o.autoplay) return r.error = "--animate vale solo con --autoplay", r;
    if ((o.games || o.bench) && !o.autoplay) return r.error = "--games e --bench valgono solo con --autoplay", r;
    if (o.houseRules && !o.autoplay) return r.error = "--house-rules vale solo con --autoplay", r;
    if (o.match && !o.autoplay && !o.arena) return r.error = "--match vale solo con --autoplay o --arena", r;
    if (o.scriptLenient && !o.script) return r.error = "--script-lenient vale solo con --script", r;
    if (o.autoplay && o.script) return r.error = "--autoplay e --script non vanno insieme", r;
    if (o.deal && o.resume) return r.error = "--deal e --resume non vanno insieme", r;
    // An empty optional compares unequal to "MainMenu", so leaving --scene out passes, as does
    // --scene Game.
    if ((o.deal || o.resume) && (o.autoplay || o.gallery || o.showcase || o.scene == "MainMenu"))
        return r.error = "--deal e --resume aprono la partita: non vanno con --autoplay, --gallery, --showcase o --scene MainMenu", r;
    if ((o.deals || o.threads) && !o.arena) return r.error = "--deals e --threads valgono solo con --arena", r;
    // --level is refused because the arena takes its two levels from its own arguments. --players,
    // --seed and --match stay allowed, and runArena reads them.
    if (o.arena && (o.autoplay || o.script || o.replay || o.deal || o.resume || o.level))
        return r.error = "--arena non va con --autoplay, --script, --replay, --deal, --resume o --level", r;
    // Must stay below the checks: set earlier, it would overwrite the "MainMenu" that the --deal
    // and --resume check looks for. Self-play and replay have no such check, so a --scene MainMenu
    // given with them is replaced by Game.
    if (o.deal || o.resume) o.scene = "Game";
    // self-play and a record's viewer open the game scene directly
    if (o.autoplay || o.replay) o.scene = "Game";
    return r;
}

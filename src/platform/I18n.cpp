#include "platform/I18n.hpp"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>

#ifndef SCALA40_LOCALEDIR
#define SCALA40_LOCALEDIR ""
#endif
#ifndef SCALA40_BUILD_LOCALEDIR
#define SCALA40_BUILD_LOCALEDIR ""
#endif

namespace i18n {
namespace {

std::atomic<Lang> current{Lang::Italian};
std::once_flag bound;
std::string boundDir;
// one catalog a language, read on first use (Italian, the messages' own language, has none)
constexpr size_t kLangs = 2;
std::once_flag loaded[kLangs];
std::unordered_map<std::string, std::string> catalogs[kLangs];

bool hasCatalog(const std::string& dir) {
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_regular_file(dir + "/en/LC_MESSAGES/" + kDomain + ".mo", ec);
}

std::string programDir() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

void bindOnce() {
    std::string candidates[4];
    if (const char* env = std::getenv("SCALA40_LOCALEDIR")) candidates[0] = env;
    if (const std::string dir = programDir(); !dir.empty()) candidates[1] = dir + "/../share/locale";
    candidates[2] = SCALA40_BUILD_LOCALEDIR;
    candidates[3] = SCALA40_LOCALEDIR;
    for (const std::string& c : candidates)
        if (hasCatalog(c)) {
            boundDir = std::filesystem::weakly_canonical(c).string();
            break;
        }
}

// A compiled catalog (msgfmt's .mo) read as it is: libintl's gettext would pick the catalog by the
// process's locale, and ignores the chosen language under C and C.UTF-8, the only locales of many
// machines. Reads the little-endian form msgfmt writes here; a file that does not read gives none.
std::unordered_map<std::string, std::string> readCatalog(const std::string& file) {
    std::unordered_map<std::string, std::string> out;
    std::ifstream in(file, std::ios::binary);
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto word = [&](size_t at, uint32_t& v) {
        if (at + 4 > data.size()) return false;
        std::memcpy(&v, data.data() + at, 4);
        return true;
    };
    uint32_t magic = 0, count = 0, originals = 0, translations = 0;
    if (!word(0, magic) || magic != 0x950412de || !word(8, count) || !word(12, originals) || !word(16, translations))
        return out;
    auto string = [&](uint32_t table, uint32_t i, std::string& s) {
        uint32_t length = 0, offset = 0;
        if (!word(size_t(table) + 8 * size_t(i), length) || !word(size_t(table) + 8 * size_t(i) + 4, offset) ||
            size_t(offset) + length > data.size())
            return false;
        s.assign(data, offset, length);
        return true;
    };
    for (uint32_t i = 0; i < count; ++i) {
        std::string id, text;
        if (!string(originals, i, id) || !string(translations, i, text)) return {};
        // the header (the empty id) and plural forms (ids with a NUL) are not the game's messages
        if (!id.empty() && id.find('\0') == std::string::npos && !text.empty()) out.emplace(std::move(id), std::move(text));
    }
    return out;
}

const std::unordered_map<std::string, std::string>& catalogOf(Lang lang) {
    const size_t i = size_t(lang);
    std::call_once(loaded[i], [lang, i] {
        if (lang != Lang::Italian && bindCatalogs())
            catalogs[i] = readCatalog(boundDir + "/" + code(lang) + "/LC_MESSAGES/" + kDomain + ".mo");
    });
    return catalogs[i];
}

}  // namespace

std::string format(std::string_view pattern, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(pattern.size() + 16);
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '0' && pattern[i + 1] <= '9' &&
            pattern[i + 2] == '}' && size_t(pattern[i + 1] - '0') < args.size()) {
            out += *(args.begin() + (pattern[i + 1] - '0'));
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

const char* code(Lang lang) { return lang == Lang::English ? "en" : "it"; }

std::optional<Lang> parse(std::string_view c) {
    if (c == "it") return Lang::Italian;
    if (c == "en") return Lang::English;
    return std::nullopt;
}

Lang systemLanguage() {
    // LANGUAGE is a list ("en_GB:it"); the others one locale name ("it_IT.UTF-8")
    auto of = [](std::string_view name) -> std::optional<Lang> {
        if (name.starts_with("it")) return Lang::Italian;
        if (name.starts_with("en")) return Lang::English;
        return std::nullopt;
    };
    auto locale = [](const char* var) -> std::string {
        const char* v = std::getenv(var);
        return v ? v : "";
    };
    const std::string all = locale("LC_ALL"), messages = locale("LC_MESSAGES"), lang = locale("LANG");
    const std::string chosen = !all.empty() ? all : !messages.empty() ? messages : lang;
    // as gettext does: LANGUAGE counts only when a locale other than C is set
    if (!chosen.empty() && chosen != "C" && chosen != "POSIX") {
        std::string_view list = std::getenv("LANGUAGE") ? std::getenv("LANGUAGE") : "";
        while (!list.empty()) {
            const size_t colon = list.find(':');
            if (auto l = of(list.substr(0, colon))) return *l;
            if (colon == std::string_view::npos) break;
            list.remove_prefix(colon + 1);
        }
    }
    return of(chosen).value_or(Lang::Italian);
}

Lang language() { return current.load(); }

void setLanguage(Lang lang) {
    catalogOf(lang);
    current.store(lang);
}

bool bindCatalogs() {
    std::call_once(bound, bindOnce);
    return !boundDir.empty();
}

std::string catalogDir() {
    bindCatalogs();
    return boundDir;
}

}  // namespace i18n

const char* tr(const char* italian) {
    if (!italian || !*italian || i18n::language() == i18n::Lang::Italian) return italian;
    // the catalog is read once and never changed after: its texts stay where they are
    const auto& catalog = i18n::catalogOf(i18n::language());
    const auto it = catalog.find(italian);
    return it == catalog.end() ? italian : it->second.c_str();
}

std::string tr(const std::string& italian) { return tr(italian.c_str()); }

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Translation. Every text the person sees is written in Italian in the code and goes through tr():
// the Italian text is the message id of the gettext catalogs (po/, extracted by xgettext, compiled by
// msgfmt), so Italian needs no catalog and another language is one .po file. A text built from pieces is one message with numbered places,
// trf("Partite Vinte: {0}", won), so a translation may put the pieces in its own order.
//
// The language is the process's: the "Lingua" setting, --lang, or the system's language (LANGUAGE,
// LC_ALL, LC_MESSAGES, LANG), with Italian when it is neither.

// the chosen language's text for an Italian message; the message itself in Italian or when the
// catalog lacks it
const char* tr(const char* italian);
std::string tr(const std::string& italian);
// marks a text for the catalogs where it is written (tables, constants); tr() it where it is shown
constexpr const char* N_(const char* italian) { return italian; }

namespace i18n {

// {0}, {1}, ... in pattern replaced by the arguments; a place without an argument stays as written
std::string format(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace i18n

template <typename... Args>
std::string trf(const char* italian, const Args&... args) {
    auto text = [](const auto& a) -> std::string {
        if constexpr (std::is_arithmetic_v<std::decay_t<decltype(a)>>) return std::to_string(a);
        else return std::string(a);
    };
    const std::string parts[] = {text(args)..., std::string()};
    auto view = [&]<size_t... I>(std::index_sequence<I...>) {
        return i18n::format(tr(italian), {std::string_view(parts[I])...});
    };
    return view(std::make_index_sequence<sizeof...(Args)>());
}

namespace i18n {

enum class Lang { Italian, English };
inline constexpr const char* kDomain = "scala40";
inline constexpr const char* kPrefKey = "language";  // "it" or "en"; missing: the system's

const char* code(Lang lang);  // "it", "en"
std::optional<Lang> parse(std::string_view code);
// the first of the system's languages that the game speaks, Italian when none
Lang systemLanguage();
Lang language();
void setLanguage(Lang lang);

// Where the compiled catalogs are: SCALA40_LOCALEDIR, share/locale beside the program's folder (an
// install or an unpacked package), the build tree's, then the install prefix's. Looked up once; true
// when the English catalog is found.
bool bindCatalogs();
// the folder bound, empty when none was found
std::string catalogDir();

// Keeps the language of a scope (tests): sets one, puts the earlier back at the end.
class ScopedLanguage {
public:
    explicit ScopedLanguage(Lang lang) : before_(language()) { setLanguage(lang); }
    ~ScopedLanguage() { setLanguage(before_); }
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;

private:
    Lang before_;
};

}  // namespace i18n

/*
 * Turns a two-letter language code into its English name by binary search over a table fixed at
 * compile time. The search is only right on sorted codes, so an entry added out of order stops the
 * build instead of going missing at run time.
 */
#include "engine/platform/language_names.h"

#include <algorithm>
#include <array>
#include <utility>

namespace engine {
namespace {

// Sorted by code for the binary search.
constexpr std::array<std::pair<std::string_view, std::string_view>, 44> kLanguageNames = {{
    {"af", "Afrikaans"}, {"ar", "Arabic"},     {"be", "Belarusian"}, {"bg", "Bulgarian"},  {"ca", "Catalan"},
    {"cs", "Czech"},     {"da", "Danish"},     {"de", "German"},     {"el", "Greek"},      {"en", "English"},
    {"es", "Spanish"},   {"et", "Estonian"},   {"eu", "Basque"},     {"fa", "Persian"},    {"fi", "Finnish"},
    {"fo", "Faroese"},   {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},      {"hr", "Croatian"},
    {"hu", "Hungarian"}, {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},    {"ja", "Japanese"},
    {"ko", "Korean"},    {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"ms", "Malay"},      {"nb", "Norwegian"},
    {"nl", "Dutch"},     {"no", "Norwegian"},  {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},   {"sk", "Slovak"},     {"sl", "Slovenian"},  {"sr", "Serbian"},    {"sv", "Swedish"},
    {"th", "Thai"},      {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
}};
static_assert(std::ranges::is_sorted(kLanguageNames, {}, &std::pair<std::string_view, std::string_view>::first));

}  // namespace

std::string LanguageName(std::string_view isoCode) {
  const auto it = std::ranges::lower_bound(kLanguageNames, isoCode, {}, &std::pair<std::string_view, std::string_view>::first);
  // lower_bound gives the first code not less than isoCode, which need not be equal: "dd" lands on
  // "de", and "zz" on end(), which must be ruled out before it is dereferenced. The match is
  // exact, so "DE" and "de-AT" both give "Unknown".
  return it != kLanguageNames.end() && it->first == isoCode ? std::string(it->second) : "Unknown";
}

}  // namespace engine

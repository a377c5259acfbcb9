#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Displayed words by term, from the tables in assets/localization (one JSON file per language:
// {"language": "German", "code": "de", "terms": {"Level": "Level", ...}}). English is complete and
// is the fallback. The current language starts as the device's language when a table has it,
// else English. Tables are read on first use; the state is process-wide.
class Localization {
 public:
  // The current language's text; else the English text; else the term itself. Each missing term
  // is warned about once.
  static std::string Translate(const std::string& term);
  // The current language's text only, for callers that show something else when it is missing.
  static std::optional<std::string> TryTranslate(const std::string& term);
  // Whether the English table has the term.
  static bool HasTerm(const std::string& term);

  // Language names, English first, then by name.
  static std::vector<std::string> Languages();
  // By name ("German") or code ("de"), case-insensitive.
  static bool HasLanguage(const std::string& language);
  static std::string currentLanguage();
  static std::string currentLanguageCode();
  // False, logged, for a language without a table; listeners hear of every real change.
  static bool SetLanguage(const std::string& language);
  // The device's language when a table has it, else English.
  static void UseDeviceLanguage();

  using Listener = std::function<void()>;
  static int AddLanguageChangedListener(Listener listener);
  static void RemoveLanguageChangedListener(int id);

  // Reads the tables again (tests, a changed data folder) and picks the device language.
  static void Reload();
};

}  // namespace engine

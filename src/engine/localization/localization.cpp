/*
 * Loads one table of texts per language and answers term lookups from the current language,
 * falling back to English. All functions share one process-wide State, which Loaded fills on first
 * use and Reload fills again. Language changes go through Switch, which stores the new code before
 * it calls the listeners, so they already read the new texts. Tables are keyed by lower-case code,
 * and FindTable also accepts a language name.
 */
#include "engine/localization/localization.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/callback_list.h"
#include "engine/platform/device.h"
#include "engine/platform/log.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/read_file.h"

namespace engine {
namespace {

constexpr const char* kEnglish = "en";

struct Table {
  std::string name;
  std::string code;
  std::map<std::string, std::string> terms;
};

struct State {
  bool loaded = false;
  std::map<std::string, Table> tables;  // by code
  std::string current = kEnglish;
  std::set<std::string> warned;
  CallbackList<> changed;
  std::map<int, CallbackList<>::Id> listenerIds;
  int nextListener = 1;
};

// Built on the first call, so it can be used at any point of startup. Listener functions use this
// directly and do not cause the tables to be read.
State& Get() {
  static State state;
  return state;
}

std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can hold in non-ASCII text.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

// Read straight from the file, not through the resource cache, so Reload sees edits.
std::optional<Table> ReadTable(const std::filesystem::path& file) {
  const std::string source = "assets/localization/" + file.filename().string();
  std::string error;
  const std::optional<std::string> content = ReadFile(file, &error);
  if (!content) {
    Log::Error(source + ": cannot read: " + error);
    return std::nullopt;
  }
  // JSON keeps the last of two equal keys without a word, so a term written twice would show
  // whichever text came later; say so, naming the term.
  std::map<int, std::set<std::string>> keysAtDepth;
  const auto noteDuplicates = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
    // An object's keys are reported one level deeper than its start: the root starts at depth 0
    // and its keys come at depth 1, the terms at depth 2. Clearing that level on each start keeps
    // sibling objects from sharing keys.
    if (event == nlohmann::json::parse_event_t::object_start) keysAtDepth[depth + 1].clear();
    if (event == nlohmann::json::parse_event_t::key && !keysAtDepth[depth].insert(parsed.get<std::string>()).second)
      Log::Warn(source + ": \"" + parsed.get<std::string>() + "\" is given twice; the later text is used");
    return true;
  };
  // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
  const nlohmann::json doc = nlohmann::json::parse(*content, noteDuplicates, false);
  if (doc.is_discarded()) {
    Log::Error(source + ": not valid JSON");
    return std::nullopt;
  }
  // The order of the tests matters: indexing a const JSON object with an absent key is undefined,
  // so contains has to come first.
  if (!doc.is_object() || !doc.contains("terms") || !doc["terms"].is_object()) {
    Log::Error(source + ": /terms: expected an object of term texts");
    return std::nullopt;
  }
  const std::string stem = file.stem().string();
  Table table;
  // Without a "code" entry the file name serves, so De.json becomes "de". It is lowered because
  // FindTable lowers what it searches for.
  table.code = Lower(doc.value("code", stem));
  table.name = doc.value("language", table.code);
  for (const auto& [term, text] : doc["terms"].items()) {
    if (!text.is_string()) {
      Log::Error(source + ": /terms/" + term + ": expected a string");
      // One bad entry is left out and the rest of the table is kept.
      continue;
    }
    table.terms[term] = text.get<std::string>();
  }
  return table;
}

void LoadTables(State& s) {
  s.tables.clear();
  s.warned.clear();
  const std::filesystem::path dir = DataFolders::ReadOnly() / "localization";
  std::error_code ec;
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
    if (entry.path().extension() == ".json") files.push_back(entry.path());
  if (ec) Log::Error("localization: cannot list " + dir.string() + ": " + ec.message());
  // Directory order is unspecified; sorting makes the outcome stable when two files give the same
  // code, with the later file name replacing the earlier.
  std::sort(files.begin(), files.end());
  for (const auto& file : files)
    if (std::optional<Table> t = ReadTable(file)) s.tables[t->code] = std::move(*t);
  if (!s.tables.count(kEnglish)) Log::Error("localization: no English table in " + dir.string());
}

// Codes are tried before names, so "DE" is found directly and "german" by the scan. The pointer
// leads into s.tables and is good only until the tables are loaded again.
const Table* FindTable(const State& s, const std::string& language) {
  const std::string key = Lower(language);
  if (auto it = s.tables.find(key); it != s.tables.end()) return &it->second;
  for (const auto& [code, table] : s.tables)
    if (Lower(table.name) == key) return &table;
  return nullptr;
}

// Null covers both a missing table and a missing term. An empty text is still found and does not
// cause a fallback.
const std::string* Lookup(const State& s, const std::string& code, const std::string& term) {
  auto t = s.tables.find(code);
  if (t == s.tables.end()) return nullptr;
  auto it = t->second.terms.find(term);
  return it == t->second.terms.end() ? nullptr : &it->second;
}

// Sets the code without telling listeners; callers that must notify put the old code back and go
// through Switch.
void PickDeviceLanguage(State& s) {
  const Table* device = FindTable(s, Device::languageCode());
  if (!device) device = FindTable(s, Device::language());
  s.current = device ? device->code : kEnglish;
}

State& Loaded() {
  State& s = Get();
  if (!s.loaded) {
    // Set even if no table can be read, so a failed load is not repeated at each lookup; only
    // Reload clears it.
    s.loaded = true;
    LoadTables(s);
    PickDeviceLanguage(s);
  }
  return s;
}

void Switch(State& s, const std::string& code) {
  if (code == s.current) return;
  s.current = code;
  s.changed.Invoke();
}

}  // namespace

std::string Localization::Translate(const std::string& term) {
  State& s = Loaded();
  if (const std::string* text = Lookup(s, s.current, term)) return *text;
  const std::string* english = Lookup(s, kEnglish, term);
  // Warnings are remembered by term alone, so a term reported for one language is not reported
  // again for another until the tables are reloaded.
  if (s.warned.insert(term).second)
    Log::Warn("localization: no " + (english ? currentLanguage() + " text" : std::string("text")) + " for the term \"" +
              term + "\"");
  return english ? *english : term;
}

std::optional<std::string> Localization::TryTranslate(const std::string& term) {
  State& s = Loaded();
  if (const std::string* text = Lookup(s, s.current, term)) return *text;
  return std::nullopt;
}

bool Localization::HasTerm(const std::string& term) { return Lookup(Loaded(), kEnglish, term) != nullptr; }

std::vector<std::string> Localization::Languages() {
  const State& s = Loaded();
  std::vector<std::string> names;
  for (const auto& [code, table] : s.tables)
    if (code != kEnglish) names.push_back(table.name);
  // The map is ordered by code, not name, hence the sort: de, es, fr become French, German,
  // Spanish, and English then goes in front.
  std::sort(names.begin(), names.end());
  if (auto en = s.tables.find(kEnglish); en != s.tables.end()) names.insert(names.begin(), en->second.name);
  return names;
}

bool Localization::HasLanguage(const std::string& language) { return FindTable(Loaded(), language) != nullptr; }

std::string Localization::currentLanguage() {
  const State& s = Loaded();
  const Table* t = FindTable(s, s.current);
  return t ? t->name : "English";
}

std::string Localization::currentLanguageCode() { return Loaded().current; }

bool Localization::SetLanguage(const std::string& language) {
  State& s = Loaded();
  const Table* t = FindTable(s, language);
  if (!t) {
    Log::Warn("localization: no table for the language \"" + language + "\"; keeping " + currentLanguage());
    return false;
  }
  // Choosing the language already in use succeeds without calling listeners.
  Switch(s, t->code);
  return true;
}

void Localization::UseDeviceLanguage() {
  State& s = Loaded();
  const std::string before = s.current;
  PickDeviceLanguage(s);
  const std::string after = s.current;
  // The old code is restored so that Switch can compare the two and notify only on a difference.
  s.current = before;
  Switch(s, after);
}

int Localization::AddLanguageChangedListener(Listener listener) {
  State& s = Get();
  // These ids start at 1, which leaves 0 free for callers to mean no listener; removing an unknown
  // id does nothing.
  const int id = s.nextListener++;
  s.listenerIds[id] = s.changed.Add(std::move(listener));
  return id;
}

void Localization::RemoveLanguageChangedListener(int id) {
  State& s = Get();
  if (auto it = s.listenerIds.find(id); it != s.listenerIds.end()) {
    s.changed.Remove(it->second);
    s.listenerIds.erase(it);
  }
}

void Localization::Reload() {
  State& s = Get();
  s.loaded = false;
  const std::string before = s.current;
  // Reads the tables and replaces the current choice with the device's language. Listeners are
  // called below only if the code differs from the one before.
  Loaded();
  const std::string after = s.current;
  s.current = before;
  Switch(s, after);
}

}  // namespace engine

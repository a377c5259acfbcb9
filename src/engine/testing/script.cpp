/*
 * Turns script text into a Script, stopping at the first bad line. LoadScript reads the file and
 * hands the text to ParseScript, which cuts it into trimmed lines and gives each one that is
 * neither blank nor a comment to a fresh LineParser. The parser picks a handler by the first word,
 * and the handler fills the step. Handlers return nullopt for success or a bare message, to which
 * ParseScript adds the file and line number.
 */
#include "engine/testing/script.h"

#include <charconv>
#include <cmath>
#include <optional>

#include "engine/storage/read_file.h"

namespace engine {
namespace {

// The carriage return is included so that lines ending in CRLF parse the same as those ending in
// LF.
constexpr std::string_view kSpaces = " \t\r";

// Returns a view into s, empty when s is all blanks. For "  tap A " the first kept index is 2 and
// the last is 6, so the length is 6 - 2 + 1 = 5.
std::string_view Trim(std::string_view s) {
  const size_t first = s.find_first_not_of(kSpaces);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpaces) - first + 1);
}

std::vector<std::string_view> Words(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while ((i = s.find_first_not_of(kSpaces, i)) != std::string_view::npos) {
    // The last word has no blank after it, so the search gives npos, which min turns into the end
    // of the text.
    const size_t end = std::min(s.find_first_of(kSpaces, i), s.size());
    words.push_back(s.substr(i, end - i));
    i = end;
  }
  return words;
}

std::string Quoted(std::string_view s) {
  std::string q(1, '"');
  q.append(s).push_back('"');
  return q;
}

// Parses one step; an error message (without file and line) when it is bad.
class LineParser {
 public:
  // The line must be trimmed and not empty, or words_[0] would not exist; ParseScript sees to
  // both. The words and rest_ are views, so the line's text must outlive the parser. Unlike the
  // words, rest_ keeps inner blanks, so an object name may contain spaces.
  explicit LineParser(std::string_view line) : words_(Words(line)) {
    rest_ = Trim(line.substr(words_[0].size()));  // the line is trimmed: the keyword starts it
  }

  std::optional<std::string> Parse(ScriptStep& step) {
    const std::string_view k = words_[0];
    if (k == "wait") return Wait(step);
    if (k == "tap") return Rest(step, ScriptStep::Kind::Tap, "tap needs an object name");
    if (k == "drag") return Drag(step);
    if (k == "key") return Key(step);
    if (k == "text") return Rest(step, ScriptStep::Kind::Text, "text needs a string to type");
    if (k == "screenshot") return Rest(step, ScriptStep::Kind::Screenshot, "screenshot needs a file name");
    if (k == "quit") {
      step.kind = ScriptStep::Kind::Quit;
      if (words_.size() > 1) return "quit takes no arguments";
      return std::nullopt;
    }
    return "unknown step " + Quoted(k) + " (expected wait, tap, drag, key, text, screenshot or quit)";
  }

 private:
  std::optional<std::string> Wait(ScriptStep& step) {
    step.kind = ScriptStep::Kind::Wait;
    if (words_.size() != 2) return "wait needs one number: wait SECONDS";
    return Seconds(words_[1], step.seconds);
  }

  std::optional<std::string> Drag(ScriptStep& step) {
    step.kind = ScriptStep::Kind::Drag;
    // The count includes the keyword itself: one keyword and five numbers make six words.
    if (words_.size() != 6) return "drag needs five numbers: drag X1 Y1 X2 Y2 SECONDS";
    float* coordinates[] = {&step.from.x, &step.from.y, &step.to.x, &step.to.y};
    for (int i = 0; i < 4; ++i) {
      double v = 0;
      if (!Number(words_[i + 1], v)) return Quoted(words_[i + 1]) + " is not a number";
      *coordinates[i] = static_cast<float>(v);
    }
    return Seconds(words_[5], step.seconds);
  }

  std::optional<std::string> Key(ScriptStep& step) {
    step.kind = ScriptStep::Kind::Key;
    if (words_.size() != 2) return "key needs one key name, such as key Space";
    const std::optional<KeyCode> key = KeyCodeFromName(words_[1]);
    // A name that maps to None is refused as well, since None is the value of a step with no key.
    if (!key || *key == KeyCode::None) return "unknown key " + Quoted(words_[1]);
    step.key = *key;
    return std::nullopt;
  }

  std::optional<std::string> Rest(ScriptStep& step, ScriptStep::Kind kind, const char* missing) {
    step.kind = kind;
    if (rest_.empty()) return std::string(missing);
    step.argument = std::string(rest_);
    return std::nullopt;
  }

  static std::optional<std::string> Seconds(std::string_view word, double& out) {
    if (!Number(word, out)) return Quoted(word) + " is not a number of seconds";
    if (out < 0) return "seconds must not be negative, got " + std::string(word);
    return std::nullopt;
  }

  // The whole word must be used up, so "1.5s" fails because parsing stops at the s. from_chars
  // also accepts "inf" and "nan", which the isfinite test turns away.
  static bool Number(std::string_view word, double& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
  }

  std::vector<std::string_view> words_;
  std::string_view rest_;
};

}  // namespace

bool ParseScript(std::string_view text, const std::string& file, Script& out, std::string& error) {
  // Cleared first, so nothing from an earlier parse remains. After a failure it holds the steps
  // before the bad line.
  out = Script{file, {}};
  int lineNumber = 0;
  size_t start = 0;
  // With <= a last line without a newline is read too. For "quit" the end is 4 and start becomes
  // 5, past the size, which ends the loop. Empty text gives one blank line and so a script with no
  // steps.
  while (start <= text.size()) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = Trim(text.substr(start, end - start));
    start = end + 1;
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    ScriptStep step;
    step.line = lineNumber;
    if (std::optional<std::string> wrong = LineParser(line).Parse(step)) {
      error = file + ":" + std::to_string(lineNumber) + ": " + *wrong;
      return false;
    }
    out.steps.push_back(std::move(step));
  }
  return true;
}

bool LoadScript(const std::filesystem::path& file, Script& out, std::string& error) {
  std::string why;
  const std::optional<std::string> text = ReadFile(file, &why);
  if (!text) {
    // A failed read that leaves no reason is reported as a missing file.
    error = "cannot read script " + file.string() + ": " + (why.empty() ? "no such file" : why);
    return false;
  }
  return ParseScript(*text, file.string(), out, error);
}

}  // namespace engine

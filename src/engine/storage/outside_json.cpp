/*
 * Parses JSON under limits on size, nesting and comments. The text is checked for length, then
 * walked by DepthGuard, and only when that accepts it is the document built. Reading from a file
 * adds a size check up front and then takes the same path. Failures give nullopt with a reason for
 * the caller.
 */
#include "engine/storage/outside_json.h"

#include <system_error>

#include "engine/storage/read_file.h"

namespace engine {
namespace {

// Walks the document without building it and stops at the first level too deep; the parser
// itself keeps its own stack, so this walk is safe at any depth.
class DepthGuard : public nlohmann::json_sax<nlohmann::json> {
 public:
  explicit DepthGuard(int maxDepth) : maxDepth_(maxDepth) {}

  // Scalars and keys leave the depth alone; returning true tells the parser to go on.
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(number_integer_t) override { return true; }
  bool number_unsigned(number_unsigned_t) override { return true; }
  bool number_float(number_float_t, const string_t&) override { return true; }
  bool string(string_t&) override { return true; }
  bool binary(binary_t&) override { return true; }
  bool start_object(std::size_t) override { return Enter(); }
  bool key(string_t&) override { return true; }
  bool end_object() override { return Leave(); }
  bool start_array(std::size_t) override { return Enter(); }
  bool end_array() override { return Leave(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
    // Keeps the parser's message for the caller; returning false ends the walk.
    syntaxError_ = Message(e.what());
    return false;
  }

  bool tooDeep() const { return tooDeep_; }
  const std::string& syntaxError() const { return syntaxError_; }

 private:
  bool Enter() {
    // Objects and arrays share one count. With a limit of 2, [[1]] passes and [[[1]]] stops at the
    // third bracket.
    if (++depth_ <= maxDepth_) return true;
    tooDeep_ = true;
    return false;
  }
  bool Leave() {
    --depth_;
    return true;
  }
  // "[json.exception.parse_error.101] parse error at line 1, column 2: ..." without the tag.
  static std::string Message(const std::string& what) {
    const size_t tag = what.find("] ");
    return tag == std::string::npos ? what : what.substr(tag + 2);
  }

  int maxDepth_;
  int depth_ = 0;
  bool tooDeep_ = false;
  std::string syntaxError_;
};

std::string TooLarge(size_t bytes, const JsonLimits& limits) {
  return std::to_string(bytes) + " bytes, more than the " + std::to_string(limits.maxBytes) + " allowed";
}

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

}  // namespace

// On success *error is left untouched; ReadOutsideJsonFile() clears it beforehand.
template <class Json>
std::optional<Json> ParseOutsideJson(std::string_view text, std::string* error, const JsonLimits& limits) {
  if (text.size() > limits.maxBytes) {
    SetError(error, TooLarge(text.size(), limits));
    return std::nullopt;
  }
  DepthGuard guard(limits.maxDepth);
  // A false from a handler makes sax_parse() return false, so tooDeep() is what tells excess depth
  // from bad syntax. The argument true makes text after the document an error.
  if (!nlohmann::json::sax_parse(text, &guard, nlohmann::json::input_format_t::json, true, limits.allowComments)) {
    SetError(error, guard.tooDeep() ? "nested deeper than " + std::to_string(limits.maxDepth) + " levels"
                                    : guard.syntaxError());
    return std::nullopt;
  }
  // The comment setting must match the walk above; otherwise text accepted there could fail here
  // and, with exceptions off, come back as a discarded value.
  return Json::parse(text, nullptr, false, limits.allowComments);
}

template <class Json>
std::optional<Json> ReadOutsideJsonFile(const std::filesystem::path& file, std::string* error, const JsonLimits& limits) {
  SetError(error, "");
  std::error_code ec;
  const auto bytes = std::filesystem::file_size(file, ec);
  // Refuses a large file before reading it into memory. If the size cannot be had, reading goes
  // ahead, and ParseOutsideJson() checks the length actually read, which also covers a file that
  // grew meanwhile.
  if (!ec && bytes > limits.maxBytes) {
    SetError(error, TooLarge(size_t(bytes), limits));
    return std::nullopt;
  }
  std::string readError;
  const std::optional<std::string> text = ReadFile(file, &readError);
  if (!text) {
    SetError(error, readError);
    return std::nullopt;
  }
  return ParseOutsideJson<Json>(*text, error, limits);
}

// The template bodies are in this source file, so other files can link only to the types
// instantiated here; another Json type needs its own line.
template std::optional<nlohmann::json> ParseOutsideJson(std::string_view, std::string*, const JsonLimits&);
template std::optional<nlohmann::ordered_json> ParseOutsideJson(std::string_view, std::string*, const JsonLimits&);
template std::optional<nlohmann::json> ReadOutsideJsonFile(const std::filesystem::path&, std::string*,
                                                           const JsonLimits&);

}  // namespace engine

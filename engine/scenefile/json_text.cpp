#include "engine/scenefile/json_text.h"

#include <algorithm>
#include <sstream>
#include <unordered_set>
#include <utility>
#include <vector>

namespace engine {

namespace {

// The reason in a parser message, without its id and position.
std::string ParseReason(const std::string& what) {
  size_t at = what.find("parse error");
  at = at == std::string::npos ? std::string::npos : what.find(": ", at);
  if (at != std::string::npos) return what.substr(at + 2);
  // Other parser exceptions read "[json.exception.<kind>.<id>] <reason>".
  at = what.find("] ");
  return at == std::string::npos ? what : what.substr(at + 2);
}

// Builds the document as the parser reads it, stopping at the first thing the files may not hold.
// The parser itself keeps no call stack per level, so deep nesting is stopped here before anything
// recursive sees it.
class DocumentBuilder {
 public:
  using string_t = Json::string_t;
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using binary_t = Json::binary_t;

  DocumentBuilder(const std::string& text, std::istream& in) : text_(text), in_(in) {}

  Json document;
  std::string problem;   // empty while all is well
  size_t problemAt = 0;  // the byte it is at
  bool invalid = false;  // the parser's own refusal, rather than one of ours

  bool null() { return Put(nullptr); }
  bool boolean(bool value) { return Put(value); }
  bool number_integer(number_integer_t value) { return Put(value); }
  bool number_unsigned(number_unsigned_t value) { return Put(value); }
  bool number_float(number_float_t value, const string_t&) { return Put(value); }
  bool string(string_t& value) { return Put(std::move(value)); }
  bool binary(binary_t& value) { return Put(Json::binary(std::move(value))); }

  bool start_object(size_t) {
    if (!Open(Json::object())) return false;
    keys_.emplace_back();
    return true;
  }
  bool key(string_t& name) {
    if (!keys_.back().insert(name).second)
      return Fail(KeyStart(), "key \"" + name + "\" is given twice in one object");
    // Appended to the map's list of entries directly: its own insert searches every key first,
    // which makes a large object take quadratic time.
    auto& entries = open_.back()->get_ref<Json::object_t&>();
    entries.emplace_back(std::move(name), nullptr);
    slot_ = &entries.back().second;
    return true;
  }
  bool end_object() {
    keys_.pop_back();
    open_.pop_back();
    return true;
  }
  bool start_array(size_t) { return Open(Json::array()); }
  bool end_array() {
    open_.pop_back();
    return true;
  }

  bool parse_error(size_t position, const std::string& lastToken,
                   const nlohmann::detail::exception& ex) {
    invalid = true;
    // A number too large for a double (406) comes with the number as its token; point at its start.
    if (ex.id == 406)
      return Fail(position - std::min(position, lastToken.size()),
                  "the number " + lastToken + " is out of range");
    return Fail(position > 0 ? position - 1 : 0, ParseReason(ex.what()));
  }

 private:
  // Where the parser is in the text: just past the token it has handed over.
  size_t Read() const {
    const auto at = in_.rdbuf()->pubseekoff(0, std::ios::cur, std::ios::in);
    return at < 0 ? 0 : static_cast<size_t>(at);
  }

  // The opening quote of the key just read (the parser stands past its closing quote).
  size_t KeyStart() const {
    size_t quote = std::min(Read(), text_.size());
    if (quote > 0) --quote;
    for (size_t i = quote; i-- > 0;) {
      if (text_[i] != '"') continue;
      size_t slashes = 0;
      while (slashes < i && text_[i - 1 - slashes] == '\\')
        ++slashes;
      if (slashes % 2 == 0) return i;
    }
    return quote;
  }

  bool Fail(size_t at, std::string what) {
    problem = std::move(what);
    problemAt = at;
    return false;
  }

  template <class V>
  Json* Place(V&& value) {
    if (open_.empty()) {
      document = Json(std::forward<V>(value));
      return &document;
    }
    Json& parent = *open_.back();
    if (parent.is_array()) {
      auto& items = parent.get_ref<Json::array_t&>();
      items.emplace_back(std::forward<V>(value));
      return &items.back();
    }
    *slot_ = Json(std::forward<V>(value));
    return slot_;
  }
  template <class V>
  bool Put(V&& value) {
    Place(std::forward<V>(value));
    return true;
  }
  bool Open(Json empty) {
    if (open_.size() >= kMaxJsonDepth)
      return Fail(Read() > 0 ? Read() - 1 : 0, "lists and objects nest more than " +
                                                   std::to_string(kMaxJsonDepth) + " levels deep");
    open_.push_back(Place(std::move(empty)));
    return true;
  }

  const std::string& text_;
  std::istream& in_;
  std::vector<Json*> open_;  // the lists and objects being read, outermost first
  std::vector<std::unordered_set<std::string>> keys_;  // of each object being read
  Json* slot_ = nullptr;                               // the value of the key just read
};

// Line and column of a byte, both counted from 1.
std::pair<size_t, size_t> LineAndColumn(const std::string& text, size_t at) {
  at = std::min(at, text.size());
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < at; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return {line, at - lineStart + 1};
}

}  // namespace

Json ParseJsonText(std::string_view file, const std::string& text) {
  std::istringstream in(text);
  DocumentBuilder builder(text, in);
  const bool ok = Json::sax_parse(in, &builder, Json::input_format_t::json,
                                  /*strict=*/true, /*ignore_comments=*/true);
  if (ok && builder.problem.empty()) return std::move(builder.document);
  if (builder.problem.empty()) {
    builder.problem = "cannot be read as JSON";
    builder.invalid = true;
  }
  const auto [line, column] = LineAndColumn(text, builder.problemAt);
  throw SceneFileError(std::string(file) + ": " + (builder.invalid ? "invalid JSON at " : "at ") +
                       "line " + std::to_string(line) + ", column " + std::to_string(column) +
                       ": " + builder.problem);
}

}  // namespace engine

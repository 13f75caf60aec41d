#include "engine/scenefile/json_text.h"

#include <algorithm>
#include <charconv>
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

  // With `spans`, also notes where each value sits in the text.
  DocumentBuilder(const std::string& text, std::istream& in, std::vector<JsonSpan>* spans)
      : text_(text), in_(in), spans_(spans) {}

  Json document;
  std::string problem;   // empty while all is well
  size_t problemAt = 0;  // the byte it is at
  bool invalid = false;  // the parser's own refusal, rather than one of ours

  bool null() { return Put(nullptr, Token::Word); }
  bool boolean(bool value) { return Put(value, Token::Word); }
  bool number_integer(number_integer_t value) { return Put(value, Token::Number); }
  bool number_unsigned(number_unsigned_t value) { return Put(value, Token::Number); }
  bool number_float(number_float_t value, const string_t&) { return Put(value, Token::Number); }
  bool string(string_t& value) { return Put(std::move(value), Token::String); }
  bool binary(binary_t& value) { return Put(Json::binary(std::move(value)), Token::Word); }

  bool start_object(size_t) {
    if (!Open(Json::object())) return false;
    keys_.emplace_back();
    return true;
  }
  bool key(string_t& name) {
    if (!keys_.back().insert(name).second)
      return Fail(KeyStart(), "key \"" + name + "\" is given twice in one object");
    if (spans_) {
      key_ = name;
      keyBegin_ = KeyStart();
    }
    // Appended to the map's list of entries directly: its own insert searches every key first,
    // which makes a large object take quadratic time.
    auto& entries = open_.back()->get_ref<Json::object_t&>();
    entries.emplace_back(std::move(name), nullptr);
    slot_ = &entries.back().second;
    return true;
  }
  bool end_object() {
    keys_.pop_back();
    return Close();
  }
  bool start_array(size_t) { return Open(Json::array()); }
  bool end_array() { return Close(); }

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

  enum class Token { String, Number, Word };

  // The opening quote of the key or string just read (the parser stands past its closing quote).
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
  bool Put(V&& value, Token token) {
    Place(std::forward<V>(value));
    if (spans_) SpanToken(token);
    return true;
  }
  bool Open(Json empty) {
    if (open_.size() >= kMaxJsonDepth)
      return Fail(Read() > 0 ? Read() - 1 : 0, "lists and objects nest more than " +
                                                   std::to_string(kMaxJsonDepth) + " levels deep");
    const bool isObject = empty.is_object();
    open_.push_back(Place(std::move(empty)));
    if (spans_) {
      const size_t at = std::min(Read(), text_.size());
      const size_t span = NewSpan(at > 0 ? at - 1 : 0, at);
      (*spans_)[span].isObject = isObject;
      (*spans_)[span].isList = !isObject;
      spanOpen_.push_back(span);
    }
    return true;
  }
  bool Close() {
    open_.pop_back();
    if (spans_) {
      (*spans_)[spanOpen_.back()].end = std::min(Read(), text_.size());
      spanOpen_.pop_back();
    }
    return true;
  }

  size_t NewSpan(size_t begin, size_t end) {
    JsonSpan span;
    span.begin = begin;
    span.end = end;
    const bool member = !spanOpen_.empty() && (*spans_)[spanOpen_.back()].isObject;
    if (member) {
      span.key = key_;
      span.keyBegin = keyBegin_;
    }
    spans_->push_back(std::move(span));
    const size_t index = spans_->size() - 1;
    if (!spanOpen_.empty()) (*spans_)[spanOpen_.back()].children.push_back(index);
    return index;
  }

  // The bytes of the token just read. The parser stands past a string's closing quote and past a
  // word, but one character past a number (it reads that far to see the number end).
  void SpanToken(Token token) {
    size_t end = std::min(Read(), text_.size());
    if (token == Token::String) {
      NewSpan(KeyStart(), end);
      return;
    }
    auto part = [token](char c) {
      if (token == Token::Word) return c >= 'a' && c <= 'z';
      return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
    };
    if (end > 0 && !part(text_[end - 1])) --end;
    size_t begin = end;
    while (begin > 0 && part(text_[begin - 1]))
      --begin;
    NewSpan(begin, end);
  }

  const std::string& text_;
  std::istream& in_;
  std::vector<Json*> open_;  // the lists and objects being read, outermost first
  std::vector<std::unordered_set<std::string>> keys_;  // of each object being read
  Json* slot_ = nullptr;                               // the value of the key just read
  std::vector<JsonSpan>* spans_;
  std::vector<size_t> spanOpen_;  // spans of the lists and objects being read
  std::string key_;               // the key just read, and where it starts
  size_t keyBegin_ = 0;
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

Json Parse(std::string_view file, const std::string& text, std::vector<JsonSpan>* spans) {
  std::istringstream in(text);
  DocumentBuilder builder(text, in, spans);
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

}  // namespace

Json ParseJsonText(std::string_view file, const std::string& text) {
  return Parse(file, text, nullptr);
}

JsonSource ParseJsonSource(std::string_view file, const std::string& text) {
  JsonSource source;
  source.document = Parse(file, text, &source.spans);
  return source;
}

const JsonSpan* JsonSource::Find(const JsonLocation& location) const {
  if (spans.empty()) return nullptr;
  const JsonSpan* at = &spans[0];
  for (const std::string& step : location) {
    const JsonSpan* next = nullptr;
    if (at->isObject) {
      for (size_t child : at->children)
        if (spans[child].key == step) next = &spans[child];
    } else if (at->isList) {
      size_t index = 0;
      const auto [end, ec] = std::from_chars(step.data(), step.data() + step.size(), index);
      if (ec == std::errc() && end == step.data() + step.size() && index < at->children.size())
        next = &spans[at->children[index]];
    }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

}  // namespace engine

/*
 * Turns a script line into words and words into numbers, flags and vectors, and writes text back
 * in the same notation. Tokenize undoes the escapes that Quote writes, so what JoinTokens prints
 * would split into the same words again. The parsers return nothing on bad text and leave the
 * message to their caller, while Tokenize throws ScriptError itself. Suggest ranks names by
 * Distance, and DidYouMean wraps its answer for the end of an error message.
 */
#include "app/console/script_text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace console {

std::vector<Token> Tokenize(std::string_view line) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
      ++i;
    if (i >= line.size()) break;
    // Tested only where a word starts, so Class#1 stays one word.
    if (line[i] == '#') break;
    Token token;
    if (line[i] == '"') {
      // Set even when nothing stands between the quotes, so "" still yields a token, with empty
      // text.
      token.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\' && i < line.size()) {
          char e = line[i++];
          // An escaped n or t becomes a line break or a tab; any other escaped character stands
          // for itself, which covers \" and \\.
          token.text += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
          token.text += c;
        }
      }
      if (!closed) throw ScriptError("a quoted text is not closed (a \" is missing)");
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
        if (line[i] == '"') throw ScriptError("a quote inside a word; put spaces around \"texts\"");
        token.text += line[i++];
      }
    }
    tokens.push_back(std::move(token));
  }
  return tokens;
}

std::string JoinTokens(const std::vector<Token>& tokens, size_t from) {
  std::string out;
  for (size_t i = from; i < tokens.size(); ++i) {
    if (i > from) out += ' ';
    out += tokens[i].quoted ? Quote(tokens[i].text) : tokens[i].text;
  }
  return out;
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

// %g keeps six significant digits, so 1234567 prints as 1.23457e+06.
std::string FormatFloat(double value) {
  if (value == 0) return "0";  // no "-0"
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", value);
  return buf;
}

namespace {
// The whole text as a number (an optional leading '+'), or nothing.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
  T value = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars rejects a leading plus, so it is stepped over here.
  if (begin != end && *begin == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // ptr must reach the end, so 12abc fails, as does 3.5 read as an int; an overflow shows up in
  // ec.
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}
}  // namespace

std::optional<int> ParseInt(std::string_view text) {
  return ParseNumber<int>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
  const auto value = ParseNumber<float>(text);
  if (!value || !std::isfinite(*value)) return std::nullopt;
  return value;
}

std::optional<bool> ParseBool(std::string_view text) {
  if (text == "true" || text == "True") return true;
  if (text == "false" || text == "False") return false;
  return std::nullopt;
}

std::optional<std::vector<float>> ParseNumbers(std::string_view text, size_t count) {
  std::vector<float> numbers;
  size_t start = 0;
  while (true) {
    // Each round takes the text up to the next comma; "1,2," ends in an empty piece, which
    // ParseFloat refuses.
    size_t comma = text.find(',', start);
    auto n =
        ParseFloat(text.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (!n) return std::nullopt;
    numbers.push_back(*n);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (numbers.size() != count) return std::nullopt;
  return numbers;
}

std::optional<engine::Vector3> ParseVector3(std::string_view text) {
  auto n = ParseNumbers(text, 3);
  if (!n) return std::nullopt;
  return engine::Vector3{(*n)[0], (*n)[1], (*n)[2]};
}

namespace {
// Edit distance, ignoring case, kept in a single row: row[j] is the cost of turning the letters of
// a read so far into the first j of b. diagonal holds the previous round's row[j - 1], which has
// already been overwritten.
size_t Distance(std::string_view a, std::string_view b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j)
    row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}
}  // namespace

std::string Suggest(std::string_view word, const std::vector<std::string>& candidates) {
  std::string best;
  // One more than the largest distance accepted, since the test below is strict: a 4-letter word
  // allows 2 edits, a 12-letter word 4. On a tie the earlier candidate stays.
  size_t bestDistance = std::max<size_t>(2, word.size() / 3) + 1;
  for (const std::string& c : candidates) {
    const size_t d = Distance(word, c);
    if (d < bestDistance) {
      bestDistance = d;
      best = c;
    }
  }
  return best;
}

std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates) {
  std::string best = Suggest(word, candidates);
  return best.empty() ? "" : " (did you mean " + best + "?)";
}

std::string JoinNames(const std::vector<std::string>& names, size_t max) {
  if (names.empty()) return "none";
  std::string out;
  for (size_t i = 0; i < names.size() && i < max; ++i) {
    if (i) out += ", ";
    out += names[i];
  }
  // Names a, b and c with max 2 give "a, b, ... (1 more)".
  if (names.size() > max) out += ", ... (" + std::to_string(names.size() - max) + " more)";
  return out;
}

}  // namespace console

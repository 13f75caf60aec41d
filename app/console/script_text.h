#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/vector.h"

namespace console {

// A mistake in a script line: unknown command, target, field or operation, or a bad argument.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One word of a script line. Quoted words lose their quotes and escapes.
struct Token {
  std::string text;
  bool quoted = false;
};

// Splits a line into words at white space; "double quotes" keep spaces, with \" and \\ inside.
// A word starting with # begins a comment that runs to the end of the line.
std::vector<Token> Tokenize(std::string_view line);

// The text of `tokens` from index `from` on, as written (quoted words quoted again).
std::string JoinTokens(const std::vector<Token>& tokens, size_t from);

std::string Quote(std::string_view text);
// Floats as the console prints them everywhere (%g), so output does not depend on the machine.
std::string FormatFloat(double value);

std::optional<int> ParseInt(std::string_view text);
// A finite number: "nan", "inf" and numbers too large for a float are no numbers to a script.
std::optional<float> ParseFloat(std::string_view text);
std::optional<bool> ParseBool(std::string_view text);
// "x,y" / "x,y,z" / "x,y,z,w": exactly `count` numbers.
std::optional<std::vector<float>> ParseNumbers(std::string_view text, size_t count);
std::optional<engine::Vector3> ParseVector3(std::string_view text);

// The candidate closest to `word` when it is a likely typo of it, else empty.
std::string Suggest(std::string_view word, const std::vector<std::string>& candidates);
// " (did you mean X?)" or "".
std::string DidYouMean(std::string_view word, const std::vector<std::string>& candidates);
std::string JoinNames(const std::vector<std::string>& names, size_t max = 12);

}  // namespace console

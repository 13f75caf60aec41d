// Expectations: a value, the new log lines, the new analytics events, the settings store.

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/console/session.h"
#include "engine/settings/settings_store.h"

namespace console {

namespace {

// The tolerance is relative with a floor of 1, so it never drops below 1e-5 for small numbers.
// Against 1000 it is 0.01, so 1000.005 counts as equal, while 0.001 and 0.002 still differ. A NaN
// is near nothing, itself included, because the comparison with it is false.
bool Near(double a, double b) {
  return std::fabs(a - b) <= 1e-5 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

// The caller decides equality and passes it in, so the same tolerance rules the ordering. With
// 1.000001 found and 1 expected, equal is true: ">" fails and ">=" holds. T needs no operator but
// "<", since "b < a" serves for greater. Compare settles contains and lacks before it gets here.
template <class T>
bool Order(const T& a, const T& b, const std::string& op, bool equal) {
  if (op == "==") return equal;
  if (op == "!=") return !equal;
  if (op == "<") return !equal && a < b;
  if (op == "<=") return equal || a < b;
  if (op == ">") return !equal && b < a;
  if (op == ">=") return equal || b < a;
  throw ScriptError("a number or text takes == != < <= > >= (contains for texts), not " + op);
}

// For kinds that have no order. The caller has already worked out equality; what names the kind in
// the error.
bool Equality(bool equal, const std::string& op, const char* what) {
  if (op == "==") return equal;
  if (op == "!=") return !equal;
  throw ScriptError(std::string(what) + " only takes == and !=, not " + op);
}

// Judges by the first character alone, so words such as true and null pass too. Compare therefore
// rules those out itself before it tries to resolve the token.
bool LooksLikeRef(const Token& token) {
  if (token.quoted || token.text.empty()) return false;
  const char c = token.text[0];
  return c == '/' || std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}

// Quotes at most 8 items to keep a failure readable. Ten items give the first 8 and then "... (2
// more)".
std::string Shown(const std::vector<std::string>& items, const char* none) {
  if (items.empty()) return none;
  std::string out;
  for (size_t i = 0; i < items.size() && i < 8; ++i)
    out += (i ? " | " : "") + Quote(items[i]);
  if (items.size() > 8) out += " | ... (" + std::to_string(items.size() - 8) + " more)";
  return out;
}

// Serves both the check in Compare and the list in its error message. An operator added here also
// has to be handled in Order, Equality or the contains branch.
const std::vector<std::string> kOperators{"==", "!=", "<", "<=", ">", ">=", "contains", "lacks"};

}  // namespace

// A failed expectation is counted and printed but not thrown, so control returns to the caller as
// usual. The text in found is used only on failure, so callers may build it without checking the
// outcome first.
void Session::Report(bool isMet, const std::string& found) {
  if (isMet) {
    ++met;
    return;
  }
  ++failed;
  lineFailed_ = true;
  out_ << "line " << lineNumber_ << ": " << line_ << "\n  expectation failed: found " << found
       << "\n";
}

// Returns whether the comparison holds, and throws ScriptError when it makes no sense for the kind
// of value. The shown text is filled in for Report and may be refined below once an object has
// been replaced by its plain value.
bool Session::Compare(const Reading& found, const std::string& op, const Token& expected,
                      std::string& shown) const {
  // Checked before the value is looked at, so a mistyped operator gets the same message for every
  // kind of value.
  if (std::find(kOperators.begin(), kOperators.end(), op) == kOperators.end())
    throw ScriptError("unknown comparison \"" + op + "\" (use " + JoinNames(kOperators) + ")");
  const std::string& text = expected.text;
  // Quoting decides the meaning: a bare null, true or 5 may be a keyword or number, while the
  // quoted form is text and is refused by bools and numbers.
  const bool bare = !expected.quoted;
  Reading value = found;
  shown = Format(found);

  if (value.kind == Reading::Kind::Object) {
    if (bare && (text == "null" || text == "none"))
      return Equality(!value.object, op, "a reference");
    // Words that parse as a bool are left out so that "== true" tests the object's plain value,
    // such as an active flag, instead of being looked up as a REF.
    if (LooksLikeRef(expected) && !ParseBool(text) && (op == "==" || op == "!=")) {
      // Another object: the same one, counting a component as its object.
      std::optional<Place> other;
      // A bare word may also be plain text to compare with, so a failure to resolve it is no error
      // here; the comparison goes on with the plain value.
      try {
        other = Resolve(expected);
      } catch (const ScriptError&) {
      }
      if (other && NamesObject(*other)) {
        engine::Object* a = value.object.get();
        engine::Object* b = ObjectOf(*other);
        auto objectOf = [](engine::Object* o) -> engine::Object* {
          if (auto* c = dynamic_cast<engine::Component*>(o)) return &c->gameObject();
          return o;
        };
        // Both sides are reduced to their scene objects only if at least one is a scene object. So
        // /A equals /A:Image, but /A:Image and /A:Button stay different. A null on either side
        // passes through the casts as null.
        if (dynamic_cast<engine::GameObject*>(a) || dynamic_cast<engine::GameObject*>(b)) {
          a = objectOf(a);
          b = objectOf(b);
        }
        return Equality(a == b, op, "an object");
      }
    }
    // From here on the object is judged by its plain value. A null or an object without one comes
    // back unchanged, still of kind Object, and is refused.
    value = Plain(found);
    if (value.kind == Reading::Kind::Object)
      throw ScriptError(
          shown +
          " has no plain value; compare it with a REF or null, or compare one of its fields");
    if (dynamic_cast<engine::GameObject*>(found.object.get()))
      shown = Format(value) + ", from " + shown;
    else
      shown = Format(value);
  }

  // Both operators share one search, and "!= lacks" flips the result for lacks. A text is searched
  // for a substring.
  if (op == "contains" || op == "lacks") {
    const bool lacks = op == "lacks";
    if (value.kind == Reading::Kind::String)
      return (value.s.find(text) != std::string::npos) != lacks;
    // Elements are matched with "==", so numbers get the usual tolerance. An element of a kind
    // that cannot be compared with the expected token throws inside and simply counts as no match.
    // On an empty list contains fails and lacks holds.
    if (value.kind == Reading::Kind::List) {
      bool any = false;
      for (const auto& [name, element] : value.items) {
        std::string ignored;
        try {
          any = any || Compare(element, "==", expected, ignored);
        } catch (const ScriptError&) {
        }
      }
      return any != lacks;
    }
    throw ScriptError(op + " works on texts and lists; " + shown + " is " + KindName(value.kind));
  }

  switch (value.kind) {
    case Reading::Kind::None:
      return Equality(bare && (text == "null" || text == "none"), op, "nothing");
    case Reading::Kind::Bool: {
      auto b = bare ? ParseBool(text) : std::nullopt;
      if (!b) throw ScriptError("the value is a bool; compare it with true or false, not " + text);
      return Equality(value.b == *b, op, "a bool");
    }
    case Reading::Kind::Int:
      // Two whole numbers are compared exactly. If the expected text is no int, the case falls
      // through: 3 against "> 2.5" becomes 3.0 against 2.5 and holds.
      if (auto i = bare ? ParseInt(text) : std::nullopt)
        return Order(value.i, *i, op, value.i == *i);
      [[fallthrough]];
    case Reading::Kind::Float: {
      auto f = bare ? ParseFloat(text) : std::nullopt;
      if (!f)
        throw ScriptError("the value is a number; compare it with a number, not " +
                          (bare ? text : Quote(text)));
      const double a = value.kind == Reading::Kind::Int ? value.i : value.f;
      return Order(a, static_cast<double>(*f), op, Near(a, *f));
    }
    case Reading::Kind::String:
      return Order(value.s, text, op, value.s == text);
    case Reading::Kind::Enum: {
      // A bare number is taken as the enum's number; otherwise the text, quoted or not, must be a
      // member's name. Ordering goes by the numbers, not by the order of the members.
      std::optional<int> number = bare ? ParseInt(text) : std::nullopt;
      for (const engine::EnumName& m : value.members)
        if (!number && m.name == text) number = m.value;
      if (!number) {
        std::vector<std::string> names;
        for (const engine::EnumName& m : value.members)
          names.emplace_back(m.name);
        throw ScriptError("the value is an enum; compare it with one of its members (" +
                          JoinNames(names, 20) + ") or a number, not " + text +
                          DidYouMean(text, names));
      }
      return Order(value.i, *number, op, value.i == *number);
    }
    case Reading::Kind::Vector: {
      // The text must give as many numbers as the vector has parts, and it may be quoted. Each
      // part is compared with its own tolerance, and one mismatch makes the whole unequal.
      auto n = ParseNumbers(text, value.v.size());
      if (!n)
        throw ScriptError("the value is a vector of " + std::to_string(value.v.size()) +
                          "; compare it with " +
                          (value.v.size() == 3 ? "x,y,z" : "as many numbers, comma-separated"));
      bool equal = true;
      for (size_t i = 0; i < value.v.size(); ++i)
        equal = equal && Near(value.v[i], (*n)[i]);
      return Equality(equal, op, "a vector");
    }
    case Reading::Kind::List:
      throw ScriptError(
          "a list takes contains and lacks; compare its count (.count) or an element (.0)");
    case Reading::Kind::Record:
      throw ScriptError("a record cannot be compared whole; compare one of its fields");
    // Objects were compared, turned into a plain value or refused above, so this case only
    // completes the switch.
    case Reading::Kind::Object:
      break;
  }
  throw ScriptError("cannot compare " + shown);
}

// The words log and events are special only when contains or lacks follows; otherwise they go on
// as a REF. An unquoted pref is always the settings form, and a quoted first word is never
// special.
void Session::Expect(const Args& args) {
  if (!args.empty() && !args[0].quoted) {
    const std::string& first = args[0].text;
    const bool listOp = args.size() >= 2 && (args[1].text == "contains" || args[1].text == "lacks");
    if (first == "log" && listOp) return ExpectLog(args);
    if (first == "events" && listOp) return ExpectEvents(args);
    if (first == "pref") return ExpectPref(args);
  }
  ExpectValue(args);
}

void Session::ExpectValue(const Args& args) {
  // Tested ahead of Arity for a more helpful message: an unquoted Game Over arrives as two
  // arguments and makes four in all.
  if (args.size() > 3)
    throw ScriptError("expect takes REF OP VALUE; put a text with spaces in \"quotes\"");
  Arity(args, 3, 3, "expect REF OP VALUE");
  std::string shown;
  const bool isMet = Compare(Read(Resolve(args[0])), args[1].text, args[2], shown);
  Report(isMet, shown);
}

void Session::ExpectLog(const Args& args) {
  Arity(args, 3, 3, "expect log contains|lacks \"TEXT\"");
  const auto lines = NewLogLines();
  std::vector<std::string> matching;
  for (const std::string& line : lines)
    if (line.find(args[2].text) != std::string::npos) matching.push_back(line);
  // A failed contains lists all the new lines, since none matched; a failed lacks lists only the
  // lines that did match.
  if (args[1].text == "contains")
    Report(!matching.empty(),
           lines.empty() ? "no new log lines" : "the new log lines " + Shown(lines, ""));
  else
    Report(matching.empty(), "the log line " + Shown(matching, ""));
}

void Session::ExpectEvents(const Args& args) {
  Arity(args, 3, 3, "expect events contains|lacks \"NAME\"");
  DrainEvents();
  // The name must match a whole entry, unlike the log form, which looks for a substring.
  const bool sent = std::find(events_.begin(), events_.end(), args[2].text) != events_.end();
  const std::string shown =
      events_.empty() ? "no new events" : "the new events " + Shown(events_, "");
  Report(args[1].text == "contains" ? sent : !sent, shown);
}

void Session::ExpectPref(const Args& args) {
  constexpr const char* kUsage = "expect pref KEY OP VALUE  or  expect pref KEY present|absent";
  // With three arguments, present or absent asks only whether the key exists. Any other three
  // arguments fail the Arity check below, which wants an operator and a value.
  if (args.size() == 3 && (args[2].text == "present" || args[2].text == "absent")) {
    const bool has = engine_.prefs().HasKey(args[1].text);
    Report(has == (args[2].text == "present"), has ? "the key present" : "the key absent");
    return;
  }
  Arity(args, 4, 4, kUsage);
  const Token& expected = args[3];
  const auto stored = ReadPref(args[1].text);
  Reading value;
  if (stored) {
    value = ReadValue(*stored);
  } else {
    // An absent key reads as the store reads it: 0, 0.0 or "".
    const bool number = !expected.quoted && ParseFloat(expected.text);
    value.kind = number ? Reading::Kind::Int : Reading::Kind::String;
  }
  std::string shown;
  const bool isMet = Compare(value, args[2].text, expected, shown);
  Report(isMet, stored ? shown : "the key absent");
}

}  // namespace console

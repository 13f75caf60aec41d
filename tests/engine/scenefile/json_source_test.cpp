/*
 * Checks that ParseJsonSource keeps, beside the parsed document, the byte range each value was
 * read from, and that Find leads from a location to that range. Values are cut back out of the
 * text by their spans and compared with the expected bytes, so whitespace or a comment caught in a
 * span shows up. Texts that cannot be read must fail just as ParseJsonText fails on them.
 */
#include <gtest/gtest.h>

#include "engine/scenefile/json_text.h"

using engine::JsonLocation;
using engine::ParseJsonSource;

namespace {

struct Spanned {
  const char* text;
  // Steps down from the root, with list indexes written as strings: "1" in [1,22] leads to 22, and
  // an empty location is the whole document.
  JsonLocation at;
  const char* value;  // the bytes the value spans
};

TEST(JsonSource, EveryValueSpansExactlyItsBytes) {
  const Spanned cases[] = {
      {R"({"a": 1})", {"a"}, "1"},
      {"5", {}, "5"},
      {"[1,22]", {"1"}, "22"},
      {R"({"a": -1.5e+3, "b": 2})", {"a"}, "-1.5e+3"},
      {R"({"a": 12/* a comment */})", {"a"}, "12"},
      {"{\"a\": 7 // a comment\n}", {"a"}, "7"},
      {R"({"a" : "x\"y\\"})", {"a"}, R"("x\"y\\")"},
      {R"({"a": true, "b": null, "c": false})", {"b"}, "null"},
      {R"({"a": {"b": [ ]}})", {"a", "b"}, "[ ]"},
      {"// top\n{\"a\": {\"x\": [1, {\"y\": \"z\"}]}}", {"a", "x", "1", "y"}, R"("z")"},
      {"// top\n{\"a\": {\"x\": 1}}", {"a"}, R"({"x": 1})"},
      {"// top\n{\"a\": 1}\n", {}, R"({"a": 1})"},
  };
  for (const Spanned& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string text = c.text;
    const engine::JsonSource source = ParseJsonSource("f.json", text);
    const engine::JsonSpan* span = source.Find(c.at);
    ASSERT_NE(span, nullptr);
    EXPECT_EQ(text.substr(span->begin, span->end - span->begin), c.value);
  }
}

TEST(JsonSource, MembersKnowTheirKeysAndMissingPlacesAreNull) {
  const std::string text = R"({"a": 1, "b\"b": [2, 3]})";
  const engine::JsonSource source = ParseJsonSource("f.json", text);
  const engine::JsonSpan* b = source.Find({"b\"b"});
  ASSERT_NE(b, nullptr);
  // The key's span starts at its opening quote, and its six bytes include the backslash of the
  // escape, although Find takes the unescaped key.
  EXPECT_EQ(text.substr(b->keyBegin, 6), R"("b\"b")");
  EXPECT_TRUE(b->isList);
  EXPECT_EQ(b->children.size(), 2u);
  EXPECT_EQ(source.Find({"c"}), nullptr);
  EXPECT_EQ(source.Find({"b\"b", "2"}), nullptr);
  EXPECT_EQ(source.Find({"a", "0"}), nullptr);
  EXPECT_EQ(source.document["a"], 1);
}

TEST(JsonSource, RefusesWhatTheReaderRefusesWithTheSameMessage) {
  for (const char* text : {R"({"a": 1, "a": 2})", R"({"a": })", "[1e400]"}) {
    std::string plain, spanned;
    try {
      engine::ParseJsonText("f.json", text);
    } catch (const engine::SceneFileError& ex) {
      plain = ex.what();
    }
    try {
      ParseJsonSource("f.json", text);
    } catch (const engine::SceneFileError& ex) {
      spanned = ex.what();
    }
    // An empty text would mean ParseJsonText did not throw, and two empty texts would otherwise
    // compare equal.
    EXPECT_FALSE(plain.empty()) << text;
    EXPECT_EQ(spanned, plain) << text;
  }
}

}  // namespace

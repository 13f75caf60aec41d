#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/scenefile/json_text.h"

using engine::JsonLocation;
using engine::ParseJsonSource;

namespace {

struct Spanned {
  const char* text;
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

// Every value's bytes, read on their own, are that value; members sit under their keys.
void ExpectSpansRead(const engine::JsonSource& source, const std::string& text, size_t span,
                     const engine::Json& value, int& checked) {
  const engine::JsonSpan& s = source.spans[span];
  ++checked;
  ASSERT_EQ(engine::ParseJsonText("span", text.substr(s.begin, s.end - s.begin)), value)
      << "at byte " << s.begin;
  for (size_t i = 0; i < s.children.size(); ++i) {
    const engine::JsonSpan& child = source.spans[s.children[i]];
    if (s.isObject) {
      ASSERT_EQ(text.compare(child.keyBegin, child.key.size() + 2, "\"" + child.key + "\""), 0)
          << "at byte " << child.keyBegin;
      ExpectSpansRead(source, text, s.children[i], value[child.key], checked);
    } else {
      ExpectSpansRead(source, text, s.children[i], value[i], checked);
    }
  }
}

TEST(JsonSource, EveryValueOfEveryShippedFileSpansItsOwnText) {
  int files = 0, checked = 0;
  for (const auto& dir : {std::filesystem::path(SB_ASSETS_DIR),
                          std::filesystem::path(SB_TESTS_DIR) / "engine" / "scenefile" / "data"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
      if (entry.path().extension() != ".json") continue;
      SCOPED_TRACE(entry.path().string());
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string text((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
      const engine::JsonSource source = ParseJsonSource(entry.path().string(), text);
      ExpectSpansRead(source, text, 0, source.document, checked);
      ++files;
    }
  EXPECT_GT(files, 20);
  EXPECT_GT(checked, 10000);
}

TEST(JsonSource, MembersKnowTheirKeysAndMissingPlacesAreNull) {
  const std::string text = R"({"a": 1, "b\"b": [2, 3]})";
  const engine::JsonSource source = ParseJsonSource("f.json", text);
  const engine::JsonSpan* b = source.Find({"b\"b"});
  ASSERT_NE(b, nullptr);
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
    EXPECT_FALSE(plain.empty()) << text;
    EXPECT_EQ(spanned, plain) << text;
  }
}

}  // namespace

/*
 * Tests the Arguments reader for command arguments in JSON. text, optional_text and text_list each
 * return a Result. Errors have the form "invalid args `key` for command `name`: reason", where the
 * reason names a missing key or the JSON type found, together with its value for scalars.
 */
#include "core/arguments.hpp"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(Arguments, RequiredTextErrors) {
  struct Case {
    Json args;
    const char* error;
  };
  // Null arguments count as an empty object, and key lookup is case-sensitive, so "URL" does not
  // supply "url". Integers, floating point numbers and booleans are shown with their value; null,
  // sequences and maps are shown by type alone.
  const Case cases[] = {
      {Json::object(),
       "invalid args `url` for command `open_url`: command open_url missing required key url"},
      {Json(nullptr),
       "invalid args `url` for command `open_url`: command open_url missing required key url"},
      {{{"URL", "x"}},
       "invalid args `url` for command `open_url`: command open_url missing required key url"},
      {{{"url", 5}},
       "invalid args `url` for command `open_url`: invalid type: integer `5`, expected a string"},
      {{{"url", -5}},
       "invalid args `url` for command `open_url`: invalid type: integer `-5`, expected a string"},
      {{{"url", 1.5}},
       "invalid args `url` for command `open_url`: invalid type: floating point `1.5`, expected a "
       "string"},
      {{{"url", nullptr}},
       "invalid args `url` for command `open_url`: invalid type: null, expected a string"},
      {{{"url", true}},
       "invalid args `url` for command `open_url`: invalid type: boolean `true`, expected a "
       "string"},
      {{{"url", Json::array({"a"})}},
       "invalid args `url` for command `open_url`: invalid type: sequence, expected a string"},
      {{{"url", {{"a", 1}}}},
       "invalid args `url` for command `open_url`: invalid type: map, expected a string"},
  };
  for (const Case& c : cases) {
    // Arguments is built from the JSON value and the command name, which appears in every error.
    const auto url = Arguments(c.args, "open_url").text("url");
    ASSERT_FALSE(url.ok()) << c.args.dump();
    EXPECT_EQ(url.error(), c.error);
  }
  const Json given = {{"url", "https://a"}};
  const auto url = Arguments(given, "open_url").text("url");
  ASSERT_TRUE(url.ok());
  EXPECT_EQ(*url, "https://a");
}

TEST(Arguments, OptionalTextTakesAbsentAndNullAsNothing) {
  const Json absent = Json::object(), null = {{"with", nullptr}}, text = {{"with", "firefox"}},
             number = {{"with", 3}};
  // Absent and null keys both give an ok Result holding an empty optional, not an error.
  EXPECT_FALSE(Arguments(absent, "open_url").optional_text("with")->has_value());
  EXPECT_FALSE(Arguments(null, "open_url").optional_text("with")->has_value());
  // The first * opens the Result and the second the optional inside it.
  EXPECT_EQ(**Arguments(text, "open_url").optional_text("with"), "firefox");
  // A value of the wrong type is still an error, with the same wording text gives.
  const auto wrong = Arguments(number, "open_url").optional_text("with");
  ASSERT_FALSE(wrong.ok());
  EXPECT_EQ(
      wrong.error(),
      "invalid args `with` for command `open_url`: invalid type: integer `3`, expected a string");
}

TEST(Arguments, TextLists) {
  const Json args = {
      {"paths", Json::array({"a", "b"})}, {"one", "a"}, {"mixed", Json::array({"a", 1})}};
  const Arguments read(args, "reveal_item_in_dir");
  EXPECT_EQ(*read.text_list("paths"), (std::vector<std::string>{"a", "b"}));
  // A single string is not taken as a one-element list; the string is quoted in the message.
  EXPECT_EQ(read.text_list("one").error(),
            "invalid args `one` for command `reveal_item_in_dir`: invalid type: string \"a\", "
            "expected a sequence of "
            "strings");
  // A wrong element is described by its own type, not by the list's.
  EXPECT_EQ(read.text_list("mixed").error(),
            "invalid args `mixed` for command `reveal_item_in_dir`: invalid type: integer `1`, "
            "expected a string");
  // Broken UTF-8 from the page is shown replaced, not thrown on.
  const Json broken = {{"paths", "a\xff"}};
  // The invalid byte 0xff appears in the message as the three-byte replacement sequence, next to
  // the "a" that came before it.
  EXPECT_EQ(Arguments(broken, "reveal_item_in_dir").text_list("paths").error(),
            "invalid args `paths` for command `reveal_item_in_dir`: invalid type: string "
            "\"a\xef\xbf\xbd\", expected a "
            "sequence of strings");
  // A missing list key gives the same missing-key wording as text.
  EXPECT_EQ(read.text_list("none").error(),
            "invalid args `none` for command `reveal_item_in_dir`: command reveal_item_in_dir "
            "missing required key "
            "none");
}

}  // namespace
}  // namespace kv

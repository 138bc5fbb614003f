/*
 * Checks content_type_of, which picks a response type from a file's bytes and its path. A
 * recognised HTML opening or binary signature in the bytes decides first, then the path's
 * extension in any letter case, and text/html when neither says anything. Every case runs through
 * one loop, which prints its path and bytes on failure.
 */
#include "pages/content_type.hpp"

#include <gtest/gtest.h>

#include "test_table.hpp"

namespace kv::pages {
namespace {

// One file to classify: its raw bytes, its page path and the type expected for the two together.
struct Case {
  std::string bytes;
  std::string path;
  std::string type;
};

TEST(ContentType, SniffsFirstThenExtensionThenHtml) {
  // The PNG bytes are built with an explicit length of 10 because the signature and its padding
  // hold NUL bytes that a plain literal would stop at. The last group shows that a dot in a folder
  // name gives no extension, and that an unknown extension falls to text/html.
  const std::vector<Case> cases{
      // What the bytes show wins over the path.
      {"<!DOCTYPE html>\n<html>", "styles.css", "text/html"},
      {"<!doctype HTML>", "app.js", "text/html"},
      {" \t\r\n<html lang=\"en\">", "data.json", "text/html"},
      {"<HEAD>", "x.txt", "text/html"},
      {"<p>text</p>", "x.txt", "text/html"},
      {"<script>1</script>", "x.js", "text/html"},
      {std::string("\x89PNG\r\n\x1A\n\0\0", 10), "flag.bin", "image/png"},
      {"GIF89a....", "x", "image/gif"},
      {"GIF87a....", "x", "image/gif"},
      {"\xFF\xD8\xFF\xE0....", "x", "image/jpeg"},
      {"wOFF....", "x", "font/woff"},
      {"wOF2....", "x", "font/woff2"},
      // A start tag must end at a space or ">"; otherwise the extension decides.
      {"<htmlx>", "x.css", "text/css"},
      {"<html", "x.css", "text/css"},
      {"<!DOCTYPE htm>", "x.js", "text/javascript"},
      {"<PNG", "x.svg", "image/svg+xml"},
      // Extensions, in any case.
      {"function f() {}", "vendor/react.production.min.js", "text/javascript"},
      {"export {}", "m.MJS", "text/javascript"},
      {"body{}", "a/b/site.CSS", "text/css"},
      {"{}", "data.json", "application/json"},
      {"<svg/>", "icon.svg", "image/svg+xml"},
      {"\0\0\1\0", "favicon.ico", "image/vnd.microsoft.icon"},
      {"plain", "notes.txt", "text/plain"},
      {"font", "x.woff2", "font/woff2"},
      {"font", "x.woff", "font/woff"},
      {"pixels", "x.png", "image/png"},
      // Nothing told: HTML.
      {"MIT License", "vendor/LICENSE", "text/html"},
      {"data", "x.unknown", "text/html"},
      {"data", "dir.v2/file", "text/html"},
      {"data", "dir.v2\\file", "text/html"},
      {"", "", "text/html"},
  };
  // bytes_of turns each case's text into the byte vector that content_type_of takes.
  for (const Case& c : cases) {
    EXPECT_EQ(content_type_of(testing::bytes_of(c.bytes), c.path), c.type)
        << c.path << " / " << c.bytes;
  }
}

}  // namespace
}  // namespace kv::pages

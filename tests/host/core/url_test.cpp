/*
 * Tests parse_url and percent decoding. parse_url splits an absolute URL into scheme, user info,
 * host, port, path, query and fragment, and text() writes it back in a normal form. Refusals read
 * "invalid URL `text`: reason". percent_decode keeps a broken escape as written, while
 * percent_decode_strict returns no value for the whole text.
 */
#include "core/url.hpp"

#include <gtest/gtest.h>

namespace kv {
namespace {

TEST(Url, ParsesTheDevelopmentServerAddress) {
  // The address a local development server listens on.
  const Result<Url> url = parse_url("http://localhost:1420/");
  ASSERT_TRUE(url.ok()) << url.error();
  EXPECT_EQ(url->scheme, "http");
  EXPECT_EQ(url->host, "localhost");
  EXPECT_EQ(url->port, 1420);
  EXPECT_EQ(url->path, "/");
  // Query and fragment are optional, so an absent part is distinct from an empty one.
  EXPECT_EQ(url->query, std::nullopt);
  EXPECT_EQ(url->fragment, std::nullopt);
  EXPECT_EQ(url->text(), "http://localhost:1420/");
}

TEST(Url, ReadsEachPart) {
  struct Case {
    std::string text, scheme, userinfo, host;
    std::optional<std::uint16_t> port;
    std::string path;
    std::optional<std::string> query, fragment;
    // The text that text() must give back after parsing.
    std::string normal;
  };
  // The scheme and host are lowercased, an empty http path becomes "/", and IPv6 hosts keep their
  // brackets. An empty port after ":" is dropped. mailto has no host, so its whole remainder is
  // the path, and a file address may have an empty host.
  const std::vector<Case> cases{
      {"HTTP://LocalHost:1420",
       "http",
       "",
       "localhost",
       1420,
       "/",
       {},
       {},
       "http://localhost:1420/"},
      {"https://u:p@example.com/a/b?x=1&y#top",
       "https",
       "u:p",
       "example.com",
       {},
       "/a/b",
       "x=1&y",
       "top",
       "https://u:p@example.com/a/b?x=1&y#top"},
      {"http://[::1]:8080/x", "http", "", "[::1]", 8080, "/x", {}, {}, "http://[::1]:8080/x"},
      {"http://127.0.0.1:/", "http", "", "127.0.0.1", {}, "/", {}, {}, "http://127.0.0.1/"},
      {"mailto:someone@example.com",
       "mailto",
       "",
       "",
       {},
       "someone@example.com",
       {},
       {},
       "mailto:someone@example.com"},
      {"kv://localhost/index.html",
       "kv",
       "",
       "localhost",
       {},
       "/index.html",
       {},
       {},
       "kv://localhost/index.html"},
      {"file:///tmp/a", "file", "", "", {}, "/tmp/a", {}, {}, "file:///tmp/a"},
  };
  for (const Case& c : cases) {
    const Result<Url> url = parse_url(c.text);
    ASSERT_TRUE(url.ok()) << c.text << ": " << url.error();
    EXPECT_EQ(url->scheme, c.scheme) << c.text;
    EXPECT_EQ(url->userinfo, c.userinfo) << c.text;
    EXPECT_EQ(url->host, c.host) << c.text;
    EXPECT_EQ(url->port, c.port) << c.text;
    EXPECT_EQ(url->path, c.path) << c.text;
    EXPECT_EQ(url->query, c.query) << c.text;
    EXPECT_EQ(url->fragment, c.fragment) << c.text;
    EXPECT_EQ(url->text(), c.normal) << c.text;
  }
}

TEST(Url, RefusesWhatIsNotAnAbsoluteUrl) {
  // A scheme must begin with a letter, so "1http" has none. Ports above 65535, non-digits and
  // signs are refused. A file address refuses any user info or port marker, even an empty "@" or
  // ":", and its scheme is matched without regard to case.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"", "relative URL without a scheme"},
      {"localhost/index.html", "relative URL without a scheme"},
      {"/index.html", "relative URL without a scheme"},
      {"1http://x/", "relative URL without a scheme"},
      {"http://localhost:99999/", "invalid port number"},
      {"http://localhost:14a0/", "invalid port number"},
      {"http://localhost:-1/", "invalid port number"},
      {"http:///index.html", "empty host"},
      {"http://", "empty host"},
      {"http:localhost", "missing \"//\" and host"},
      {"http://[::1/", "invalid IPv6 address"},
      {"http://[zz]/", "invalid IPv6 address"},
      {"http://[::1]x/", "invalid IPv6 address"},
      {"http://local<host>/", "invalid character in host"},
      {"http://local host/", "contains a space or control character"},
      {"http://localhost/\n", "contains a space or control character"},
      {"file://user@localhost/etc/passwd", "a file address has no user name or port"},
      {"file://localhost:80/etc/passwd", "a file address has no user name or port"},
      {"file://@localhost/etc/passwd", "a file address has no user name or port"},
      {"file://localhost:/etc/passwd", "a file address has no user name or port"},
      {"file://:/etc/passwd", "a file address has no user name or port"},
      {"file://@/etc/passwd", "a file address has no user name or port"},
      {"FILE://[::1]:/etc/passwd", "a file address has no user name or port"},
  };
  for (const auto& [text, why] : cases) {
    const Result<Url> url = parse_url(text);
    ASSERT_FALSE(url.ok()) << text;
    EXPECT_EQ(url.error(), "invalid URL `" + text + "`: " + why);
  }
}

// The lenient decoder keeps a broken escape; the strict one refuses the whole text.
TEST(PercentDecode, DecodesEscapesAndTreatsBrokenOnesByMode) {
  // A strict value of std::nullopt means the strict decoder refuses that text.
  struct Case {
    std::string text;
    std::string lenient;
    std::optional<std::string> strict;
  };
  // Hex digits are read in either case. Decoded dots and slashes come out as plain bytes. In
  // "%%41" the first "%" is broken and kept, and "%41" still decodes to "A". "%00" decodes to a
  // single zero byte in both modes.
  const std::vector<Case> cases{
      {"", "", ""},
      {"plain/path", "plain/path", "plain/path"},
      {"a%20b", "a b", "a b"},
      {"%2e%2E%2f", "../", "../"},
      {"%e2%82%AC", "\xE2\x82\xAC", "\xE2\x82\xAC"},
      {"%41%", "A%", std::nullopt},
      {"%4", "%4", std::nullopt},
      {"x%zz", "x%zz", std::nullopt},
      {"%%41", "%A", std::nullopt},
      {"%00", std::string(1, '\0'), std::string(1, '\0')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(percent_decode(c.text), c.lenient) << c.text;
    // Both decoders are checked on every text, so each case shows the two modes side by side.
    EXPECT_EQ(percent_decode_strict(c.text), c.strict) << c.text;
  }
}

}  // namespace
}  // namespace kv

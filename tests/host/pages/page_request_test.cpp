#include "pages/page_request.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "pages/page_log.hpp"
#include "pages/page_lookup.hpp"
#include "test_table.hpp"

namespace kv::pages {
namespace {

using testing::brotli;
using testing::bytes_of;
using testing::TestTable;

using Headers = std::vector<std::pair<std::string, std::string>>;

const std::string kIndex = "<!DOCTYPE html>\n<html><body>the page</body></html>\n";
const std::string kAbout = "<!DOCTYPE html><p>about</p>";
const std::string kDocs = "<!DOCTYPE html><p>docs</p>";
const std::string kScript = "window.app = 1;\n";
const std::string kStyle = "body { margin: 0 }\n";
// Built with an explicit length of 12 because the font signature holds NUL bytes.
const std::string kFont = std::string("wOF2\0\1\0\0font", 12);
// Bytes that are not valid UTF-8, to show that a non-HTML file is served exactly as stored.
const std::string kBlob = "raw \xFF\xFE bytes";

// /broken.html ends in a stray \xFF and a two-byte lead cut short by "(", and each of the two is
// replaced on its own when served.
TestTable page_table() {
  return TestTable{{"/index.html", kIndex},
                   {"/about.html", kAbout},
                   {"/docs/index.html", kDocs},
                   {"/vendor/app.js", kScript},
                   {"/vendor/site.css", kStyle},
                   {"/vendor/fonts/inter.woff2", kFont},
                   {"/vendor/LICENSE", "MIT License"},
                   {"/data.bin", kBlob},
                   {"/broken.html", "<!DOCTYPE html>\xFF\xC3("}};
}

// Collects what the page server logs while a test runs.
class LogRecorder {
 public:
  // The sink is global, so it keeps every message with its level only while this recorder is
  // alive. The destructor resets the sink to an empty one so the lambda never outlives the
  // captured this.
  LogRecorder() {
    set_log_sink([this](LogLevel level, std::string_view message) {
      entries.emplace_back(level, std::string(message));
    });
  }
  ~LogRecorder() { set_log_sink({}); }
  std::vector<std::pair<LogLevel, std::string>> entries;
};

// Keeps only debug-level messages, which is the level at which lookup fallbacks are reported.
std::vector<std::string> debug_messages(const LogRecorder& log) {
  std::vector<std::string> out;
  for (const auto& [level, message] : log.entries) {
    if (level == LogLevel::debug) out.push_back(message);
  }
  return out;
}

// Every answer, good or failed, carries exactly these headers in this order; only the type
// changes.
Headers page_headers(const std::string& type) {
  return {{"Access-Control-Allow-Origin", "kv://localhost"}, {"Content-Type", type}};
}

struct Case {
  std::string url;
  std::string type;
  std::string body;
  std::vector<std::string> fallbacks;  // debug messages, in order
};

const std::vector<std::string> kNoFallback;

// The three fallback messages for a path the table lacks, in the order they are tried and ending
// at index.html. For example, "analyser" logs analyser.html, then analyser/index.html, then
// index.html.
std::vector<std::string> to_index(const std::string& path) {
  return {"Asset `" + path + "` not found; fallback to " + path + ".html",
          "Asset `" + path + "` not found; fallback to " + path + "/index.html",
          "Asset `" + path + "` not found; fallback to index.html"};
}

TEST(PageRequest, AnswersFromTheTable) {
  // Decoding comes before lookup: %69ndex%2Ehtml is index.html, and %2F right after the host
  // decodes to the slash that starts the path. Trailing slashes are dropped, and doubled slashes
  // and backslashes act as single separators, so vendor\app.js finds /vendor/app.js. Invalid
  // percent-encoded UTF-8 shows up as U+FFFD in the logged path, and the path ends at the first ?
  // or #.
  const std::vector<Case> cases{
      {"kv://localhost", "text/html", kIndex, kNoFallback},
      {"kv://localhost/", "text/html", kIndex, kNoFallback},
      {"kv://localhost/index.html", "text/html", kIndex, kNoFallback},
      {"kv://localhost/index.html?lang=pl&x=1#results", "text/html", kIndex, kNoFallback},
      {"kv://localhost/index.html#frag?not-a-query", "text/html", kIndex, kNoFallback},
      {"kv://localhost/?q=1", "text/html", kIndex, kNoFallback},
      {"kv://localhost/analyser", "text/html", kIndex, to_index("analyser")},
      {"kv://localhost/analyser.html", "text/html", kIndex, to_index("analyser.html")},
      {"kv://localhost/analyser/", "text/html", kIndex, to_index("analyser")},
      {"kv://localhost/styles/main.css", "text/html", kIndex, to_index("styles/main.css")},
      {"kv://localhost/%69ndex%2Ehtml", "text/html", kIndex, kNoFallback},
      {"kv://localhost%2Findex.html", "text/html", kIndex, kNoFallback},
      {"kv://localhost/caf%C3%A9", "text/html", kIndex, to_index("caf\u00e9")},
      {"kv://localhost/a%FFb", "text/html", kIndex, to_index("a\uFFFDb")},
      {"kv://localhost/vendor/app.js", "text/javascript", kScript, kNoFallback},
      {"kv://localhost/vendor/app.js/", "text/javascript", kScript, kNoFallback},
      {"kv://localhost/vendor\\app.js", "text/javascript", kScript, kNoFallback},
      {"kv://localhost//vendor//app.js", "text/javascript", kScript, kNoFallback},
      {"kv://localhost/vendor/site.css", "text/css", kStyle, kNoFallback},
      {"kv://localhost/vendor/fonts/inter.woff2", "font/woff2", kFont, kNoFallback},
      {"kv://localhost/vendor/LICENSE", "text/html", "MIT License", kNoFallback},
      {"kv://localhost/data.bin", "text/html", kBlob, kNoFallback},
      {"kv://localhost/about",
       "text/html",
       kAbout,
       {"Asset `about` not found; fallback to about.html"}},
      {"kv://localhost/docs",
       "text/html",
       kDocs,
       {"Asset `docs` not found; fallback to docs.html",
        "Asset `docs` not found; fallback to docs/index.html"}},
      // Any other origin is a request for the empty path, which is the index page.
      {"http://localhost/vendor/app.js", "text/html", kIndex, kNoFallback},
      {"kv://other/vendor/app.js", "text/html", kIndex, kNoFallback},
      {"", "text/html", kIndex, kNoFallback},
  };
  const TestTable table = page_table();
  const PageProvider provider(table.description());
  for (const Case& c : cases) {
    // A fresh recorder for each case, so only that case's messages are compared.
    LogRecorder log;
    const PageResponse response = answer_page_request(provider, c.url);
    EXPECT_EQ(response.status, 200) << c.url;
    EXPECT_EQ(response.headers, page_headers(c.type)) << c.url;
    EXPECT_EQ(response.body, bytes_of(c.body)) << c.url;
    EXPECT_EQ(debug_messages(log), c.fallbacks) << c.url;
  }
}

TEST(PageRequest, ReadsHtmlPagesAsUtf8Text) {
  const TestTable table = page_table();
  const PageProvider provider(table.description());
  // An .html page has its invalid sequences replaced; any other file is served as stored.
  EXPECT_EQ(answer_page_request(provider, "kv://localhost/broken.html").body,
            bytes_of("<!DOCTYPE html>\uFFFD\uFFFD("));
  EXPECT_EQ(answer_page_request(provider, "kv://localhost/data.bin").body, bytes_of(kBlob));
}

// With the index unreadable, every fallback chain fails. The error names the path as decoded, or
// index.html when the request was for the empty path, as it is for any other origin.
TEST(PageRequest, DamagedIndexGivesAnErrorForEveryPath) {
  const std::vector<std::pair<std::string, std::string>> cases{
      {"kv://localhost", "index.html"},
      {"kv://localhost/", "index.html"},
      {"kv://localhost/index.html?x#y", "index.html"},
      {"kv://localhost/analyser", "analyser"},
      {"kv://localhost/analyser/", "analyser"},
      {"kv://localhost/styles/main.css", "styles/main.css"},
      {"kv://localhost/a%FFb", "a\uFFFDb"},
      {"http://elsewhere/x", "index.html"},
  };
  // Cutting a valid stream in half makes it fail to decode, and it is the only page, so every
  // lookup ends at the damaged index.
  std::vector<std::uint8_t> damaged = brotli(kIndex);
  damaged.resize(damaged.size() / 2);
  TestTable table;
  table.store_raw("/index.html", damaged);
  const PageProvider provider(table.description());

  for (const auto& [url, path] : cases) {
    LogRecorder log;
    const PageResponse response = answer_page_request(provider, url);
    const std::string error = "asset not found: " + path;
    EXPECT_EQ(response.status, 500) << url;
    EXPECT_EQ(response.headers, page_headers("text/plain")) << url;
    EXPECT_EQ(response.body, bytes_of(error)) << url;
    // The error is also logged, and it must be the last entry logged for the request.
    ASSERT_FALSE(log.entries.empty()) << url;
    EXPECT_EQ(log.entries.back(), std::make_pair(LogLevel::error, error)) << url;
  }
}

// A sink that throws is the one way to make answering a request fail from outside.
class ThrowingLog {
 public:
  // Installs the given sink for this object's lifetime and resets it to an empty one on
  // destruction.
  explicit ThrowingLog(LogSink sink) { set_log_sink(std::move(sink)); }
  ~ThrowingLog() { set_log_sink({}); }
};

TEST(PageRequest, AnExceptionWhileAnsweringBecomesTheErrorAnswer) {
  const TestTable table = page_table();
  const PageProvider provider(table.description());
  const std::string about = "kv://localhost/about";  // its lookup logs a fallback
  {
    ThrowingLog log([](LogLevel, std::string_view) { throw std::runtime_error("the log broke"); });
    // The plain call lets the exception thrown by the sink pass through.
    EXPECT_THROW(answer_page_request(provider, about), std::runtime_error);
    // The _or_failure form catches the exception and answers 500, with the exception's message as
    // the body.
    const PageResponse response = answer_page_request_or_failure(provider, about);
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.headers, page_headers("text/plain"));
    EXPECT_EQ(response.body, bytes_of("the log broke"));
  }
  {
    // A thrown int carries no message, so the answer's body is a fixed text instead.
    ThrowingLog log([](LogLevel, std::string_view) { throw 7; });
    const PageResponse response = answer_page_request_or_failure(provider, about);
    EXPECT_EQ(response.status, 500);
    EXPECT_EQ(response.headers, page_headers("text/plain"));
    EXPECT_EQ(response.body, bytes_of("the page request failed"));
  }
  // Without a failure it gives the page, like answer_page_request.
  const PageResponse response = answer_page_request_or_failure(provider, about);
  // The sink was reset when the scope above closed, so the fallback now logs without throwing.
  EXPECT_EQ(response.status, 200);
  EXPECT_EQ(response.body, bytes_of(kAbout));
}

TEST(PageRequest, NeverSendsAContentSecurityPolicy) {
  const TestTable table = page_table();
  const PageProvider provider(table.description());
  for (std::string_view url : {"kv://localhost/", "kv://localhost/vendor/app.js"}) {
    for (const auto& [name, value] : answer_page_request(provider, url).headers) {
      EXPECT_NE(name, "Content-Security-Policy") << url;
    }
  }
}

TEST(PageKey, JoinsSegmentsWithSlashes) {
  // Backslashes act as separators just like slashes, empty segments from doubled or trailing
  // slashes are dropped, and the empty path gives the root key "/".
  const std::vector<std::pair<std::string, std::string>> cases{
      {"index.html", "/index.html"},
      {"vendor/app.js", "/vendor/app.js"},
      {"vendor\\fonts\\inter.woff2", "/vendor/fonts/inter.woff2"},
      {"vendor\\fonts/inter.woff2", "/vendor/fonts/inter.woff2"},
      {"a//b/", "/a/b"},
      {"", "/"},
  };
  for (const auto& [path, key] : cases) EXPECT_EQ(page_key(path), key) << path;
}

}  // namespace
}  // namespace kv::pages

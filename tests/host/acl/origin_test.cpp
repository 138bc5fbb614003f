/*
 * Checks classify_origin, which decides from a page URL and an OriginRules value whether a call
 * comes from a local page. expect_origins runs each case through classify_origin and checks two
 * things: the local flag, and that the returned origin carries the URL exactly as given. The first
 * test uses default rules. The second sets an http page scheme, a page host and a start-page URL,
 * then swaps the start page.
 */
#include "acl/origin.hpp"

#include <gtest/gtest.h>

namespace kv::acl {
namespace {

// One URL and the local flag expected for it.
struct OriginCase {
  const char* url;
  bool local;
};

void expect_origins(const OriginRules& rules, std::initializer_list<OriginCase> cases) {
  for (const OriginCase& c : cases) {
    const CallOrigin origin = classify_origin(c.url, rules);
    EXPECT_EQ(origin.local, c.local) << c.url;
    // The URL is kept verbatim whether or not it is judged local.
    EXPECT_EQ(origin.url, c.url);
  }
}

// Under default rules the scheme matches in any case, and user info and a port are ignored. The
// host must be exactly localhost or kv.localhost in lower case, so other subdomains, an upper-case
// host and a lookalike suffix are remote. Every other scheme, an empty text and a URL without a
// scheme are remote too.
TEST(CallOrigin, PagesOfTheInternalSchemeAreLocal) {
  expect_origins(OriginRules{}, {
                                    {"kv://localhost/index.html", true},
                                    {"kv://localhost/", true},
                                    {"kv://localhost", true},
                                    {"kv://localhost/other.html?x=1#y", true},
                                    {"KV://localhost/index.html", true},
                                    {"kv://user@localhost/", true},
                                    {"kv://localhost:8080/", true},
                                    {"kv://kv.localhost/", true},
                                    {"kv://other.localhost/", false},
                                    {"kv://LOCALHOST/", false},
                                    {"kv://localhost.evil.com/", false},
                                    {"http://localhost/index.html", false},
                                    {"http://kv.localhost/", false},
                                    {"https://example.com/", false},
                                    {"about:blank", false},
                                    {"data:text/html,<p>kv://localhost/</p>", false},
                                    {"file:///index.html", false},
                                    {"", false},
                                    {"localhost/index.html", false},
                                });
}

TEST(CallOrigin, HttpPageOriginAndStartPage) {
  OriginRules rules;
  rules.page_scheme = "http";
  rules.page_host = "kv.localhost";
  rules.app_url = "http://127.0.0.1:5173/";
  // With an explicit page host the host compares in any case, but the scheme must be http. The
  // start page counts only with its own scheme, host and port: 5174, or no port at all, is remote.
  expect_origins(rules, {
                            {"http://kv.localhost/index.html", true},
                            {"http://KV.LOCALHOST/", true},
                            {"http://kv.localhost:8080/", true},
                            {"https://kv.localhost/", false},
                            {"http://127.0.0.1:5173/page", true},
                            {"http://127.0.0.1:5174/page", false},
                            {"http://127.0.0.1/page", false},
                            {"http://other.localhost/", false},
                        });
  // An explicit 443 on https equals the start page without a port, while 8443 or plain http does
  // not.
  rules.app_url = "https://app.example/";
  expect_origins(rules, {{"https://app.example:443/a", true},
                         {"https://app.example:8443/a", false},
                         {"http://app.example/a", false}});
}

}  // namespace
}  // namespace kv::acl

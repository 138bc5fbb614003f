/*
 * Tests how opener scope values become allow and deny entries, and how scopes_admit decides
 * whether an address or path target may open. The helper `scopes` converts JSON allow and deny
 * lists into one shared OpenerScopes and fails the test on a conversion error. `admits_address`
 * asks the question for one address, with or without a program. The cases cover the `app`
 * condition, deny taking precedence even across lists, entries keyed by kind, refused value
 * shapes, and ScopeCache giving every thread the same converted global scope.
 */
#include "plugins/opener_scope.hpp"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace kv::plugins {
namespace {

// Returns a shared const pointer because scopes_admit takes a list of such pointers, one per scope
// a call carries.
std::shared_ptr<const OpenerScopes> scopes(std::vector<Json> allow, std::vector<Json> deny = {}) {
  auto converted = convert_scope(acl::Scope{std::move(allow), std::move(deny)});
  EXPECT_TRUE(converted.ok()) << converted.error();
  return std::make_shared<const OpenerScopes>(std::move(*converted));
}

bool admits_address(const std::shared_ptr<const OpenerScopes>& s, std::string_view url,
                    std::optional<std::string> program = std::nullopt) {
  return scopes_admit({s}, {OpenTarget::Kind::address, url, program});
}

// Each row is an `app` value and the expected answers for no program, "firefox" and "firefoxx". An
// absent or null `app` admits only calls that name no program. `true` admits any program, and
// `false` admits nothing, not even a call without one. The string "firefox" admits only that exact
// name, so "firefoxx" shows that the match is not a prefix match.
TEST(OpenerScope, ApplicationConditions) {
  const std::optional<std::string> none, firefox = "firefox", other = "firefoxx";
  struct Case {
    Json app;  // discarded when "absent"
    bool absent, no_program, named_firefox, named_other;
  };
  const Case cases[] = {
      {nullptr, true, true, false, false},    {nullptr, false, true, false, false},
      {true, false, true, true, true},        {false, false, false, false, false},
      {"firefox", false, false, true, false},
  };
  for (const Case& c : cases) {
    Json value = {{"url", "https://*"}};
    if (!c.absent) value["app"] = c.app;
    const auto s = scopes({value});
    EXPECT_EQ(admits_address(s, "https://a", none), c.no_program) << value.dump();
    EXPECT_EQ(admits_address(s, "https://a", firefox), c.named_firefox) << value.dump();
    EXPECT_EQ(admits_address(s, "https://a", other), c.named_other) << value.dump();
  }
}

TEST(OpenerScope, DenyComesFirstAndPathEntriesNeverAdmitAddresses) {
  const auto s = scopes({{{"url", "https://*"}}}, {{{"url", "https://evil.*"}}});
  EXPECT_TRUE(admits_address(s, "https://good.example"));
  EXPECT_FALSE(admits_address(s, "https://evil.example"));
  // A deny in a later list still wins over an allow in an earlier one.
  const auto later_deny = scopes({}, {{{"url", "https://good.*"}}});
  EXPECT_FALSE(scopes_admit({s, later_deny},
                            {OpenTarget::Kind::address, "https://good.example", std::nullopt}));

  const auto paths = scopes({{{"path", "https://*"}}, {{"path", "/home/*"}}});
  EXPECT_FALSE(admits_address(paths, "https://a"));
  EXPECT_TRUE(scopes_admit({paths}, {OpenTarget::Kind::path, "/home/me/a.txt", std::nullopt}));
  EXPECT_FALSE(scopes_admit({paths}, {OpenTarget::Kind::path, "/etc/passwd", std::nullopt}));
  // The reverse also holds: a "url" entry never admits a path target, even when the text fits its
  // pattern. An empty list of scopes admits nothing.
  EXPECT_FALSE(scopes_admit({s}, {OpenTarget::Kind::path, "https://good.example", std::nullopt}));
  EXPECT_FALSE(scopes_admit({}, {OpenTarget::Kind::address, "https://a", std::nullopt}));
}

// The refused values are a bare string, an unknown key, a non-string url, a pattern that does not
// compile, and an integer `app`. Each error must start with the value's JSON dump; rfind(..., 0)
// == 0 is a prefix test.
TEST(OpenerScope, RefusesValuesOfNeitherForm) {
  for (const Json& value : {Json("https://*"), Json{{"href", "https://*"}}, Json{{"url", 5}},
                            Json{{"url", "[a"}}, Json{{"url", "https://*"}, {"app", 1}}}) {
    const auto entry = convert_scope_value(value);
    ASSERT_FALSE(entry.ok()) << value.dump();
    EXPECT_EQ(entry.error().rfind("invalid opener scope value " + value.dump() + ": ", 0), 0u)
        << entry.error();
  }
}

// The compiled-in authority's "opener" global scope converts to four allow entries and no deny
// entries.
TEST(ScopeCache, ConvertsTheGlobalScopeOnceAndSharesIt) {
  const auto authority = acl::build_authority();
  ASSERT_NE(authority, nullptr);
  ScopeCache cache;
  const auto first = cache.global(*authority, "opener");
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->ok());
  EXPECT_EQ(first->value().allow.size(), 4u);
  EXPECT_TRUE(first->value().deny.empty());
  // Every later call, from any thread, gets the same converted entries.
  std::vector<ScopeCache::Converted> seen(8);
  std::vector<std::thread> threads;
  // Eight threads race on the first lookup after `first`; each must get back the very same object,
  // not an equal copy.
  for (auto& slot : seen) threads.emplace_back([&] { slot = cache.global(*authority, "opener"); });
  for (auto& t : threads) t.join();
  for (const auto& s : seen) EXPECT_EQ(s.get(), first.get());
  // This authority gives null for the global scope name "shell" and for command scope id 7.
  EXPECT_EQ(cache.global(*authority, "shell"), nullptr);
  EXPECT_EQ(cache.command(*authority, 7), nullptr);
}

}  // namespace
}  // namespace kv::plugins

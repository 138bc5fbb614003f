#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "acl/authority.hpp"

namespace kv::acl {
namespace {

// The default-set expansion, worked out here from the catalogue alone, so that the grant
// table's literal key list is checked against an independent derivation.
struct Expansion {
  std::set<std::string> keys;
  std::vector<Json> scope_values;
};

void expand_set(const Catalogue& catalogue, const std::string& entry_key, const PermissionSet& set,
                Expansion& out) {
  const CatalogueEntry& entry = catalogue.at(entry_key);
  const std::string group = entry_key.rfind("core:", 0) == 0 ? entry_key.substr(5) : entry_key;
  for (const std::string& member : set.members) {
    const auto own = entry.permissions.find(member);
    if (own != entry.permissions.end()) {
      for (const std::string& command : own->second.allowed_commands)
        out.keys.insert("plugin:" + group + "|" + command);
      if (own->second.allowed_scope) {
        out.scope_values.insert(out.scope_values.end(), own->second.allowed_scope->begin(),
                                own->second.allowed_scope->end());
      }
      continue;
    }
    const auto colon = member.rfind(':');
    ASSERT_NE(colon, std::string::npos) << "unknown member " << member;
    const std::string target = member.substr(0, colon), set_name = member.substr(colon + 1);
    const CatalogueEntry& named = catalogue.at(target);
    expand_set(catalogue, target,
               set_name == "default" ? *named.default_set : named.sets.at(set_name), out);
  }
}

Expansion expand(const Catalogue& catalogue, std::initializer_list<const char*> entries) {
  Expansion out;
  for (const char* key : entries) expand_set(catalogue, key, *catalogue.at(key).default_set, out);
  return out;
}

GrantTable table() {
  auto built = build_grant_table();
  EXPECT_TRUE(built.ok()) << built.error();
  return std::move(*built);
}

TEST(Grants, AreExactlyTheDefaultSetExpansionOfTheCatalogue) {
  const Catalogue catalogue = build_catalogue();
  EXPECT_EQ(expand(catalogue, {"core"}).keys.size(), 92u);
  const Expansion expansion = expand(catalogue, {"core", "opener", "shell"});
  const GrantTable grants = table();
  std::vector<std::string> granted;
  for (const auto& [key, entries] : grants.allowed) granted.push_back(key);
  EXPECT_EQ(granted.size(), 95u);
  EXPECT_EQ(granted, std::vector<std::string>(expansion.keys.begin(), expansion.keys.end()));
  // The opener's global scope is what its default set brings in.
  EXPECT_EQ(grants.global_scopes.at("opener").allow, expansion.scope_values);
}

TEST(Grants, CountPerGroupAndCommandsWithoutGrant) {
  const GrantTable grants = table();
  std::map<std::string, int> per_group;
  for (const auto& [key, entries] : grants.allowed) ++per_group[key.substr(7, key.find('|') - 7)];
  EXPECT_EQ(per_group, (std::map<std::string, int>{{"app", 8},
                                                   {"event", 4},
                                                   {"image", 5},
                                                   {"menu", 22},
                                                   {"opener", 2},
                                                   {"path", 8},
                                                   {"resources", 1},
                                                   {"shell", 1},
                                                   {"tray", 12},
                                                   {"webview", 4},
                                                   {"window", 28}}));
  std::set<std::string> ungranted;
  for (const auto& [entry_key, entry] : build_catalogue()) {
    const std::string group = entry_key.rfind("core:", 0) == 0 ? entry_key.substr(5) : entry_key;
    for (const auto& [id, p] : entry.permissions) {
      for (const std::string& command : p.allowed_commands) {
        const std::string key = "plugin:" + group + "|" + command;
        if (!grants.allowed.count(key)) ungranted.insert(key);
      }
    }
  }
  EXPECT_EQ(ungranted.size(), 76u);
  for (const char* key :
       {"plugin:window|set_title", "plugin:opener|open_path", "plugin:shell|execute",
        "plugin:app|default_window_icon", "plugin:webview|set_webview_zoom"}) {
    EXPECT_TRUE(ungranted.count(key)) << key;
  }
}

TEST(Grants, EveryEntryIsTheLocalMainWindowWithoutScope) {
  const GrantTable grants = table();
  for (const auto& [key, entries] : grants.allowed) {
    ASSERT_EQ(entries.size(), 1u) << key;
    const GrantEntry& entry = entries.front();
    EXPECT_FALSE(entry.scope.has_value()) << key;
    ASSERT_EQ(entry.windows.size(), 1u) << key;
    EXPECT_EQ(entry.windows.front().text(), "main");
    EXPECT_TRUE(entry.webviews.empty()) << key;
    EXPECT_FALSE(entry.remote.has_value()) << key;
  }
  EXPECT_TRUE(grants.denied.empty());
  EXPECT_TRUE(grants.command_scopes.empty());
  EXPECT_FALSE(grants.check_host_commands);
  ASSERT_EQ(grants.global_scopes.size(), 1u);
  EXPECT_TRUE(grants.global_scopes.at("opener").deny.empty());
}

TEST(Grants, AuthorityCarriesCatalogueAndScopes) {
  const auto authority = build_authority();
  ASSERT_NE(authority, nullptr);
  EXPECT_EQ(authority->catalogue().size(), 12u);
  const Scope* opener = authority->global_scope("opener");
  ASSERT_NE(opener, nullptr);
  EXPECT_EQ(opener->allow, (std::vector<Json>{{{"url", "mailto:*"}},
                                              {{"url", "tel:*"}},
                                              {{"url", "http://*"}},
                                              {{"url", "https://*"}}}));
  EXPECT_EQ(authority->global_scope("shell"), nullptr);
  EXPECT_EQ(authority->command_scope(0), nullptr);
}

}  // namespace
}  // namespace kv::acl

/*
 * Tests the grant table from `build_grant_table` and the authority built over it. An expansion is
 * computed here from the catalogue alone: it follows the default sets of "core", "opener" and
 * "shell", including core's references to group defaults. The granted keys must match that
 * expansion exactly. Each grant must be a single entry for window "main" with no scope, webview or
 * remote pattern. Denials and command scopes must be empty, and the opener must be the only group
 * with a global scope.
 */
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
  // A std::set keeps keys sorted and unique, so it compares directly with the table's key walk.
  // Scope values keep member order.
  std::set<std::string> keys;
  std::vector<Json> scope_values;
};

// A member naming a permission of the entry adds "plugin:<group>|<command>" for each allowed
// command, with "core:" stripped from the group. Any other member must read "<entry>:default" and
// expands that entry's default set recursively.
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
    // The last colon is used because entry keys contain one too: "core:path:default" splits into
    // "core:path" and "default".
    const auto colon = member.rfind(':');
    // An ASSERT in a void function returns only from this call, and the failure is still recorded.
    ASSERT_NE(colon, std::string::npos) << "unknown member " << member;
    const std::string target = member.substr(0, colon);
    ASSERT_EQ(member.substr(colon + 1), "default") << member;
    expand_set(catalogue, target, *catalogue.at(target).default_set, out);
  }
}

Expansion expand(const Catalogue& catalogue, std::initializer_list<const char*> entries) {
  Expansion out;
  for (const char* key : entries) expand_set(catalogue, key, *catalogue.at(key).default_set, out);
  return out;
}

// EXPECT rather than ASSERT because ASSERT cannot be used in a function that returns a value. The
// error text is reported before the table is moved out.
GrantTable table() {
  auto built = build_grant_table();
  EXPECT_TRUE(built.ok()) << built.error();
  return std::move(*built);
}

// The expected keys in byte order: 95 keys, one per granted command.
TEST(Grants, AreTheExpectedKeys) {
  const std::vector<std::string> expected = {
      "plugin:app|bundle_type",
      "plugin:app|identifier",
      "plugin:app|name",
      "plugin:app|register_listener",
      "plugin:app|remove_listener",
      "plugin:app|supports_multiple_windows",
      "plugin:app|toolkit_version",
      "plugin:app|version",
      "plugin:event|emit",
      "plugin:event|emit_to",
      "plugin:event|listen",
      "plugin:event|unlisten",
      "plugin:image|from_bytes",
      "plugin:image|from_path",
      "plugin:image|new",
      "plugin:image|rgba",
      "plugin:image|size",
      "plugin:menu|append",
      "plugin:menu|create_default",
      "plugin:menu|get",
      "plugin:menu|insert",
      "plugin:menu|is_checked",
      "plugin:menu|is_enabled",
      "plugin:menu|items",
      "plugin:menu|new",
      "plugin:menu|popup",
      "plugin:menu|prepend",
      "plugin:menu|remove",
      "plugin:menu|remove_at",
      "plugin:menu|set_accelerator",
      "plugin:menu|set_as_app_menu",
      "plugin:menu|set_as_help_menu_for_nsapp",
      "plugin:menu|set_as_window_menu",
      "plugin:menu|set_as_windows_menu_for_nsapp",
      "plugin:menu|set_checked",
      "plugin:menu|set_enabled",
      "plugin:menu|set_icon",
      "plugin:menu|set_text",
      "plugin:menu|text",
      "plugin:opener|open_url",
      "plugin:opener|reveal_item_in_dir",
      "plugin:path|basename",
      "plugin:path|dirname",
      "plugin:path|extname",
      "plugin:path|is_absolute",
      "plugin:path|join",
      "plugin:path|normalize",
      "plugin:path|resolve",
      "plugin:path|resolve_directory",
      "plugin:resources|close",
      "plugin:shell|open",
      "plugin:tray|get_by_id",
      "plugin:tray|new",
      "plugin:tray|remove_by_id",
      "plugin:tray|set_icon",
      "plugin:tray|set_icon_as_template",
      "plugin:tray|set_icon_with_as_template",
      "plugin:tray|set_menu",
      "plugin:tray|set_show_menu_on_left_click",
      "plugin:tray|set_temp_dir_path",
      "plugin:tray|set_title",
      "plugin:tray|set_tooltip",
      "plugin:tray|set_visible",
      "plugin:webview|get_all_webviews",
      "plugin:webview|internal_toggle_devtools",
      "plugin:webview|webview_position",
      "plugin:webview|webview_size",
      "plugin:window|activity_name",
      "plugin:window|available_monitors",
      "plugin:window|current_monitor",
      "plugin:window|cursor_position",
      "plugin:window|get_all_windows",
      "plugin:window|inner_position",
      "plugin:window|inner_size",
      "plugin:window|internal_toggle_maximize",
      "plugin:window|is_always_on_top",
      "plugin:window|is_closable",
      "plugin:window|is_decorated",
      "plugin:window|is_enabled",
      "plugin:window|is_focused",
      "plugin:window|is_fullscreen",
      "plugin:window|is_maximizable",
      "plugin:window|is_maximized",
      "plugin:window|is_minimizable",
      "plugin:window|is_minimized",
      "plugin:window|is_resizable",
      "plugin:window|is_visible",
      "plugin:window|monitor_from_point",
      "plugin:window|outer_position",
      "plugin:window|outer_size",
      "plugin:window|primary_monitor",
      "plugin:window|scale_factor",
      "plugin:window|scene_identifier",
      "plugin:window|theme",
      "plugin:window|title",
  };
  std::vector<std::string> granted;
  for (const auto& [key, entries] : table().allowed) granted.push_back(key);
  EXPECT_EQ(granted, expected);
}

// Core alone expands to 92 keys. Opener adds open_url and reveal_item_in_dir, and shell adds open,
// giving 95. allow-default-urls adds scope values but no key.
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
  // substr(7, ...) skips the seven characters of "plugin:" and stops at the bar, so
  // "plugin:app|name" counts toward "app". The counts sum to 95.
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
  // Every allowed command of the catalogue becomes a key, and the keys the table lacks are
  // collected: 171 commands minus 95 granted leaves 76.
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

// Each key holds one entry for window "main", with no scope, no webview pattern and no remote
// pattern.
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

// The authority exposes all twelve catalogue entries. Only the opener has a global scope. With no
// command scopes in the table, command_scope(0) is null.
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

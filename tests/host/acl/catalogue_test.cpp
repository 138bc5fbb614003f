/*
 * Tests the catalogue from `build_catalogue`, a map from an entry key ("core", "core:<group>" or a
 * plugin name) to an entry. Each entry holds permissions keyed by identifier and an optional
 * default set. The tests check, per entry, the counts of commands, permissions and default-set
 * members, and that keys and permissions walk in byte order. They also check the allow-/deny-
 * naming rule of built-in groups, the core entry that bundles the group defaults, and identifiers
 * that repeat across entries. Two last tests pin the `file` helper of TextMap: it replaces the
 * value, keeps the key and orders keys byte for byte.
 */
#include "acl/catalogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace kv::acl {
namespace {

// Built on first use and shared by every test as a const reference.
const Catalogue& catalogue() {
  static const Catalogue kBuilt = build_catalogue();
  return kBuilt;
}

// The keys come in the map's own walk order, so comparing this list also checks the ordering.
std::vector<std::string> keys_of(const auto& map) {
  std::vector<std::string> keys;
  for (const auto& [key, value] : map) keys.push_back(key);
  return keys;
}

// The union of allowed and denied commands over all permissions. The set merges allow-x and
// deny-x, which name the same command, so core:image yields 5 commands from 10 permissions.
std::set<std::string> commands_of(const CatalogueEntry& entry) {
  std::set<std::string> commands;
  for (const auto& [id, permission] : entry.permissions) {
    commands.insert(permission.allowed_commands.begin(), permission.allowed_commands.end());
    commands.insert(permission.denied_commands.begin(), permission.denied_commands.end());
  }
  return commands;
}

// The expected count of distinct commands, of permissions and of default-set members for one entry
// key.
struct EntryCounts {
  const char* key;
  std::size_t commands, permissions, default_members;
};

TEST(Catalogue, EntriesHoldTheirCommandsPermissionsAndDefaultSets) {
  // Permissions are twice the commands (one allow-, one deny- each), except for core, which has
  // none, and opener, which has 7 = 3*2 + 1 for allow-default-urls.
  const EntryCounts expected[] = {
      {"core", 0, 0, 9},           {"core:app", 15, 30, 8},
      {"core:event", 4, 8, 4},     {"core:image", 5, 10, 5},
      {"core:menu", 22, 44, 22},   {"core:path", 8, 16, 8},
      {"core:resources", 1, 2, 1}, {"core:tray", 12, 24, 12},
      {"core:webview", 18, 36, 4}, {"core:window", 78, 156, 28},
      {"opener", 3, 7, 3},         {"shell", 5, 10, 1},
  };
  // Running totals over the listed entries: 171 commands and 343 = 171*2 + 1 permissions.
  std::vector<std::string> expected_keys;
  std::size_t commands = 0, permissions = 0;
  for (const EntryCounts& e : expected) {
    expected_keys.emplace_back(e.key);
    // `at` throws on a missing key, and GoogleTest reports the exception as a failure of this
    // test.
    const CatalogueEntry& entry = catalogue().at(e.key);
    EXPECT_EQ(commands_of(entry).size(), e.commands) << e.key;
    EXPECT_EQ(entry.permissions.size(), e.permissions) << e.key;
    // ASSERT ends the test here, because the next line dereferences the default set.
    ASSERT_TRUE(entry.default_set.has_value()) << e.key;
    EXPECT_EQ(entry.default_set->members.size(), e.default_members) << e.key;
    commands += commands_of(entry).size();
    permissions += entry.permissions.size();
  }
  // Walking the map gives byte order: "core" first, "core:window" before "opener", "shell" last.
  EXPECT_EQ(keys_of(catalogue()), expected_keys);
  EXPECT_EQ(commands, 171u);
  EXPECT_EQ(permissions, 343u);
}

// Identifiers sort "allow-" before "deny-", then alphabetically. The default set instead keeps its
// declared order, with allow-new first.
TEST(Catalogue, ImagePermissionsWalkInByteOrderAndDefaultSetKeepsItsOrder) {
  const CatalogueEntry& image = catalogue().at("core:image");
  EXPECT_EQ(keys_of(image.permissions),
            (std::vector<std::string>{"allow-from-bytes", "allow-from-path", "allow-new",
                                      "allow-rgba", "allow-size", "deny-from-bytes",
                                      "deny-from-path", "deny-new", "deny-rgba", "deny-size"}));
  EXPECT_EQ(image.default_set->members,
            (std::vector<std::string>{"allow-new", "allow-from-bytes", "allow-from-path",
                                      "allow-rgba", "allow-size"}));
}

TEST(Catalogue, AllowAndDenyPermissionsCarryOneCommandAndNothingElse) {
  const CatalogueEntry& image = catalogue().at("core:image");
  const Permission& allow = image.permissions.at("allow-from-bytes");
  EXPECT_EQ(allow.identifier, "allow-from-bytes");
  EXPECT_EQ(allow.allowed_commands, std::vector<std::string>{"from_bytes"});
  EXPECT_TRUE(allow.denied_commands.empty());
  const Permission& deny = image.permissions.at("deny-from-bytes");
  EXPECT_TRUE(deny.allowed_commands.empty());
  EXPECT_EQ(deny.denied_commands, std::vector<std::string>{"from_bytes"});
  // Only the opener's allow-default-urls has a scope.
  for (const auto& [key, entry] : catalogue()) {
    for (const auto& [id, p] : entry.permissions) {
      EXPECT_EQ(p.identifier, id);
      EXPECT_EQ(p.allowed_scope.has_value(), key == "opener" && id == "allow-default-urls")
          << key << " " << id;
    }
    // Dereferencing is valid because the first test asserted that every entry has a default set.
    EXPECT_EQ(entry.default_set->identifier, "default");
    EXPECT_EQ(entry.default_set->description, "");
  }
}

// In each "core:" entry, every permission names exactly one command on its own side and none on
// the other. Its identifier is the prefix plus the command with '_' turned into '-', so from_bytes
// gives allow-from-bytes.
TEST(Catalogue, BuiltInGroupsFollowTheRowRule) {
  for (const auto& [key, entry] : catalogue()) {
    // rfind with position 0 can only match at the start, so it works as a prefix test.
    if (key.rfind("core:", 0) != 0) continue;
    for (const auto& [id, p] : entry.permissions) {
      const bool allow = id.rfind("allow-", 0) == 0;
      const auto& named = allow ? p.allowed_commands : p.denied_commands;
      const auto& other = allow ? p.denied_commands : p.allowed_commands;
      ASSERT_EQ(named.size(), 1u) << key << " " << id;
      EXPECT_TRUE(other.empty()) << key << " " << id;
      std::string expected = (allow ? "allow-" : "deny-") + named.front();
      std::replace(expected.begin(), expected.end(), '_', '-');
      EXPECT_EQ(id, expected);
    }
    // Default sets of built-in groups name only their own allow- permissions.
    for (const std::string& member : entry.default_set->members) {
      EXPECT_EQ(member.rfind("allow-", 0), 0u) << key << " " << member;
      EXPECT_TRUE(entry.permissions.count(member)) << key << " " << member;
    }
  }
}

// The core entry has no permissions of its own. Its default set lists nine "core:<group>:default"
// references to other entries' default sets, in declared order rather than byte order.
TEST(Catalogue, CoreEntryBundlesTheNineGroupDefaults) {
  const CatalogueEntry& core = catalogue().at("core");
  EXPECT_TRUE(core.permissions.empty());
  EXPECT_EQ(core.permissions.count("allow-new"), 0u);
  EXPECT_EQ(core.default_set->members,
            (std::vector<std::string>{
                "core:path:default", "core:event:default", "core:window:default",
                "core:webview:default", "core:app:default", "core:image:default",
                "core:resources:default", "core:menu:default", "core:tray:default"}));
}

// The same allow-/deny- identifiers occur in several entries, each naming the same command.
// Holders are collected in the catalogue's walk order, which is the byte order of entry keys.
TEST(Catalogue, IdentifiersAreUniqueOnlyWithinOneEntry) {
  struct Shared {
    const char* identifier;
    const char* command;
    std::vector<std::string> entries;
  };
  const Shared shared[] = {
      {"new", "new", {"core:image", "core:menu", "core:tray"}},
      {"close", "close", {"core:resources", "core:window"}},
      {"set-icon", "set_icon", {"core:menu", "core:tray", "core:window"}},
      {"is-enabled", "is_enabled", {"core:menu", "core:window"}},
      {"set-enabled", "set_enabled", {"core:menu", "core:window"}},
      {"set-title", "set_title", {"core:tray", "core:window"}},
  };
  for (const Shared& s : shared) {
    std::vector<std::string> holders;
    for (const auto& [key, entry] : catalogue()) {
      // Only entries with the allow- form are collected. For each of them, `at` on the deny- form
      // must succeed, or the test throws.
      const auto allow = entry.permissions.find(std::string("allow-") + s.identifier);
      if (allow == entry.permissions.end()) continue;
      holders.push_back(key);
      EXPECT_EQ(allow->second.allowed_commands, std::vector<std::string>{s.command});
      EXPECT_EQ(entry.permissions.at(std::string("deny-") + s.identifier).denied_commands,
                std::vector<std::string>{s.command});
    }
    EXPECT_EQ(holders, s.entries) << s.identifier;
  }
}

// The app default set's members, in their declared order.
TEST(Catalogue, AppDefaultSetPlacesTheToolkitVersionThird) {
  const CatalogueEntry& app = catalogue().at("core:app");
  EXPECT_EQ(
      app.default_set->members,
      (std::vector<std::string>{"allow-version", "allow-name", "allow-toolkit-version",
                                "allow-identifier", "allow-bundle-type", "allow-register-listener",
                                "allow-remove-listener", "allow-supports-multiple-windows"}));
  // Its row sits between supports_multiple_windows and version in byte order.
  const std::vector<std::string> allows = [&] {
    std::vector<std::string> ids;
    for (const auto& [id, p] : app.permissions)
      if (!p.allowed_commands.empty()) ids.push_back(p.allowed_commands.front());
    return ids;
  }();
  // allow-toolkit-version sorts between allow-supports-multiple-windows and allow-version, so
  // toolkit_version is second to last.
  EXPECT_EQ(std::vector<std::string>(allows.end() - 3, allows.end()),
            (std::vector<std::string>{"supports_multiple_windows", "toolkit_version", "version"}));
}

TEST(Catalogue, PluginEntries) {
  const CatalogueEntry& opener = catalogue().at("opener");
  EXPECT_EQ(keys_of(opener.permissions),
            (std::vector<std::string>{"allow-default-urls", "allow-open-path", "allow-open-url",
                                      "allow-reveal-item-in-dir", "deny-open-path", "deny-open-url",
                                      "deny-reveal-item-in-dir"}));
  // allow-default-urls names no command; it brings only a scope of four objects, each holding one
  // url pattern.
  const Permission& urls = opener.permissions.at("allow-default-urls");
  EXPECT_TRUE(urls.allowed_commands.empty());
  EXPECT_TRUE(urls.denied_commands.empty());
  EXPECT_EQ(*urls.allowed_scope, (std::vector<Json>{{{"url", "mailto:*"}},
                                                    {{"url", "tel:*"}},
                                                    {{"url", "http://*"}},
                                                    {{"url", "https://*"}}}));
  EXPECT_EQ(opener.default_set->members,
            (std::vector<std::string>{"allow-open-url", "allow-reveal-item-in-dir",
                                      "allow-default-urls"}));
  EXPECT_EQ(opener.permissions.at("deny-open-path").denied_commands,
            std::vector<std::string>{"open_path"});

  // Shell has five commands with allow- and deny- forms, but its default set holds only
  // allow-open.
  const CatalogueEntry& shell = catalogue().at("shell");
  EXPECT_EQ(keys_of(shell.permissions),
            (std::vector<std::string>{"allow-execute", "allow-kill", "allow-open", "allow-spawn",
                                      "allow-stdin-write", "deny-execute", "deny-kill", "deny-open",
                                      "deny-spawn", "deny-stdin-write"}));
  EXPECT_EQ(shell.default_set->members, std::vector<std::string>{"allow-open"});
  EXPECT_EQ(shell.permissions.at("allow-stdin-write").allowed_commands,
            std::vector<std::string>{"stdin_write"});
}

// App, webview and window default sets cover only some of their commands (8 of 15, 4 of 18, 28 of
// 78), while menu and tray default sets cover all of theirs.
TEST(Catalogue, PartialDefaultSets) {
  struct Part {
    const char* key;
    std::size_t allowed, commands;
  };
  for (const Part& p :
       {Part{"core:app", 8, 15}, Part{"core:webview", 4, 18}, Part{"core:window", 28, 78},
        Part{"core:menu", 22, 22}, Part{"core:tray", 12, 12}}) {
    const CatalogueEntry& entry = catalogue().at(p.key);
    EXPECT_EQ(entry.default_set->members.size(), p.allowed) << p.key;
    EXPECT_EQ(commands_of(entry).size(), p.commands) << p.key;
  }
}

// `file` returns nothing for a new key and the previous value for a repeated one. The map then
// holds the key once with the new value. "allow-new-x" sorts after "allow-new", so begin() is the
// refiled key.
TEST(FileIntoTextMap, SecondFilingKeepsTheKeyAndTakesTheNewValue) {
  TextMap<int> map;
  EXPECT_FALSE(file(map, "allow-new", 1).has_value());
  EXPECT_FALSE(file(map, "allow-new-x", 3).has_value());
  const auto earlier = file(map, "allow-new", 2);
  ASSERT_TRUE(earlier.has_value());
  EXPECT_EQ(*earlier, 1);
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map.begin()->first, "allow-new");
  EXPECT_EQ(map.begin()->second, 2);
}

// Byte order puts 'A' (0x41) before 'a', '-' (0x2d) before '_' (0x5f) before 'b' (0x62), and a
// lead byte above 0x7f after all ASCII. A prefix such as "a" comes before its extensions.
TEST(FileIntoTextMap, OrdersKeysByteForByte) {
  TextMap<int> map;
  for (const char* key : {"b", "a-b", "a", "A", "a_b", "\xc3\xa9", "ab"}) file(map, key, 0);
  EXPECT_EQ(keys_of(map),
            (std::vector<std::string>{"A", "a", "a-b", "a_b", "ab", "b", "\xc3\xa9"}));
}

}  // namespace
}  // namespace kv::acl

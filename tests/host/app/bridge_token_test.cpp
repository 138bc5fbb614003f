// The bridge token: fresh random hex, put into the transport script, and compared whole.
#include "app/bridge_token.hpp"

#include <gtest/gtest.h>

#include <set>

namespace kv::app {
namespace {

// Draws 100 tokens. Each must be kBridgeTokenLength lowercase hex digits, and a set size of 100
// shows no two repeated.
TEST(BridgeToken, EachTokenIsFreshHex) {
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    std::string token = new_bridge_token();
    ASSERT_EQ(token.size(), kBridgeTokenLength);
    EXPECT_EQ(token.find_first_not_of("0123456789abcdef"), std::string::npos) << token;
    seen.insert(token);
  }
  EXPECT_EQ(seen.size(), 100u);
}

// Every occurrence of the placeholder is replaced, not just the first. Text without one, empty
// text included, comes back unchanged.
TEST(BridgeToken, EveryPlaceholderIsReplaced) {
  const std::string script = "var a = '" + std::string(kBridgeTokenPlaceholder) + "'; b('" +
                             std::string(kBridgeTokenPlaceholder) + "');";
  EXPECT_EQ(with_bridge_token(script, "T0K"), "var a = 'T0K'; b('T0K');");
  EXPECT_EQ(with_bridge_token("no placeholder", "T0K"), "no placeholder");
  EXPECT_EQ(with_bridge_token("", "T0K"), "");
}

// The token must stand whole at the very start. A token further in, one cut short, or one with its
// last character changed is refused, and an empty token never matches, not even empty text.
TEST(BridgeToken, OnlyTheWholeTokenAtTheStartCounts) {
  const std::string token = new_bridge_token();
  EXPECT_TRUE(begins_with_token(token + "{}", token));
  EXPECT_TRUE(begins_with_token(token, token));
  EXPECT_FALSE(begins_with_token("{}" + token, token));
  EXPECT_FALSE(begins_with_token(token.substr(0, token.size() - 1), token));
  std::string altered = token;
  altered.back() = altered.back() == '0' ? '1' : '0';
  EXPECT_FALSE(begins_with_token(altered + "{}", token));
  EXPECT_FALSE(begins_with_token("{}", ""));
  EXPECT_FALSE(begins_with_token("", ""));
}

}  // namespace
}  // namespace kv::app

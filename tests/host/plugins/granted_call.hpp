// Builds the context a granted bridge call carries: the real access check of the window
// "main" on the page the host serves.
#pragma once
#include <gtest/gtest.h>

#include "acl/authority.hpp"
#include "command/command.hpp"

namespace kv::testing {

struct GrantedCall {
  const acl::Authority* authority;
  acl::Granted granted;

  CommandContext context() const { return CommandContext{authority, granted.entries, "main"}; }
};

inline GrantedCall grant(const acl::Authority& authority, std::string_view key) {
  const WindowHandle main("main");
  auto decision = authority.check(
      key, main, "main", acl::classify_origin("kv://localhost/index.html", acl::OriginRules{}));
  EXPECT_TRUE(std::holds_alternative<acl::Granted>(decision)) << key;
  return {&authority, std::get<acl::Granted>(std::move(decision))};
}

}  // namespace kv::testing

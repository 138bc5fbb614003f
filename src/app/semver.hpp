// Semantic versions (major.minor.patch, optional pre-release and build parts), compared
// by precedence rather than as text.
#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"

namespace kv::app {

struct SemVer {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre;    // dot-separated identifiers after "-"
  std::vector<std::string> build;  // dot-separated identifiers after "+"

  static Result<SemVer> parse(std::string_view text);
  std::string text() const;

  bool operator==(const SemVer&) const = default;
  // Precedence first; versions that differ only in their build part are ordered by it, so
  // the order agrees with ==.
  std::strong_ordering operator<=>(const SemVer& other) const;
};

}  // namespace kv::app

// Wildcard patterns over window labels and addresses: matched against the whole text,
// character by character, letter case counting. `*` matches any run (also across "/"),
// `?` one character, `[...]` one character of a set (`[!...]` or `[^...]` negates it).
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "core/result.hpp"

namespace kv::acl {

class GlobPattern {
 public:
  static Result<GlobPattern> compile(std::string_view pattern);

  bool matches(std::string_view text) const;
  const std::string& text() const { return text_; }

 private:
  struct Range {
    char32_t first, last;
  };
  struct Token {
    enum class Kind { literal, any_one, any_run, set } kind;
    char32_t ch = 0;            // literal
    bool negated = false;       // set
    std::vector<Range> ranges;  // set
    bool accepts(char32_t c) const;
  };

  GlobPattern() = default;
  std::string text_;
  std::vector<Token> tokens_;
};

}  // namespace kv::acl

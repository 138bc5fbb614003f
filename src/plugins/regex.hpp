// A PCRE2 expression compiled once and searched from any thread: Perl syntax, UTF-8 text,
// Unicode properties, and `\w` / `\W` as Unicode's word class (alphabetic characters,
// marks, decimal digits, connector punctuation, the join controls) and its complement.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/result.hpp"

struct pcre2_real_code_8;

namespace kv::plugins {

class Regex {
 public:
  static Result<Regex> compile(std::string expression);

  // True when the expression matches somewhere in the text (its own anchors apply).
  bool search(std::string_view text) const;
  const std::string& text() const { return text_; }

 private:
  struct Free {
    void operator()(pcre2_real_code_8* code) const;
  };
  Regex(std::string text, pcre2_real_code_8* code) : text_(std::move(text)), code_(code) {}

  std::string text_;
  std::unique_ptr<pcre2_real_code_8, Free> code_;
};

}  // namespace kv::plugins

#include "acl/glob.hpp"

#include <cstdint>

#include "core/utf8.hpp"

namespace kv::acl {
namespace {

// Code points of UTF-8 text; a byte that starts no valid sequence stands for itself in a
// range no valid character uses, so it only ever matches the same byte.
std::u32string decode(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Sequence sequence = next_utf8(text, i);
    if (sequence.valid) {
      out.push_back(sequence.code_point);
      i += sequence.length;
    } else {
      out.push_back(0x110000 + static_cast<std::uint8_t>(text[i]));
      ++i;
    }
  }
  return out;
}

}  // namespace

bool GlobPattern::Token::accepts(char32_t c) const {
  switch (kind) {
    case Kind::literal: return c == ch;
    case Kind::any_one: return true;
    case Kind::any_run: return true;
    case Kind::set:
      for (const Range& r : ranges) {
        if (c >= r.first && c <= r.last) return !negated;
      }
      return negated;
  }
  return false;
}

Result<GlobPattern> GlobPattern::compile(std::string_view pattern) {
  const std::u32string p = decode(pattern);
  GlobPattern glob;
  glob.text_ = std::string(pattern);
  auto invalid = [&](std::string_view why) {
    return fail("invalid pattern `" + std::string(pattern) + "`: " + std::string(why));
  };
  for (std::size_t i = 0; i < p.size(); ++i) {
    Token token{};
    if (p[i] == U'*') {
      // A run of stars means the same as one.
      if (!glob.tokens_.empty() && glob.tokens_.back().kind == Token::Kind::any_run) continue;
      token.kind = Token::Kind::any_run;
    } else if (p[i] == U'?') {
      token.kind = Token::Kind::any_one;
    } else if (p[i] == U'[') {
      token.kind = Token::Kind::set;
      std::size_t j = i + 1;
      if (j < p.size() && (p[j] == U'!' || p[j] == U'^')) {
        token.negated = true;
        ++j;
      }
      // A "]" right after the opening stands for itself.
      bool first = true;
      while (j < p.size() && (p[j] != U']' || first)) {
        first = false;
        char32_t lo = p[j], hi = p[j];
        if (j + 2 < p.size() && p[j + 1] == U'-' && p[j + 2] != U']') {
          hi = p[j + 2];
          j += 2;
        }
        if (lo > hi) return invalid("range out of order in bracket expression");
        token.ranges.push_back({lo, hi});
        ++j;
      }
      if (j >= p.size()) return invalid("unclosed bracket expression");
      i = j;
    } else {
      token.kind = Token::Kind::literal;
      token.ch = p[i];
    }
    glob.tokens_.push_back(std::move(token));
  }
  return glob;
}

bool GlobPattern::matches(std::string_view text) const {
  const std::u32string t = decode(text);
  // Greedy walk that falls back to the latest star: linear in practice, no recursion.
  std::size_t p = 0, i = 0;
  std::size_t star = std::u32string::npos, resume = 0;
  while (i < t.size()) {
    if (p < tokens_.size() && tokens_[p].kind == Token::Kind::any_run) {
      star = p++;
      resume = i;
    } else if (p < tokens_.size() && tokens_[p].accepts(t[i])) {
      ++p;
      ++i;
    } else if (star != std::u32string::npos) {
      p = star + 1;
      i = ++resume;
    } else {
      return false;
    }
  }
  while (p < tokens_.size() && tokens_[p].kind == Token::Kind::any_run) ++p;
  return p == tokens_.size();
}

}  // namespace kv::acl

#define PCRE2_CODE_UNIT_WIDTH 8
#include "plugins/regex.hpp"

#include <pcre2.h>

#include <algorithm>
#include <cstdint>

namespace kv::plugins {
namespace {

// Unicode's word class, as members of a bracket class: letters and other alphabetic
// characters, combining marks, decimal digits, connector punctuation and the two join
// controls. PCRE2's own `\w` (letters, all numbers and "_") is not this class.
constexpr std::string_view kWordMembers = R"(\p{Alphabetic}\p{M}\p{Nd}\p{Pc}\x{200C}\x{200D})";

std::string word_class() { return "[" + std::string(kWordMembers) + "]"; }
std::string non_word_class() { return "[^" + std::string(kWordMembers) + "]"; }

// The length of the escape at `at` (a backslash): `\cX` takes the character after it as
// well, whatever it is, so that `\c\` does not start another escape.
std::size_t escape_length(std::string_view in, std::size_t at) {
  if (at + 1 >= in.size()) return in.size() - at;
  if (in[at + 1] == 'c' && at + 2 < in.size()) return 3;
  return 2;
}

// A `\Q...\E` run at `at`: everything up to and including `\E` (or the end) is literal.
std::size_t quoted_length(std::string_view in, std::size_t at) {
  const std::size_t end = in.find("\\E", at + 2);
  return end == std::string_view::npos ? in.size() - at : end + 2 - at;
}

// A POSIX class such as `[:alpha:]` at `at` inside a bracket class, as PCRE2 recognises it;
// 0 when there is none.
std::size_t posix_length(std::string_view in, std::size_t at) {
  if (at + 1 >= in.size()) return 0;
  const char terminator = in[at + 1];
  if (terminator != ':' && terminator != '.' && terminator != '=') return 0;
  for (std::size_t i = at + 2; i < in.size(); ++i) {
    if (in[i] == '\\' && i + 1 < in.size() && (in[i + 1] == ']' || in[i + 1] == '\\')) {
      ++i;
    } else if (in[i] == ']' || (in[i] == '[' && i + 1 < in.size() && in[i + 1] == terminator)) {
      return 0;
    } else if (in[i] == terminator && i + 1 < in.size() && in[i + 1] == ']') {
      return i + 2 - at;
    }
  }
  return 0;
}

// Items of a bracket class placed after "[": a leading "^" would negate it.
std::string class_of(const std::string& items) {
  return "[" + (items.starts_with('^') ? "\\" + items : items) + "]";
}

// The bracket class that starts at `at`, with `\w` replaced by the word members. A `\W`
// among the items cannot be written as members, so such a class becomes a group:
// [X\W] is "one of X, or a non-word character" and [^X\W] is "a word character not in X".
// Returns where the class ends.
std::size_t rewrite_class(std::string_view in, std::size_t at, std::string& out) {
  std::size_t i = at + 1;
  const bool negated = i < in.size() && in[i] == '^';
  if (negated) ++i;
  std::string items;
  bool changed = false, non_word = false;
  if (i < in.size() && in[i] == ']') items += in[i++];  // a "]" first is a member
  while (i < in.size() && in[i] != ']') {
    std::size_t length = 1;
    if (in[i] == '\\' && i + 1 < in.size()) {
      if (in[i + 1] == 'w' || in[i + 1] == 'W') {
        changed = true;
        if (in[i + 1] == 'w')
          items += kWordMembers;
        else
          non_word = true;
        i += 2;
        continue;
      }
      length = in[i + 1] == 'Q' ? quoted_length(in, i) : escape_length(in, i);
    } else if (in[i] == '[') {
      length = std::max<std::size_t>(1, posix_length(in, i));
    }
    items += in.substr(i, length);
    i += length;
  }
  if (i < in.size()) ++i;  // the closing "]"
  if (!changed) {
    out += in.substr(at, i - at);
  } else if (!non_word) {
    out += (negated ? "[^" : "[") + items + "]";
  } else if (items.empty()) {
    out += negated ? word_class() : non_word_class();
  } else if (!negated) {
    out += "(?:" + class_of(items) + "|" + non_word_class() + ")";
  } else {
    out += "(?:(?!" + class_of(items) + ")" + word_class() + ")";
  }
  return i;
}

// The expression with `\w` and `\W` meaning Unicode's word class and its complement.
// Escaped backslashes, `\Q...\E` runs and `(?#...)` comments are left as they are.
std::string with_unicode_word_class(std::string_view in) {
  std::string out;
  std::size_t i = 0;
  while (i < in.size()) {
    if (in[i] == '\\' && i + 1 < in.size() && (in[i + 1] == 'w' || in[i + 1] == 'W')) {
      out += in[i + 1] == 'w' ? word_class() : non_word_class();
      i += 2;
      continue;
    }
    if (in[i] == '[') {
      i = rewrite_class(in, i, out);
      continue;
    }
    std::size_t length = 1;
    if (in[i] == '\\') {
      length = i + 1 < in.size() && in[i + 1] == 'Q' ? quoted_length(in, i) : escape_length(in, i);
    } else if (in.substr(i, 3) == "(?#") {
      const std::size_t end = in.find(')', i);
      length = end == std::string_view::npos ? in.size() - i : end + 1 - i;
    }
    out += in.substr(i, length);
    i += length;
  }
  return out;
}

constexpr uint32_t kOptions = PCRE2_UTF | PCRE2_UCP;

pcre2_code* compile_text(std::string_view text, int& error, PCRE2_SIZE& offset) {
  return pcre2_compile(reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), kOptions, &error,
                       &offset, nullptr);
}

std::string error_message(int error) {
  PCRE2_UCHAR message[256];
  pcre2_get_error_message(error, message, sizeof message);
  return reinterpret_cast<const char*>(message);
}

}  // namespace

void Regex::Free::operator()(pcre2_real_code_8* code) const { pcre2_code_free(code); }

Result<Regex> Regex::compile(std::string expression) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  // The expression as written is checked first, so that a syntax error names the place
  // in the text its author wrote.
  std::unique_ptr<pcre2_code, Free> written(compile_text(expression, error, offset));
  if (!written) {
    return fail("invalid regular expression " + expression + ": " + error_message(error) +
                " at offset " + std::to_string(offset));
  }
  pcre2_code* code = compile_text(with_unicode_word_class(expression), error, offset);
  if (!code) return fail("invalid regular expression " + expression + ": " + error_message(error));
  return Regex(std::move(expression), code);
}

bool Regex::search(std::string_view text) const {
  // Match data per call: the compiled code is shared between threads, the match state is not.
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
      pcre2_match_data_create_from_pattern(code_.get(), nullptr), &pcre2_match_data_free);
  if (!match) return false;
  // Text that is not valid UTF-8 fails the match with an error code, so it never passes.
  const int found = pcre2_match(code_.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(),
                                0, 0, match.get(), nullptr);
  return found >= 0;
}

}  // namespace kv::plugins

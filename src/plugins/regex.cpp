#define PCRE2_CODE_UNIT_WIDTH 8
#include "plugins/regex.hpp"

#include <pcre2.h>

namespace kv::plugins {

void Regex::Free::operator()(pcre2_real_code_8* code) const { pcre2_code_free(code); }

Result<Regex> Regex::compile(std::string expression) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression.data()), expression.size(),
                                   PCRE2_UTF | PCRE2_UCP, &error, &offset, nullptr);
  if (!code) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    return fail("invalid regular expression " + expression + ": " + reinterpret_cast<const char*>(message) +
                " at offset " + std::to_string(offset));
  }
  return Regex(std::move(expression), code);
}

bool Regex::search(std::string_view text) const {
  // Match data per call: the compiled code is shared between threads, the match state is not.
  std::unique_ptr<pcre2_match_data, decltype(&pcre2_match_data_free)> match(
      pcre2_match_data_create_from_pattern(code_.get(), nullptr), &pcre2_match_data_free);
  if (!match) return false;
  // Text that is not valid UTF-8 fails the match with an error code, so it never passes.
  const int found =
      pcre2_match(code_.get(), reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, match.get(), nullptr);
  return found >= 0;
}

}  // namespace kv::plugins

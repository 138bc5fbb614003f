// A small absolute-URL parser for the configuration's addresses, and percent-decoding.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/result.hpp"

namespace kv {

struct Url {
  std::string scheme;          // lower case
  bool has_authority = false;  // "//" after the scheme
  std::string userinfo;
  std::string host;  // lower case for the web schemes; "[...]" kept for IPv6
  std::optional<std::uint16_t> port;
  std::string path;  // "/" at least for the web schemes
  std::optional<std::string> query;
  std::optional<std::string> fragment;

  std::string text() const;
  bool operator==(const Url&) const = default;
};

// Parses an absolute URL ("scheme:" first); the error says why `text` is not one.
Result<Url> parse_url(std::string_view text);

// `text` with its ASCII letters in lower case, as schemes and web host names compare.
std::string ascii_lower(std::string_view text);

// The port a web scheme (http, https, ws, wss, ftp) means when an address names none;
// nothing for any other scheme.
std::optional<std::uint16_t> default_port(std::string_view scheme);

// "%XX" (either case) becomes the byte XX; a "%" without two hex digits stays as it is.
std::string percent_decode(std::string_view text);

// As percent_decode, but a "%" without two hex digits makes the whole text fail.
std::optional<std::string> percent_decode_strict(std::string_view text);

}  // namespace kv

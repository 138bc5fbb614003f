/*
 * Parses absolute URL text into a Url and prints it back, following browsers' rules for the web
 * schemes listed in kWebSchemes. parse_url removes the fragment, then the query, then reads an
 * optional "//" authority and keeps the rest as the path. Web hosts are lowercased and given "/"
 * as the default path; other schemes keep the host and the path exactly as written. The
 * percent-decoding helpers stand apart from the parser.
 */
#include "core/url.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>

namespace kv {
namespace {

// Schemes whose URLs always have a host and a path, as browsers treat them, with their
// default ports.
constexpr std::array<std::pair<std::string_view, std::uint16_t>, 5> kWebSchemes{
    {{"http", 80}, {"https", 443}, {"ws", 80}, {"wss", 443}, {"ftp", 21}}};

bool is_web_scheme(std::string_view scheme) { return default_port(scheme).has_value(); }

// Space, every control byte and DEL; bytes of 0x80 and above are allowed.
bool is_forbidden(char c) { return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F; }

bool is_host_char(char c) {
  return !is_forbidden(c) && std::string_view("#%/:<>?@[\\]^|").find(c) == std::string_view::npos;
}

int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes every escape; a broken one is kept as it is, or, when `strict`, fails the text.
std::optional<std::string> decode_percent(std::string_view text, bool strict) {
  std::string bytes;
  bytes.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      bytes += text[i];
      continue;
    }
    // An escape needs two more characters after '%'; when fewer remain, both values are -1 and the
    // escape counts as broken.
    const int high = i + 2 < text.size() ? hex_value(text[i + 1]) : -1;
    const int low = i + 2 < text.size() ? hex_value(text[i + 2]) : -1;
    if (high < 0 || low < 0) {
      if (strict) return std::nullopt;
      bytes += text[i];
      continue;
    }
    // "a%2fb" decodes to "a/b"; both hex cases are accepted.
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return bytes;
}

Error invalid(std::string_view text, std::string_view why) {
  return fail("invalid URL `" + std::string(text) + "`: " + std::string(why));
}

}  // namespace

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::optional<std::uint16_t> default_port(std::string_view scheme) {
  for (const auto& [name, port] : kWebSchemes) {
    if (name == scheme) return port;
  }
  return std::nullopt;
}

// Appended piece by piece: GCC 12 misreads ":" + text as an overlapping copy (-Wrestrict).
std::string Url::text() const {
  std::string out = scheme + ":";
  if (has_authority) {
    out += "//";
    if (!userinfo.empty()) out.append(userinfo).append("@");
    out += host;
    if (port) out.append(":").append(std::to_string(*port));
  }
  out += path;
  if (query) out.append("?").append(*query);
  if (fragment) out.append("#").append(*fragment);
  return out;
}

Result<Url> parse_url(std::string_view text) {
  // Checked on the whole text first, so a space anywhere, even in the fragment, rejects the URL.
  if (std::any_of(text.begin(), text.end(), is_forbidden)) {
    return invalid(text, "contains a space or control character");
  }
  const std::size_t colon = text.find(':');
  const std::string_view scheme = colon == std::string_view::npos ? "" : text.substr(0, colon);
  const bool scheme_ok =
      !scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme.front())) &&
      std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
      });
  if (!scheme_ok) return invalid(text, "relative URL without a scheme");

  Url url;
  url.scheme = ascii_lower(scheme);
  std::string_view rest = text.substr(colon + 1);

  // The fragment is removed before the query, so in "a:b#c?d" the fragment is "c?d" and there is
  // no query.
  if (const std::size_t hash = rest.find('#'); hash != std::string_view::npos) {
    url.fragment = std::string(rest.substr(hash + 1));
    rest = rest.substr(0, hash);
  }
  if (const std::size_t question = rest.find('?'); question != std::string_view::npos) {
    url.query = std::string(rest.substr(question + 1));
    rest = rest.substr(0, question);
  }

  const bool web = is_web_scheme(url.scheme);
  if (rest.starts_with("//")) {
    rest.remove_prefix(2);
    url.has_authority = true;
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? "" : rest.substr(slash);
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
      url.userinfo = std::string(authority.substr(0, at));
      authority = authority.substr(at + 1);
    }
    std::string_view host = authority;
    std::optional<std::string_view> port;  // empty: the scheme's default port
    // Inside brackets the colons belong to the address, so the port can only come after ']'.
    if (authority.starts_with('[')) {
      const std::size_t close = authority.find(']');
      if (close == std::string_view::npos) return invalid(text, "invalid IPv6 address");
      host = authority.substr(0, close + 1);
      const std::string_view inner = host.substr(1, host.size() - 2);
      if (inner.empty() || !std::all_of(inner.begin(), inner.end(), [](char c) {
            return std::isxdigit(static_cast<unsigned char>(c)) || c == ':' || c == '.';
          })) {
        return invalid(text, "invalid IPv6 address");
      }
      const std::string_view after = authority.substr(close + 1);
      // "[::1]x" is refused here, while "[::1]" and "[::1]:8080" pass.
      if (!after.empty() && !after.starts_with(':')) return invalid(text, "invalid IPv6 address");
      if (!after.empty()) port = after.substr(1);
    } else if (const std::size_t port_colon = authority.rfind(':');
               port_colon != std::string_view::npos) {
      host = authority.substr(0, port_colon);
      port = authority.substr(port_colon + 1);
    }
    // As browsers read file addresses: a host only, even an empty "@" or ":" is refused.
    if (url.scheme == "file" && (at != std::string_view::npos || port)) {
      return invalid(text, "a file address has no user name or port");
    }
    // A bracketed host was already checked above; any other host may not contain ':', '@', '/',
    // '[', ']' or the other listed delimiters.
    if (!host.starts_with('[') && !std::all_of(host.begin(), host.end(), is_host_char)) {
      return invalid(text, "invalid character in host");
    }
    if (host.empty() && web) return invalid(text, "empty host");
    if (port && !port->empty()) {
      unsigned value = 0;
      const auto [end, error] = std::from_chars(port->data(), port->data() + port->size(), value);
      // from_chars into an unsigned type refuses a sign, and the range check refuses 65536 and
      // above, so "+80", "-1" and "70000" all fail.
      if (error != std::errc{} || end != port->data() + port->size() || value > 65535) {
        return invalid(text, "invalid port number");
      }
      url.port = static_cast<std::uint16_t>(value);
    }
    url.host = web ? ascii_lower(host) : std::string(host);
  } else if (web) {
    // "http:example.com" is refused, while a non-web scheme without "//", such as "mailto:a@b",
    // keeps everything after the colon as its path.
    return invalid(text, "missing \"//\" and host");
  }

  // Made whole and moved in: GCC 12 misreads assigning "/" over it as an overlapping copy.
  url.path = std::string(web && rest.empty() ? std::string_view("/") : rest);
  // A web URL with nothing after the host gets the path "/"; other schemes may keep an empty path.
  return url;
}

// Broken escapes are kept when not strict, so decode_percent always returns a value here: "100%"
// stays "100%", while the strict form gives nothing for it.
std::string percent_decode(std::string_view text) { return *decode_percent(text, false); }

std::optional<std::string> percent_decode_strict(std::string_view text) {
  return decode_percent(text, true);
}

}  // namespace kv

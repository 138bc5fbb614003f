#include "acl/origin.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>

#include "core/url.hpp"

namespace kv::acl {
namespace {

struct Origin {
  std::string scheme, host;
  std::uint16_t port = 0;  // the scheme's default when the address names none; 0: no default
};

// Scheme, host and port of an absolute address; nothing for a text that is none.
std::optional<Origin> parse_origin(std::string_view text) {
  Result<Url> url = parse_url(text);
  if (!url) return std::nullopt;
  // Host names are case-blind for the web schemes (parse_url has lower-cased them) and for
  // file addresses; those of other schemes, the page scheme's among them, stay as written.
  std::string host = url->scheme == "file" ? ascii_lower(url->host) : std::move(url->host);
  const std::uint16_t port = url->port.value_or(default_port(url->scheme).value_or(0));
  return Origin{std::move(url->scheme), std::move(host), port};
}

}  // namespace

CallOrigin classify_origin(std::string_view current_url, const OriginRules& rules) {
  CallOrigin call{false, std::string(current_url)};
  const auto origin = parse_origin(current_url);
  // Addresses without a host ("about:blank", "data:...", "file:///...") are never local.
  if (!origin || origin->host.empty()) return call;
  const std::string page_scheme = ascii_lower(rules.page_scheme);
  // The page origin of the internal scheme itself.
  if (origin->scheme == page_scheme && origin->host == rules.page_host) call.local = true;
  // The window's start page.
  const auto app = parse_origin(rules.app_url);
  if (app && origin->scheme == app->scheme && origin->host == app->host &&
      origin->port == app->port) {
    call.local = true;
  }
  // "<registered scheme>.localhost" under the page scheme.
  constexpr std::string_view kSuffix = ".localhost";
  if (origin->scheme == page_scheme && std::string_view(origin->host).ends_with(kSuffix)) {
    const std::string_view name =
        std::string_view(origin->host).substr(0, origin->host.size() - kSuffix.size());
    if (std::find(rules.registered_schemes.begin(), rules.registered_schemes.end(), name) !=
        rules.registered_schemes.end()) {
      call.local = true;
    }
  }
  return call;
}

}  // namespace kv::acl

#include "acl/origin.hpp"

#include <algorithm>
#include <array>
#include <cctype>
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

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::uint16_t default_port(std::string_view scheme) {
  static constexpr std::array<std::pair<std::string_view, std::uint16_t>, 5> kPorts{
      {{"http", 80}, {"https", 443}, {"ws", 80}, {"wss", 443}, {"ftp", 21}}};
  for (auto [name, port] : kPorts) {
    if (name == scheme) return port;
  }
  return 0;
}

// Scheme, host and port of an absolute address; nothing for a text that is none.
std::optional<Origin> parse_origin(std::string_view text) {
  Result<Url> url = parse_url(text);
  if (!url) return std::nullopt;
  // Host names of web schemes are case-blind; those of other schemes are kept as written.
  std::string host = url->scheme == "file" ? lower(url->host) : std::move(url->host);
  const std::uint16_t port = url->port.value_or(default_port(url->scheme));
  return Origin{std::move(url->scheme), std::move(host), port};
}

}  // namespace

CallOrigin classify_origin(std::string_view current_url, const OriginRules& rules) {
  CallOrigin call{false, std::string(current_url)};
  const auto origin = parse_origin(current_url);
  // Addresses without a host ("about:blank", "data:...", "file:///...") are never local.
  if (!origin || origin->host.empty()) return call;
  const std::string page_scheme = lower(rules.page_scheme);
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

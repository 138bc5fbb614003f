#include "acl/origin.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>

namespace kv::acl {
namespace {

struct Origin {
  std::string scheme, host, port;  // port empty when absent or the scheme's default
};

std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

std::string_view default_port(std::string_view scheme) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kPorts{
      {{"http", "80"}, {"https", "443"}, {"ws", "80"}, {"wss", "443"}, {"ftp", "21"}}};
  for (auto [name, port] : kPorts) {
    if (name == scheme) return port;
  }
  return {};
}

bool has_dns_host(std::string_view scheme) { return !default_port(scheme).empty() || scheme == "file"; }

// Scheme, host and port of an absolute address; nothing for a text that is none.
std::optional<Origin> parse_origin(std::string_view url) {
  const auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(url[0])))
    return std::nullopt;
  for (char c : url.substr(0, colon)) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }
  Origin origin;
  origin.scheme = lower(url.substr(0, colon));
  std::string_view rest = url.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return origin;  // no authority: "about:blank", "data:..."
  rest.remove_prefix(2);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority, port;
  const auto close = authority.rfind(']');
  const auto port_colon = authority.rfind(':');
  if (port_colon != std::string_view::npos && (close == std::string_view::npos || port_colon > close)) {
    host = authority.substr(0, port_colon);
    port = authority.substr(port_colon + 1);
  }
  // Host names of web schemes are case-blind; those of other schemes are kept as written.
  origin.host = has_dns_host(origin.scheme) ? lower(host) : std::string(host);
  if (port != default_port(origin.scheme)) origin.port = std::string(port);
  return origin;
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
  if (app && origin->scheme == app->scheme && origin->host == app->host && origin->port == app->port) call.local = true;
  // "<registered scheme>.localhost" under the page scheme.
  constexpr std::string_view kSuffix = ".localhost";
  if (origin->scheme == page_scheme && std::string_view(origin->host).ends_with(kSuffix)) {
    const std::string_view name = std::string_view(origin->host).substr(0, origin->host.size() - kSuffix.size());
    if (std::find(rules.registered_schemes.begin(), rules.registered_schemes.end(), name) !=
        rules.registered_schemes.end()) {
      call.local = true;
    }
  }
  return call;
}

}  // namespace kv::acl

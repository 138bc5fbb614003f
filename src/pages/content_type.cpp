/*
 * Picks a served page's Content-Type in three steps: content_type_of first checks the bytes
 * against fixed signatures and then against an HTML start, then maps the path's last extension
 * through a fixed table, and falls back to text/html when neither gives a type. The tables are
 * constant arrays searched in order, so the first matching entry wins, and nothing is shared or
 * changed between calls.
 */
#include "pages/content_type.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace kv::pages {
namespace {

struct Magic {
  std::string_view prefix;
  std::string_view type;
};

constexpr std::array kMagic{
    Magic{kPngSignature, "image/png"},   Magic{"GIF87a", "image/gif"}, Magic{"GIF89a", "image/gif"},
    Magic{"\xFF\xD8\xFF", "image/jpeg"}, Magic{"wOFF", "font/woff"},   Magic{"wOF2", "font/woff2"},
};

// A document type declaration or the start tags that mark a document as HTML; each must
// be followed by a space or ">".
constexpr std::array<std::string_view, 16> kHtmlStarts{
    "<!DOCTYPE HTML", "<HTML", "<HEAD",  "<SCRIPT", "<IFRAME", "<H1",   "<DIV", "<FONT",
    "<TABLE",         "<A",    "<STYLE", "<TITLE",  "<B",      "<BODY", "<BR",  "<P",
};

struct Extension {
  std::string_view name;
  std::string_view type;
};

// Extensions are compared after lower-casing, so entries must be in lower case. A name matches
// only whole: "woff2" is never taken for "woff".
constexpr std::array kExtensions{
    Extension{"html", "text/html"},        Extension{"htm", "text/html"},
    Extension{"js", "text/javascript"},    Extension{"mjs", "text/javascript"},
    Extension{"css", "text/css"},          Extension{"json", "application/json"},
    Extension{"map", "application/json"},  Extension{"png", "image/png"},
    Extension{"svg", "image/svg+xml"},     Extension{"gif", "image/gif"},
    Extension{"jpg", "image/jpeg"},        Extension{"jpeg", "image/jpeg"},
    Extension{"webp", "image/webp"},       Extension{"ico", "image/vnd.microsoft.icon"},
    Extension{"woff2", "font/woff2"},      Extension{"woff", "font/woff"},
    Extension{"ttf", "font/ttf"},          Extension{"otf", "font/otf"},
    Extension{"wasm", "application/wasm"}, Extension{"txt", "text/plain"},
};

bool is_space(std::uint8_t b) {
  return b == ' ' || b == '\t' || b == '\n' || b == '\r' || b == '\f';
}

// Leading whitespace is skipped first, so "\n  <html>" counts. The tag is compared without regard
// to case by upper-casing each byte. It also needs one more byte after it, so "<html" alone (rest
// 5, not above 5) does not count.
bool starts_html(std::span<const std::uint8_t> bytes) {
  const auto text = std::find_if_not(bytes.begin(), bytes.end(), is_space);
  const auto rest = static_cast<std::size_t>(bytes.end() - text);
  return std::any_of(kHtmlStarts.begin(), kHtmlStarts.end(), [&](std::string_view start) {
    if (rest <= start.size()) return false;
    for (std::size_t i = 0; i < start.size(); ++i) {
      if (std::toupper(text[i]) != static_cast<unsigned char>(start[i])) return false;
    }
    const std::uint8_t after = text[start.size()];
    return after == ' ' || after == '>';
  });
}

// Signatures are tried before the HTML check, and bytes shorter than a signature never match it.
std::string_view sniff(std::span<const std::uint8_t> bytes) {
  for (const Magic& magic : kMagic) {
    if (bytes.size() >= magic.prefix.size() &&
        std::equal(magic.prefix.begin(), magic.prefix.end(), bytes.begin(),
                   [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; })) {
      return magic.type;
    }
  }
  return starts_html(bytes) ? "text/html" : "";
}

std::string_view by_extension(std::string_view path) {
  // Only the last dot of the last segment counts: "a.b/c" has no extension, "x.tar.gz" gives "gz",
  // and "Page.HTML" gives text/html.
  const std::size_t segment = path.find_last_of("/\\");
  const std::string_view name = segment == std::string_view::npos ? path : path.substr(segment + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return "";
  std::string extension(name.substr(dot + 1));
  for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const Extension& known : kExtensions) {
    if (known.name == extension) return known.type;
  }
  return "";
}

}  // namespace

std::string_view content_type_of(std::span<const std::uint8_t> bytes, std::string_view path) {
  if (const std::string_view sniffed = sniff(bytes); !sniffed.empty()) return sniffed;
  if (const std::string_view named = by_extension(path); !named.empty()) return named;
  return "text/html";
}

}  // namespace kv::pages

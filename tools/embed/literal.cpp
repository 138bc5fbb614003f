/*
 * Turns bytes into C++ string-literal text: append_byte keeps printable ASCII and writes other
 * bytes as three-digit octal escapes, and write_array splits the text into adjacent literals of
 * about kLineWidth characters.
 */
#include <array>

#include "embed.hpp"

namespace kv::embed {
namespace {

constexpr std::size_t kLineWidth = 96;

void append_byte(std::string& out, std::uint8_t b) {
  // Three-digit octal never swallows a following digit, unlike "\x".
  if (b == '"' || b == '\\' || b == '?' || b < 0x20 || b >= 0x7F) {
    // Example: byte 0xE9 (233) gives digits 3, 5 and 1, so the escape is \351.
    const std::array<char, 4> escape{'\\', static_cast<char>('0' + (b >> 6)),
                                     static_cast<char>('0' + ((b >> 3) & 7)),
                                     static_cast<char>('0' + (b & 7))};
    out.append(escape.data(), escape.size());
  } else {
    out += static_cast<char>(b);
  }
}

}  // namespace

std::string string_literal(std::string_view text) {
  std::string out = "\"";
  for (char c : text) append_byte(out, static_cast<std::uint8_t>(c));
  return out + "\"";
}

void write_array(std::ostream& out, std::string_view type, std::string_view name,
                 std::span<const std::uint8_t> bytes) {
  out << "constexpr " << type << " " << name << "[] =";
  std::string line;
  for (std::uint8_t b : bytes) {
    append_byte(line, b);
    if (line.size() >= kLineWidth) {
      out << "\n    \"" << line << '"';
      line.clear();
    }
  }
  // An empty span still gets one empty literal so the declaration compiles, and a full last line
  // was already written inside the loop.
  if (!line.empty() || bytes.empty()) out << "\n    \"" << line << '"';
  out << ";\n";
}

}  // namespace kv::embed

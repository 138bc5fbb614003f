/*
 * Parses, prints and orders semantic versions. parse() removes the build part after the first '+',
 * then the pre-release part after the first remaining '-', and reads what is left as three plain
 * numbers. Identifiers are kept as text; the private helpers split and compare them, and the
 * comparison operator uses those helpers for precedence.
 */
#include "app/semver.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <tuple>

namespace kv::app {
namespace {

bool is_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

bool is_identifier(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
  });
}

// Keeps empty pieces, so "a..b" and a trailing dot each yield an empty identifier that the callers
// reject; text with no separator gives one piece.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    const std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  // The first part gets no leading dot, so {"alpha", "1"} becomes "alpha.1".
  for (const std::string& part : parts) out += (out.empty() ? "" : ".") + part;
  return out;
}

// Numeric identifiers compare as numbers and rank below alphanumeric ones.
std::strong_ordering compare_identifier(std::string_view a, std::string_view b) {
  const bool a_number = is_digits(a);
  const bool b_number = is_digits(b);
  if (a_number && b_number) {
    // This only holds because both are all digits with no leading zeros, so the longer one is
    // larger: "10" against "9" is greater by length alone.
    if (a.size() != b.size()) return a.size() <=> b.size();  // no leading zeros
    return a.compare(b) <=> 0;
  }
  // A numeric identifier sorts before any alphanumeric one, so "1" < "alpha".
  if (a_number != b_number)
    return a_number ? std::strong_ordering::less : std::strong_ordering::greater;
  return a.compare(b) <=> 0;
}

std::strong_ordering compare_identifiers(const std::vector<std::string>& a,
                                         const std::vector<std::string>& b) {
  // Compares identifier by identifier; when one list is a prefix of the other, the shorter one is
  // less, so alpha < alpha.1.
  return std::lexicographical_compare_three_way(
      a.begin(), a.end(), b.begin(), b.end(),
      [](const std::string& x, const std::string& y) { return compare_identifier(x, y); });
}

}  // namespace

Result<SemVer> SemVer::parse(std::string_view text) {
  const auto invalid = [text](std::string_view why) {
    return fail("invalid semantic version `" + std::string(text) + "`: " + std::string(why));
  };

  std::string_view rest = text;
  SemVer version;
  // The build part is removed first, so a '-' inside it (as in 1.0.0+build-7) is not taken as the
  // start of a pre-release.
  if (const std::size_t plus = rest.find('+'); plus != std::string_view::npos) {
    for (std::string_view part : split(rest.substr(plus + 1), '.')) {
      if (!is_identifier(part)) return invalid("empty or invalid build identifier");
      version.build.emplace_back(part);
    }
    rest = rest.substr(0, plus);
  }
  // Only the first '-' splits, so in 1.0.0-x-y the pre-release is the single identifier "x-y",
  // which is valid because identifiers may contain '-'.
  if (const std::size_t minus = rest.find('-'); minus != std::string_view::npos) {
    for (std::string_view part : split(rest.substr(minus + 1), '.')) {
      if (!is_identifier(part)) return invalid("empty or invalid pre-release identifier");
      // Leading zeros are refused only in numeric pre-release identifiers: "01" fails, but "0a"
      // and "0" pass. Build identifiers are not checked for this.
      if (is_digits(part) && part.size() > 1 && part.front() == '0') {
        return invalid("pre-release number with a leading zero");
      }
      version.pre.emplace_back(part);
    }
    rest = rest.substr(0, minus);
  }

  const std::vector<std::string_view> numbers = split(rest, '.');
  if (numbers.size() != 3) return invalid("expected major.minor.patch");
  // A table of pointers lets one loop fill major, minor and patch in order.
  std::uint64_t* const fields[] = {&version.major, &version.minor, &version.patch};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string_view number = numbers[i];
    if (!is_digits(number)) return invalid("version numbers must be digits");
    if (number.size() > 1 && number.front() == '0')
      return invalid("version number with a leading zero");
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), *fields[i]);
    // from_chars reports out of range when a number does not fit in 64 bits. Because of the digit
    // check above, a rejection here can only mean the number is too large.
    if (error != std::errc{} || end != number.data() + number.size()) {
      return invalid("version number too large");
    }
  }
  return version;
}

std::string SemVer::text() const {
  std::string out =
      std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
  // Appended, not "-" + text: GCC 12 misreads that as an overlapping copy (-Wrestrict).
  if (!pre.empty()) out.append("-").append(join(pre));
  if (!build.empty()) out.append("+").append(join(build));
  return out;
}

std::strong_ordering SemVer::operator<=>(const SemVer& other) const {
  // The three numbers decide first, so 1.10.0 > 1.9.0, whatever the pre-release parts are.
  if (auto c = std::tie(major, minor, patch) <=> std::tie(other.major, other.minor, other.patch);
      c != 0) {
    return c;
  }
  // A pre-release ranks below the release itself.
  if (pre.empty() != other.pre.empty()) {
    return pre.empty() ? std::strong_ordering::greater : std::strong_ordering::less;
  }
  if (auto c = compare_identifiers(pre, other.pre); c != 0) return c;
  // Build identifiers break ties only after equal precedence. This keeps 1.0.0+a and 1.0.0+b from
  // comparing equal when == would call them different.
  return compare_identifiers(build, other.build);
}

}  // namespace kv::app

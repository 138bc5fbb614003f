/*
 * Reads and writes whole files as raw bytes; write_file compares the current contents first and
 * leaves an identical file untouched.
 */
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "embed.hpp"

namespace kv::embed {

std::vector<std::uint8_t> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_file(const std::filesystem::path& path, const std::string& text) {
  if (std::filesystem::exists(path)) {
    const std::vector<std::uint8_t> old = read_file(path);
    if (std::string(old.begin(), old.end()) == text) return;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Flushing before the check makes a failed write throw here instead of being lost when the
  // stream closes.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace kv::embed

// Build tool of the host: embeds the built page, the window icon and the page-side
// scripts into generated C++ sources, and gives the icon's PNG for installing.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "embed.hpp"

namespace {

int usage() {
  std::cerr << "usage: kv-embed pages <page folder> <out.cpp>\n"
               "       kv-embed icon <icon.ico> <out.cpp>\n"
               "       kv-embed icon-png <icon.ico> <out.png>\n"
               "       kv-embed text <out.cpp> <header> <namespace> <function>=<file>...\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 3 && args[0] == "pages") return kv::embed::embed_pages(args[1], args[2]);
    if (args.size() == 3 && args[0] == "icon") return kv::embed::embed_icon(args[1], args[2]);
    if (args.size() == 3 && args[0] == "icon-png")
      return kv::embed::extract_icon_png(args[1], args[2]);
    if (args.size() >= 4 && args[0] == "text") {
      return kv::embed::embed_text(args[1], args[2], args[3], std::span(args).subspan(4));
    }
  } catch (const std::exception& e) {
    std::cerr << "kv-embed: " << e.what() << '\n';
    return 1;
  }
  return usage();
}

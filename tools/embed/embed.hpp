// kv-embed: turns files of the project into C++ sources with their bytes in read-only
// data. Each mode returns the process exit code and reports its own failures on stderr.
#pragma once
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kv::embed {

// `kv-embed pages <page folder> <out.cpp>`: every file of the folder, Brotli-compressed.
int embed_pages(const std::filesystem::path& folder, const std::filesystem::path& out);
// `kv-embed icon <icon.ico> <out.cpp>`: the 256-pixel image as RGBA, rows top to bottom.
int embed_icon(const std::filesystem::path& ico, const std::filesystem::path& out);
// `kv-embed icon-png <icon.ico> <out.png>`: the 256-pixel image as the PNG file it is stored as.
int extract_icon_png(const std::filesystem::path& ico, const std::filesystem::path& out);
// `kv-embed text <out.cpp> <header> <namespace> <function>=<file>...`: each file's text
// behind a function returning std::string_view, after with_host_names; each expanded text
// is also written beside out.cpp under its file's name, for the scripts' browser tests.
int embed_text(const std::filesystem::path& out, std::string_view header,
               std::string_view name_space, std::span<const std::string> entries);
// The page-side scripts take what they share with the host from placeholders, so each fact
// is written once, in the host: "@KV_MESSAGE_HANDLER@" becomes the message handler's name,
// "@KV_MAIN_WINDOW@" the label of the one window, "@KV_CORE_COMMANDS@" the JSON record
// {"<group>": [<command>, ...]} of the catalogue's core groups, and
// "@KV_COMMAND:<group>|<command>@" the key "plugin:<group>|<command>" of a command the
// catalogue lists (any other stops the build).
std::string with_host_names(std::string text);

std::vector<std::uint8_t> read_file(const std::filesystem::path& path);
// Writes `text` unless the file already holds exactly that, so nothing recompiles needlessly.
void write_file(const std::filesystem::path& path, const std::string& text);

// `constexpr <type> <name>[] = "...";` holding `bytes`, where `type` is a character type
// such as char or std::uint8_t. A string literal compiles far faster than a brace list;
// its trailing NUL comes along, so callers keep the real length.
void write_array(std::ostream& out, std::string_view type, std::string_view name,
                 std::span<const std::uint8_t> bytes);
// `text` as a C++ string literal, quotes included.
std::string string_literal(std::string_view text);

}  // namespace kv::embed

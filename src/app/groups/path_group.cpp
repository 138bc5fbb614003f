#include "app/groups/path_group.hpp"

#include <filesystem>

#include "app/groups/table_group.hpp"
#include "plugins/arguments.hpp"

namespace kv::app {
namespace {

namespace fs = std::filesystem;

// "a/b/" and "a/b" name the same entry; the root keeps its one separator.
fs::path without_trailing_separator(std::string text) {
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return fs::path(text);
}

std::string normal_form(const fs::path& path) {
  std::string text = path.lexically_normal().string();
  if (text.empty()) return ".";
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

Reply basename(const Json& args, const CommandContext&) {
  auto path = plugins::Arguments(args, "basename").text("path");
  if (!path) return fail(path.error());
  std::string name = without_trailing_separator(*path).filename().string();
  if (name.empty() || name == "/" || name == "." || name == "..") {
    return fail("could not get the base name of `" + *path + "`");
  }
  if (auto ext = args.find("ext"); ext != args.end() && ext->is_string()) {
    const std::string& suffix = ext->get_ref<const std::string&>();
    if (!suffix.empty() && name.size() > suffix.size() && name.ends_with(suffix)) {
      name.resize(name.size() - suffix.size());
    }
  }
  return Json(name);
}

Reply dirname(const Json& args, const CommandContext&) {
  auto path = plugins::Arguments(args, "dirname").text("path");
  if (!path) return fail(path.error());
  fs::path entry = without_trailing_separator(*path);
  if (!entry.has_relative_path()) return fail("could not get the directory name of `" + *path + "`");
  return Json(entry.parent_path().string());
}

Reply extname(const Json& args, const CommandContext&) {
  auto path = plugins::Arguments(args, "extname").text("path");
  if (!path) return fail(path.error());
  std::string extension = without_trailing_separator(*path).extension().string();
  if (extension.size() <= 1) return fail("could not get the extension of `" + *path + "`");
  return Json(extension.substr(1));
}

Reply is_absolute(const Json& args, const CommandContext&) {
  auto path = plugins::Arguments(args, "is_absolute").text("path");
  if (!path) return fail(path.error());
  return Json(fs::path(*path).is_absolute());
}

fs::path joined(const std::vector<std::string>& parts) {
  fs::path result;
  for (const auto& part : parts) result /= part;
  return result;
}

Reply join(const Json& args, const CommandContext&) {
  auto paths = plugins::Arguments(args, "join").text_list("paths");
  if (!paths) return fail(paths.error());
  return Json(normal_form(joined(*paths)));
}

Reply normalize(const Json& args, const CommandContext&) {
  auto path = plugins::Arguments(args, "normalize").text("path");
  if (!path) return fail(path.error());
  return Json(normal_form(*path));
}

Reply resolve(const Json& args, const CommandContext&) {
  auto paths = plugins::Arguments(args, "resolve").text_list("paths");
  if (!paths) return fail(paths.error());
  std::error_code error;
  fs::path absolute = fs::absolute(joined(*paths), error);
  if (error) return fail("could not resolve the path: " + error.message());
  return Json(normal_form(absolute));
}

}  // namespace

std::shared_ptr<CommandGroup> make_path_group() {
  return std::make_shared<TableGroup>("path", TableGroup::Table{
                                                  {"basename", basename},
                                                  {"dirname", dirname},
                                                  {"extname", extname},
                                                  {"is_absolute", is_absolute},
                                                  {"join", join},
                                                  {"normalize", normalize},
                                                  {"resolve", resolve},
                                              });
}

}  // namespace kv::app

/*
 * Exposes the lexical helpers of posix_path as the "path" command group. Each handler reads its
 * arguments by name, turns an argument error into a failed reply, and returns a JSON string or
 * boolean. Only resolve touches the file system, to read the current directory.
 */
#include "app/groups/path_group.hpp"

#include <filesystem>

#include "app/groups/posix_path.hpp"
#include "app/groups/table_group.hpp"
#include "core/arguments.hpp"

namespace kv::app {
namespace {

namespace fs = std::filesystem;
using posix_path::extension;
using posix_path::file_name;
using posix_path::joined;
using posix_path::normal_form;
using posix_path::parent;
using posix_path::without_trailing_separators;

Reply basename(const Json& args, const CommandContext&) {
  auto path = Arguments(args, "basename").text("path");
  if (!path) return fail(path.error());
  // "a/b/" and "a/b" name the same entry.
  std::string_view name = file_name(without_trailing_separators(*path));
  // The root, an empty path, "." and ".." have no base name. For example, "/" stays "/" after
  // trimming, and its file name is empty.
  if (name.empty() || name == "." || name == "..") {
    return fail("could not get the base name of `" + *path + "`");
  }
  // A missing or non-string "ext" is ignored, not rejected.
  if (auto ext = args.find("ext"); ext != args.end() && ext->is_string()) {
    const std::string& suffix = ext->get_ref<const std::string&>();
    // The suffix is removed only when it is shorter than the name: "photo.png" with ext ".png"
    // gives "photo", but ".png" stays whole.
    if (!suffix.empty() && name.size() > suffix.size() && name.ends_with(suffix)) {
      name.remove_suffix(suffix.size());
    }
  }
  return Json(std::string(name));
}

Reply dirname(const Json& args, const CommandContext&) {
  auto path = Arguments(args, "dirname").text("path");
  if (!path) return fail(path.error());
  std::string_view entry = without_trailing_separators(*path);
  // Only the empty path and the root fail; a single relative component such as "a" yields the
  // empty string.
  if (entry.empty() || entry == "/")
    return fail("could not get the directory name of `" + *path + "`");
  return Json(std::string(parent(entry)));
}

Reply extname(const Json& args, const CommandContext&) {
  auto path = Arguments(args, "extname").text("path");
  if (!path) return fail(path.error());
  std::string_view found = extension(without_trailing_separators(*path));
  // extension gives either "" or a dot followed by text, so a size of one is a bare trailing dot,
  // as in "a.". "b.txt" answers "txt", without the dot.
  if (found.size() <= 1) return fail("could not get the extension of `" + *path + "`");
  return Json(std::string(found.substr(1)));
}

Reply is_absolute(const Json& args, const CommandContext&) {
  auto path = Arguments(args, "is_absolute").text("path");
  if (!path) return fail(path.error());
  return Json(posix_path::is_absolute(*path));
}

Reply join(const Json& args, const CommandContext&) {
  auto paths = Arguments(args, "join").text_list("paths");
  if (!paths) return fail(paths.error());
  // For example, ["a", "/b", "c/../d"] joins to "/b/c/../d" and normalises to "/b/d".
  return Json(normal_form(joined(*paths)));
}

Reply normalize(const Json& args, const CommandContext&) {
  auto path = Arguments(args, "normalize").text("path");
  if (!path) return fail(path.error());
  return Json(normal_form(*path));
}

Reply resolve(const Json& args, const CommandContext&) {
  auto paths = Arguments(args, "resolve").text_list("paths");
  if (!paths) return fail(paths.error());
  std::string path = joined(*paths);
  std::error_code error;
  if (path.empty()) {
    error = std::make_error_code(std::errc::invalid_argument);  // it has no absolute form
  } else if (!posix_path::is_absolute(path)) {
    // The current directory is prepended only to relative paths. A failure to read it sets error
    // and ends in the failed reply below.
    path = fs::current_path(error).string() + "/" + path;
  }
  if (error) return fail("could not resolve the path: " + error.message());
  return Json(normal_form(path));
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

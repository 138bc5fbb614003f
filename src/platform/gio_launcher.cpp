#include "platform/gio_launcher.hpp"

#include <gio/gio.h>

#include <algorithm>
#include <cerrno>

#include "core/os_error.hpp"
#include "platform/gio_error.hpp"
#include "platform/handles.hpp"

namespace kv::platform {
namespace {

using AppInfoPtr = ObjectPtr<GAppInfo>;
using FilePtr = ObjectPtr<GFile>;
using VariantPtr = Handle<GVariant, g_variant_unref>;

constexpr int kFileManagerTimeoutMs = 5000;

Result<void> launch_default(const std::string& uri) {
  ErrorPtr error;
  if (!g_app_info_launch_default_for_uri(uri.c_str(), nullptr, error.out())) {
    return fail(describe(error.get()));
  }
  return {};
}

// A local absolute path as a file: address, escaped as needed.
std::string file_uri(const std::string& path) {
  FilePtr file(g_file_new_for_path(path.c_str()));
  return CharPtr(g_file_get_uri(file.get())).get();
}

// The file manager's own interface: selects every item in its folder.
bool show_in_file_manager(const std::vector<std::string>& uris) {
  ErrorPtr error;
  ObjectPtr<GDBusConnection> bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, error.out()));
  if (!bus) return false;
  GVariantBuilder items;
  g_variant_builder_init(&items, G_VARIANT_TYPE("as"));
  for (const auto& uri : uris) g_variant_builder_add(&items, "s", uri.c_str());
  VariantPtr reply(g_dbus_connection_call_sync(
      bus.get(), "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
      "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(ass)", &items, ""), nullptr,
      G_DBUS_CALL_FLAGS_NONE, kFileManagerTimeoutMs, nullptr, error.out()));
  return static_cast<bool>(reply);
}

// GIO starts programs through a helper, so a missing program would not be noticed.
Result<void> find_program(const std::string& program) {
  ErrorPtr error;
  gchar** argv = nullptr;
  if (!g_shell_parse_argv(program.c_str(), nullptr, &argv, error.out()))
    return fail(describe(error.get()));
  CharPtr found(g_find_program_in_path(argv[0]));
  g_strfreev(argv);
  if (!found) return fail(os_error_text(g_strerror(ENOENT), ENOENT));
  return {};
}

}  // namespace

Result<void> GioLauncher::open_default(const std::string& address) {
  return launch_default(address);
}

Result<void> GioLauncher::open_with(const std::string& program, const std::string& address) {
  if (auto found = find_program(program); !found) return found;
  ErrorPtr error;
  AppInfoPtr app(g_app_info_create_from_commandline(program.c_str(), nullptr,
                                                    G_APP_INFO_CREATE_SUPPORTS_URIS, error.out()));
  if (!app) return fail(describe(error.get()));
  GList uris{const_cast<char*>(address.c_str()), nullptr, nullptr};
  if (!g_app_info_launch_uris(app.get(), &uris, nullptr, error.out())) {
    return fail(describe(error.get()));
  }
  return {};
}

Result<void> GioLauncher::reveal(const std::vector<plugins::RevealItem>& items) {
  if (items.empty()) return {};
  std::vector<std::string> uris, folders;
  for (const auto& item : items) {
    uris.push_back(file_uri(item.path));
    std::string folder = file_uri(item.folder);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end())
      folders.push_back(std::move(folder));
  }
  if (show_in_file_manager(uris)) return {};
  for (const auto& folder : folders) {
    if (auto opened = launch_default(folder); !opened) return opened;
  }
  return {};
}

}  // namespace kv::platform

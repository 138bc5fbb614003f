#include "platform/gio_launcher.hpp"

#include <gio/gio.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <mutex>
#include <thread>

#include "core/os_error.hpp"
#include "platform/gio_error.hpp"
#include "platform/handles.hpp"

namespace kv::platform {
namespace {

using AppInfoPtr = ObjectPtr<GAppInfo>;
using FilePtr = ObjectPtr<GFile>;
using VariantPtr = Handle<GVariant, g_variant_unref>;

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

// One show-in-folder request: the items for the file manager, and the folders to open when
// it does not show them.
struct RevealRequest {
  std::vector<std::string> uris;
  std::vector<std::string> folders;
};

// A thread with a main context of its own on which the requests wait for the file
// manager's answer, so neither a worker nor the window's thread waits for it.
class GioLauncher::FileManagerThread {
 public:
  FileManagerThread(plugins::RevealBudget& budget, std::chrono::milliseconds timeout)
      : budget_(budget),
        timeout_ms_(
            static_cast<int>(std::min<std::chrono::milliseconds::rep>(timeout.count(), G_MAXINT))),
        context_(g_main_context_new()),
        loop_(g_main_loop_new(context_, FALSE)),
        cancel_(g_cancellable_new()),
        thread_([this] { run(); }) {}

  ~FileManagerThread() {
    // Cancelled requests still call back; the loop ends after the last of them.
    invoke([this] {
      stopping_ = true;
      g_cancellable_cancel(cancel_.get());
      if (pending() == 0) g_main_loop_quit(loop_);
    });
    thread_.join();
    g_main_loop_unref(loop_);
    g_main_context_unref(context_);
  }

  FileManagerThread(const FileManagerThread&) = delete;
  FileManagerThread& operator=(const FileManagerThread&) = delete;

  void reveal(RevealRequest request) {
    {
      std::lock_guard lock(mutex_);
      ++pending_;
    }
    auto* taken = new Call{this, std::move(request)};
    invoke([taken] { g_bus_get(G_BUS_TYPE_SESSION, taken->self->cancel_.get(), on_bus, taken); });
  }

  void wait_until_idle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return pending_ == 0; });
  }

 private:
  struct Call {
    FileManagerThread* self;
    RevealRequest request;
  };

  void run() {
    g_main_context_push_thread_default(context_);
    g_main_loop_run(loop_);
    g_main_context_pop_thread_default(context_);
  }

  void invoke(std::function<void()> task) {
    g_main_context_invoke_full(
        context_, G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
          (*static_cast<std::function<void()>*>(data))();
          return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(task)),
        [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
  }

  std::size_t pending() {
    std::lock_guard lock(mutex_);
    return pending_;
  }

  static bool cancelled(const GError* error) {
    return g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED);
  }

  // The file manager's own interface: selects every item in its folder.
  static void on_bus(GObject*, GAsyncResult* result, gpointer data) {
    auto* call = static_cast<Call*>(data);
    ErrorPtr error;
    ObjectPtr<GDBusConnection> bus(g_bus_get_finish(result, error.out()));
    if (!bus) return call->self->finish(call, error.get());
    GVariantBuilder items;
    g_variant_builder_init(&items, G_VARIANT_TYPE("as"));
    for (const auto& uri : call->request.uris) g_variant_builder_add(&items, "s", uri.c_str());
    g_dbus_connection_call(
        bus.get(), "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(ass)", &items, ""), nullptr,
        G_DBUS_CALL_FLAGS_NONE, call->self->timeout_ms_, call->self->cancel_.get(), on_shown, call);
  }

  static void on_shown(GObject* bus, GAsyncResult* result, gpointer data) {
    auto* call = static_cast<Call*>(data);
    ErrorPtr error;
    VariantPtr reply(g_dbus_connection_call_finish(G_DBUS_CONNECTION(bus), result, error.out()));
    call->self->finish(call, reply ? nullptr : error.get());
  }

  // Without the file manager's answer the folders are opened instead, as far as the budget
  // allows; the request is answered already, so a folder that cannot be opened is only
  // reported here.
  void finish(Call* call, const GError* failure) {
    std::unique_ptr<Call> done(call);
    if (failure && !cancelled(failure) && !stopping_) {
      const auto& folders = done->request.folders;
      const std::size_t open = budget_.open_instead(folders.size());
      for (std::size_t i = 0; i < open; ++i) {
        if (auto opened = launch_default(folders[i]); !opened) {
          std::fprintf(stderr, "show in folder: cannot open %s: %s\n", folders[i].c_str(),
                       opened.error().c_str());
        }
      }
    } else {
      budget_.answered();
    }
    std::lock_guard lock(mutex_);
    if (--pending_ == 0) {
      idle_.notify_all();
      if (stopping_) g_main_loop_quit(loop_);
    }
  }

  plugins::RevealBudget& budget_;
  const int timeout_ms_;
  GMainContext* context_;
  GMainLoop* loop_;
  ObjectPtr<GCancellable> cancel_;
  bool stopping_ = false;  // touched on the thread only
  std::mutex mutex_;
  std::condition_variable idle_;
  std::size_t pending_ = 0;
  std::thread thread_;  // last: starts once everything above is ready
};

GioLauncher::GioLauncher(std::chrono::milliseconds file_manager_timeout)
    : file_manager_(std::make_unique<FileManagerThread>(budget_, file_manager_timeout)) {}

GioLauncher::~GioLauncher() = default;

Result<void> GioLauncher::reveal(const std::vector<plugins::RevealItem>& items) {
  if (items.empty()) return {};
  if (auto place = budget_.wait(items.front().path); !place) return place;
  RevealRequest request;
  for (const auto& item : items) {
    request.uris.push_back(file_uri(item.path));
    std::string folder = file_uri(item.folder);
    // No more than the budget could ever let open.
    if (request.folders.size() < plugins::RevealBudget::kLimit &&
        std::find(request.folders.begin(), request.folders.end(), folder) == request.folders.end())
      request.folders.push_back(std::move(folder));
  }
  file_manager_->reveal(std::move(request));
  return {};
}

void GioLauncher::wait_for_reveals() { file_manager_->wait_until_idle(); }

}  // namespace kv::platform

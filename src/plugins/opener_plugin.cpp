// The opener plug-in: opens addresses and paths that its scopes admit, and shows items in
// the file manager.
#include <utility>

#include "core/arguments.hpp"
#include "plugins/launcher.hpp"
#include "plugins/opener_scope.hpp"
#include "plugins/plugins.hpp"
#include "scripts/scripts.hpp"

namespace kv::plugins {
namespace {

using plugins::OpenerScopes;
using plugins::OpenTarget;

// The program name that means "the default browser" rather than a program of that name.
constexpr std::string_view kInAppBrowser = "inAppBrowser";

// The open commands are checked against cached scopes and then passed to the launcher.
// reveal_item_in_dir goes through reveal_items and Launcher::reveal.
class OpenerPlugin final : public Plugin {
 public:
  OpenerPlugin(std::shared_ptr<Launcher> launcher, bool open_links_on_click)
      : launcher_(std::move(launcher)), open_links_on_click_(open_links_on_click) {}

  std::string_view name() const override { return "opener"; }

  Result<void> initialize(const Json& settings) override {
    // Null settings are accepted and configure nothing.
    if (settings.is_null()) return {};
    if (!settings.is_object())
      return fail("invalid settings of plug-in opener: expected a map, found " + settings.dump());
    const auto dot = settings.find("requireLiteralLeadingDot");
    if (dot != settings.end() && !dot->is_null()) {
      if (!dot->is_boolean()) {
        return fail(
            "invalid settings of plug-in opener: `requireLiteralLeadingDot` must be a boolean, "
            "found " +
            dot->dump());
      }
      // Only checked: the address patterns here do not depend on it.
    }
    return {};
  }

  std::string link_click_script() const override {
    // Without open_links_on_click, the plug-in offers an empty script.
    return open_links_on_click_ ? std::string(scripts::opener_link_click()) : std::string();
  }

  std::optional<Reply> handle(std::string_view command, const Json& args,
                              const CommandContext& context) override {
    if (command == kOpenUrl.name) return open(kOpenUrl, args, context);
    if (command == kOpenPath.name) return open(kOpenPath, args, context);
    if (command == "reveal_item_in_dir") return reveal_item_in_dir(args);
    // For any other command name, the plug-in gives no reply at all.
    return std::nullopt;
  }

 private:
  // open_url and open_path: read the target and the program, check the scopes, launch.
  struct OpenCommand {
    std::string_view name;
    std::string_view argument;  // the target's argument, also named in the refusal
    OpenTarget::Kind kind;
  };
  // Each open command pairs its argument key with the kind of scope entry that can admit it.
  // open_url reads "url" and is checked only against address entries; open_path reads "path" and
  // is checked only against path entries.
  static constexpr OpenCommand kOpenUrl{"open_url", "url", OpenTarget::Kind::address};
  static constexpr OpenCommand kOpenPath{"open_path", "path", OpenTarget::Kind::path};

  Reply open(const OpenCommand& command, const Json& args, const CommandContext& context) {
    const Arguments read(args, command.name);
    auto target = read.text(command.argument);
    if (!target) return fail(target.error());
    auto with = read.optional_text("with");
    if (!with) return fail(with.error());
    auto admitted = admits(context, {command.kind, *target, *with});
    if (!admitted) return fail(admitted.error());
    if (!*admitted) {
      return fail("Not allowed to open " + std::string(command.argument) + " " + *target +
                  (*with ? " with " + **with : std::string()));
    }
    // For an address, "inAppBrowser" means the default handler. For open_path, the same name is
    // passed on as a program, although scopes have already admitted it under that name.
    const bool default_handler =
        !*with || (command.kind == OpenTarget::Kind::address && **with == kInAppBrowser);
    return plugins::launch(*launcher_, *target, default_handler ? std::nullopt : *with);
  }

  Reply reveal_item_in_dir(const Json& args) {
    auto paths = Arguments(args, "reveal_item_in_dir").text_list("paths");
    if (!paths) return fail(paths.error());
    // An empty list answers null without asking the launcher anything.
    if (paths->empty()) return Json(nullptr);
    // The first item that is not local, or whose folder is missing, refuses the whole list. The
    // launcher may still refuse for its own reasons.
    auto items = plugins::reveal_items(*paths);
    if (!items) return fail(items.error());
    const Result<void> done = launcher_->reveal(*items);
    if (!done) return fail(done.error());
    return Json(nullptr);
  }

  // The command scopes of the fitted grant entries, then the opener's global scope.
  Result<bool> admits(const CommandContext& context, const OpenTarget& target) {
    // Without an authority there are no scopes, so every open is refused with "Not allowed".
    if (!context.authority) return false;
    std::vector<std::shared_ptr<const OpenerScopes>> scopes;
    // A null Converted means the authority holds no such scope and is skipped. A failed conversion
    // fails the whole call. The aliasing shared_ptr points at the cached value while keeping the
    // cached Result alive.
    auto take = [&](const plugins::ScopeCache::Converted& converted) -> Result<void> {
      if (!converted) return {};
      if (!*converted) return fail(converted->error());
      scopes.push_back(std::shared_ptr<const OpenerScopes>(converted, &converted->value()));
      return {};
    };
    for (const acl::GrantEntry& entry : context.entries) {
      if (!entry.scope) continue;
      if (auto taken = take(cache_.command(*context.authority, *entry.scope)); !taken)
        return fail(taken.error());
    }
    // The global scope of the group named "opener" is taken last. Its position does not change the
    // answer, because scopes_admit checks all deny lists before any allow list.
    if (auto taken = take(cache_.global(*context.authority, name())); !taken)
      return fail(taken.error());
    return plugins::scopes_admit(scopes, target);
  }

  std::shared_ptr<Launcher> launcher_;
  bool open_links_on_click_;
  // Conversions are made on first use and kept for the plug-in's life, so later calls share them.
  plugins::ScopeCache cache_;
};

}  // namespace

// Nothing is read from settings here; initialize does that later.
std::unique_ptr<Plugin> make_opener_plugin(std::shared_ptr<Launcher> launcher,
                                           bool open_links_on_click) {
  return std::make_unique<OpenerPlugin>(std::move(launcher), open_links_on_click);
}

}  // namespace kv::plugins

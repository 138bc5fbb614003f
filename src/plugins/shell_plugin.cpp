// The shell plug-in: opens an address or path that its open expression admits. Running
// programs (execute, spawn, stdin_write, kill) is not offered by this build.
#include <array>
#include <utility>

#include "core/arguments.hpp"
#include "plugins/launcher.hpp"
#include "plugins/plugins.hpp"
#include "plugins/regex.hpp"
#include "scripts/scripts.hpp"

namespace kv::plugins {
namespace {

using plugins::Regex;

// Web, mail and phone addresses whose first character after the scheme is a word character,
// followed by at least one more character.
constexpr std::string_view kDefaultOpenExpression = R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)";

// Named in the refusal when opening is switched off: an empty negative look-ahead, which
// fails at every position of every text.
constexpr std::string_view kMatchesNothing = "(?!)";

// The programs `with` may name, and the command each one starts.
struct Program {
  std::string_view name, launch;
};
constexpr std::array<Program, 4> kPrograms{{
    {"xdg-open", "xdg-open"},
    {"firefox", "firefox"},
    {"chromium", "chromium"},
    {"chrome", "google-chrome"},
}};

class ShellPlugin final : public Plugin {
 public:
  explicit ShellPlugin(std::shared_ptr<Launcher> launcher) : launcher_(std::move(launcher)) {}

  std::string_view name() const override { return "shell"; }

  Result<void> initialize(const Json& settings) override {
    if (!settings.is_null() && !settings.is_object()) {
      return fail("invalid settings of plug-in shell: expected a map, found " + settings.dump());
    }
    Json open = settings.is_object() ? settings.value("open", Json(true)) : Json(true);
    if (open.is_null()) open = true;
    std::string expression;
    if (open.is_boolean()) {
      if (!open.get<bool>()) return {};  // no open check: every open is refused
      expression = kDefaultOpenExpression;
    } else if (open.is_string()) {
      // Appended piece by piece: GCC 12 misreads "^" + text as an overlapping copy (-Wrestrict).
      expression.append("^").append(open.get<std::string>()).append("$");
    } else {
      return fail("invalid settings of plug-in shell: `open` must be a boolean or a text, found " +
                  open.dump());
    }
    auto compiled = Regex::compile(std::move(expression));
    if (!compiled) return fail("invalid settings of plug-in shell: " + compiled.error());
    open_check_ = std::make_shared<const Regex>(std::move(*compiled));
    return {};
  }

  std::string link_click_script() const override {
    return std::string(scripts::shell_link_click());
  }

  std::optional<Reply> handle(std::string_view command, const Json& args,
                              const CommandContext&) override {
    if (command == "open") return open(args);
    if (command == "execute" || command == "spawn" || command == "stdin_write" ||
        command == "kill") {
      return Reply(fail("running programs is not available in this build"));
    }
    return std::nullopt;
  }

 private:
  Reply open(const Json& args) {
    const Arguments read(args, "open");
    auto path = read.text("path");
    if (!path) return fail(path.error());
    auto with = read.optional_text("with");
    if (!with) return fail(with.error());
    std::optional<std::string> launch_name;
    if (*with) {
      const auto* program = find_program(**with);
      if (!program) return read.invalid("with", "unknown program " + **with);
      launch_name = std::string(program->launch);
    }
    if (!open_check_ || !open_check_->search(*path)) {
      const std::string_view expression =
          open_check_ ? std::string_view(open_check_->text()) : kMatchesNothing;
      return fail("Scoped command argument at position 0 was found, but failed regex validation " +
                  std::string(expression));
    }
    return plugins::launch(*launcher_, *path, launch_name);
  }

  static const Program* find_program(std::string_view name) {
    for (const Program& program : kPrograms) {
      if (program.name == name) return &program;
    }
    return nullptr;
  }

  std::shared_ptr<Launcher> launcher_;
  std::shared_ptr<const Regex> open_check_;  // set once while the application is built
};

}  // namespace

std::unique_ptr<Plugin> make_shell_plugin(std::shared_ptr<Launcher> launcher) {
  return std::make_unique<ShellPlugin>(std::move(launcher));
}

}  // namespace kv::plugins

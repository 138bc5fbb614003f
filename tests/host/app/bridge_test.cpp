// The bridge router: untrusted messages, the access check, group lookup and dispatch on
// the worker executor, and every error answer.
#include "app/bridge.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>

#include "app/bridge_token.hpp"
#include "app/groups/table_group.hpp"

namespace kv::app {
namespace {

// Holds posted tasks until the test runs them, so a test sees what runs on a worker.
class QueuedExecutor : public WorkerExecutor {
 public:
  void post(std::function<void()> task) override { tasks.push_back(std::move(task)); }
  void run_all() {
    while (!tasks.empty()) {
      auto task = std::move(tasks.front());
      tasks.pop_front();
      task();
    }
  }
  std::deque<std::function<void()>> tasks;
};

struct Answer {
  int count = 0;
  std::optional<Reply> reply;
};

const std::string kToken(kBridgeTokenLength, 'k');

class BridgeTest : public ::testing::Test {
 protected:
  BridgeTest() : authority_(acl::build_authority()) {
    registry_.add(std::make_shared<TableGroup>(
        "app",
        TableGroup::Table{
            {"name",
             [](const Json&, const CommandContext&) -> Reply { return Json("kv-analyser"); }},
            {"version",
             [](const Json&, const CommandContext&) -> Reply { throw std::runtime_error("boom"); }},
        }));
    registry_.add(std::make_shared<TableGroup>(
        "path", TableGroup::Table{
                    {"normalize",
                     [this](const Json& args, const CommandContext& context) -> Reply {
                       seen_args_ = args;
                       seen_window_ = context.window_label;
                       seen_entries_ = context.entries.size();
                       return Json(nullptr);
                     }},
                }));
    registry_.add(std::make_shared<TableGroup>("event", TableGroup::Table{}));
    registry_.add(std::make_shared<TableGroup>("__CHANNEL__", TableGroup::Table{}));
  }

  // Sends one message, as the window's own scripts do, from window "main" showing `url` and
  // runs whatever was dispatched.
  Answer send(std::string_view message, std::string url = "kv://localhost/index.html") {
    return deliver(kToken + std::string(message), kToken, std::move(url));
  }

  // Hands `text` to the router as it arrived from a window whose token is `token`.
  Answer deliver(std::string_view text, std::string token,
                 std::string url = "kv://localhost/index.html") {
    BridgeRouter router(router_authority_, registry_, executor_);
    Answer answer;
    Caller caller{std::make_shared<WindowHandle>("main"), "main", std::move(url), std::move(token)};
    router.receive(text, caller, [&](Reply reply) {
      ++answer.count;
      answer.reply = std::move(reply);
    });
    executor_.run_all();
    return answer;
  }

  std::unique_ptr<acl::Authority> authority_;
  const acl::Authority* router_authority_ = authority_.get();
  CommandRegistry registry_;
  QueuedExecutor executor_;
  Json seen_args_;
  std::string seen_window_;
  std::size_t seen_entries_ = 0;
};

std::string error_of(const Answer& answer) {
  EXPECT_EQ(answer.count, 1);
  if (!answer.reply || answer.reply->ok()) return "<no error>";
  return answer.reply->error();
}

TEST_F(BridgeTest, AGrantedCommandRunsOnTheExecutorAndAnswersOnce) {
  BridgeRouter router(authority_.get(), registry_, executor_);
  Answer answer;
  router.receive(
      kToken + R"({"cmd":"plugin:app|name","args":{}})",
      Caller{std::make_shared<WindowHandle>("main"), "main", "kv://localhost/index.html", kToken},
      [&](Reply reply) {
        ++answer.count;
        answer.reply = std::move(reply);
      });
  EXPECT_EQ(answer.count, 0);  // nothing runs on the receiving thread
  ASSERT_EQ(executor_.tasks.size(), 1u);
  executor_.run_all();
  ASSERT_EQ(answer.count, 1);
  ASSERT_TRUE(answer.reply->ok()) << answer.reply->error();
  EXPECT_EQ(answer.reply->value(), Json("kv-analyser"));
}

TEST_F(BridgeTest, TheCommandGetsItsArgumentsWindowAndFittedGrants) {
  Answer answer = send(R"({"cmd":"plugin:path|normalize","args":{"path":"a//b"}})");
  ASSERT_TRUE(answer.reply && answer.reply->ok());
  EXPECT_EQ(seen_args_, Json({{"path", "a//b"}}));
  EXPECT_EQ(seen_window_, "main");
  EXPECT_EQ(seen_entries_, 1u);
}

TEST_F(BridgeTest, MissingOrNullArgumentsArriveAsAnEmptyRecord) {
  for (const char* message :
       {R"({"cmd":"plugin:path|normalize"})", R"({"cmd":"plugin:path|normalize","args":null})"}) {
    seen_args_ = nullptr;
    send(message);
    EXPECT_EQ(seen_args_, Json::object()) << message;
  }
}

struct ErrorCase {
  std::string message;
  std::string url;
  std::string error;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << c.message << (c.url.empty() ? "" : " from " + c.url);
}

class BridgeErrors : public BridgeTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(BridgeErrors, AnswerWithTheirText) {
  const ErrorCase& c = GetParam();
  Answer answer = send(c.message, c.url.empty() ? "kv://localhost/index.html" : c.url);
  EXPECT_EQ(error_of(answer), c.error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BridgeErrors,
    ::testing::Values(
        // Messages that are not a command.
        ErrorCase{"not json", "", "invalid bridge message: not JSON"},
        ErrorCase{R"(["plugin:app|name"])", "", "invalid bridge message: not an object"},
        ErrorCase{R"({"args":{}})", "", "invalid bridge message: `cmd` must be a string"},
        ErrorCase{R"({"cmd":7})", "", "invalid bridge message: `cmd` must be a string"},
        ErrorCase{R"({"cmd":"plugin:app|name","args":[1]})", "",
                  "invalid bridge message: `args` must be an object"},
        ErrorCase{R"({"cmd":"plugin:app|name","args":"x"})", "",
                  "invalid bridge message: `args` must be an object"},
        ErrorCase{R"({"cmd":"plugin:path|normalize","args":5})", "",
                  "invalid bridge message: `args` must be an object"},
        // The access check comes before the arguments are looked at.
        ErrorCase{R"({"cmd":"plugin:opener|open_path","args":"x"})", "",
                  "Command plugin:opener|open_path not allowed by ACL"},
        ErrorCase{R"({"cmd":"plugin:shell|execute","args":[1]})", "",
                  "Command plugin:shell|execute not allowed by ACL"},
        ErrorCase{R"({"cmd":"plugin:app|name","args":"x"})", "https://example.com/",
                  "Command plugin:app|name not allowed by ACL"},
        // Refused by the access check: no grant, wrong case, no bar, a remote page.
        ErrorCase{R"({"cmd":"plugin:opener|open_path","args":{"path":"/"}})", "",
                  "Command plugin:opener|open_path not allowed by ACL"},
        ErrorCase{R"({"cmd":"plugin:shell|execute"})", "",
                  "Command plugin:shell|execute not allowed by ACL"},
        ErrorCase{R"({"cmd":"plugin:App|name"})", "", "Command plugin:App|name not allowed by ACL"},
        ErrorCase{R"({"cmd":"plugin:opener"})", "", "Command plugin:opener not allowed by ACL"},
        ErrorCase{R"({"cmd":"plugin:app|name"})", "https://example.com/",
                  "Command plugin:app|name not allowed by ACL"},
        // Granted, but no group or no such command in it.
        ErrorCase{R"({"cmd":"plugin:tray|new"})", "", "plugin tray not found"},
        ErrorCase{R"({"cmd":"plugin:event|listen"})", "", "Command listen not found"},
        ErrorCase{R"({"cmd":"plugin:__CHANNEL__|fetch"})", "", "Command fetch not found"},
        // Host commands pass from a local page and find no command.
        ErrorCase{R"({"cmd":"ping"})", "", "Command ping not found"},
        // A command that throws is answered, not lost.
        ErrorCase{R"({"cmd":"plugin:app|version"})", "", "Command version failed: boom"}));

TEST_F(BridgeTest, WithoutAnAuthorityEveryCallIsRefused) {
  router_authority_ = nullptr;
  Answer answer = send(R"({"cmd":"plugin:app|name"})");
  EXPECT_EQ(error_of(answer), "Command plugin:app|name not allowed by ACL");
  EXPECT_TRUE(executor_.tasks.empty());
}

struct TokenCase {
  std::string name;
  std::string text;
  std::string window_token;
  std::string error = "Command plugin:app|name not allowed by ACL";
};

void PrintTo(const TokenCase& c, std::ostream* os) { *os << c.name; }

class BridgeTokens : public BridgeTest, public ::testing::WithParamInterface<TokenCase> {};

// What a frame sends has no token, or a guessed one: a command is refused like an ungranted
// one, even for granted keys, and nothing runs. A wrong token is no JSON at all.
TEST_P(BridgeTokens, MessagesWithoutTheWindowsTokenAreRefused) {
  const TokenCase& c = GetParam();
  Answer answer = deliver(c.text, c.window_token);
  EXPECT_EQ(error_of(answer), c.error);
  EXPECT_TRUE(executor_.tasks.empty());
}

const std::string kGranted = R"({"cmd":"plugin:app|name","args":{}})";
const std::string kNotJson = "invalid bridge message: not JSON";

// Built with append: GCC 12 misreads "j" + std::string as an overlapping copy (-Wrestrict)
// in the Release build.
INSTANTIATE_TEST_SUITE_P(
    Table, BridgeTokens,
    ::testing::Values(TokenCase{"no token", kGranted, kToken},
                      TokenCase{"last digit differs",
                                std::string(kBridgeTokenLength - 1, 'k') + "j" + kGranted, kToken,
                                kNotJson},
                      TokenCase{"first digit differs",
                                std::string("j").append(kBridgeTokenLength - 1, 'k') + kGranted,
                                kToken, kNotJson},
                      TokenCase{"token cut short",
                                std::string(kBridgeTokenLength - 1, 'k') + kGranted, kToken,
                                kNotJson},
                      TokenCase{"another window's token",
                                std::string(kBridgeTokenLength, 'z') + kGranted, kToken, kNotJson},
                      TokenCase{"a window without a token", kGranted, ""}));

TEST_F(BridgeTest, TheTokenLetsTheSameMessageThrough) {
  Answer answer = deliver(kToken + kGranted, kToken);
  ASSERT_TRUE(answer.reply && answer.reply->ok()) << error_of(answer);
  EXPECT_EQ(answer.reply->value(), Json("kv-analyser"));
}

// A message of exactly `size` bytes, token included, whose path argument fills it up.
const std::string kPathHead = kToken + R"({"cmd":"plugin:path|normalize","args":{"path":")";
const std::string kPathTail = R"("}})";

std::string message_of_size(std::size_t size) {
  return kPathHead + std::string(size - kPathHead.size() - kPathTail.size(), 'a') + kPathTail;
}

TEST_F(BridgeTest, AMessageAtTheSizeLimitIsRun) {
  const std::string text = message_of_size(kMaxMessageBytes);
  Answer answer = deliver(text, kToken);
  ASSERT_TRUE(answer.reply && answer.reply->ok()) << error_of(answer);
  EXPECT_EQ(seen_args_["path"].get<std::string>().size(),
            kMaxMessageBytes - kPathHead.size() - kPathTail.size());
}

TEST_F(BridgeTest, AMessageAboveTheSizeLimitIsRefusedUnparsed) {
  // Not even JSON: the size alone decides.
  for (const std::string& text :
       {message_of_size(kMaxMessageBytes + 1), std::string(kMaxMessageBytes + 1, '{')}) {
    Answer answer = deliver(text, kToken);
    EXPECT_EQ(error_of(answer),
              "bridge message too large: 16777217 bytes; the limit is 16 MiB (16777216 bytes)");
    EXPECT_TRUE(executor_.tasks.empty());
  }
}

TEST_F(BridgeTest, ANulInAKeyOrAnArgumentIsKept) {
  Answer refused = send(R"({"cmd":"plugin:window|title\u0000x"})");
  EXPECT_EQ(error_of(refused),
            std::string("Command plugin:window|title\0x not allowed by ACL", 48));

  Answer run = send(R"({"cmd":"plugin:path|normalize","args":{"path":"a\u0000b"}})");
  ASSERT_TRUE(run.reply && run.reply->ok()) << error_of(run);
  EXPECT_EQ(seen_args_["path"].get<std::string>(), std::string("a\0b", 3));
}

}  // namespace
}  // namespace kv::app

/*
 * Runs scripted sequences against RevealBudget, which holds one limit of five for the whole run
 * and shares it between requests waiting for the file manager and folders opened without one. wait
 * takes a place or is refused with both counts. answered frees a waiting place. open_instead frees
 * the request's waiting place and returns how many of its folders may open, and those folders stay
 * counted for the rest of the run. Each run starts from a fresh budget.
 */
#include "plugins/reveal_budget.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kv::plugins {
namespace {

// One step of a run: a request that waits (refused when `refused` names the counts), an
// answer from the file manager, or a fallback with its number of folders.
struct Step {
  enum Kind { wait, answered, open_instead } kind;
  std::size_t folders = 0;        // open_instead: the request's folders
  std::size_t opens = 0;          // open_instead: how many may open
  const char* refused = nullptr;  // wait: "waiting, opened" when refused
};

// Splits "waiting,opened" at its comma into the two counts of the expected text, so "2,3" reads as
// two requests waiting and three folders opened.
std::string refusal(const std::string& counts) {
  const auto comma = counts.find(',');
  return "cannot show \"/tmp/x\" in its folder: the limit of 5 for this run is reached "
         "(requests waiting for the file manager: " +
         counts.substr(0, comma) + ", folders opened without one: " + counts.substr(comma + 1) +
         ")";
}

void run(const std::string& name, const std::vector<Step>& steps) {
  RevealBudget budget;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    // Failures are labelled with the run's name and step index, because one test holds every run.
    const std::string where = name + ", step " + std::to_string(i);
    switch (step.kind) {
      case Step::wait: {
        const Result<void> place = budget.wait("/tmp/x");
        if (!step.refused) {
          EXPECT_TRUE(place.ok()) << where << ": " << place.error();
        } else {
          ASSERT_FALSE(place.ok()) << where;
          EXPECT_EQ(place.error(), refusal(step.refused)) << where;
        }
        break;
      }
      case Step::answered: budget.answered(); break;
      case Step::open_instead:
        EXPECT_EQ(budget.open_instead(step.folders), step.opens) << where;
        break;
    }
  }
}

constexpr Step kWait{Step::wait};
constexpr Step kAnswered{Step::answered};
// A refused step is a wait that names the counts expected in its refusal; opens(folders, n)
// expects open_instead(folders) to return n.
constexpr Step refused(const char* counts) { return {Step::wait, 0, 0, counts}; }
constexpr Step opens(std::size_t folders, std::size_t opens) {
  return {Step::open_instead, folders, opens};
}

TEST(RevealBudget, BoundsWaitingRequestsAndOpenedFoldersTogetherForTheWholeRun) {
  run("five wait, the sixth is refused", {kWait, kWait, kWait, kWait, kWait, refused("5,0")});
  run("an answer frees its place, again and again",
      {kWait, kWait, kWait, kWait, kWait, kAnswered, kWait, kAnswered, kAnswered, kWait, kWait,
       refused("5,0")});
  run("one request's fallback opens five folders at most, and nothing opens after them",
      {kWait, opens(300, 5), refused("0,5"), refused("0,5")});
  // Trace: three waits hold 3 of 5 places. opens(4,3) frees its own place, leaving 2 waiting and 3
  // free, and opens 3, so the total is 2+3=5. opens(1,1) leaves 1 waiting and 3 opened, with 1
  // free. opens(2,1) leaves 0 waiting and 4 opened, with 1 free, so it gets 1. That makes 0
  // waiting and 5 opened.
  run("a fallback opens only what the places left allow",
      {kWait, kWait, kWait, opens(4, 3), opens(1, 1), opens(2, 1), refused("0,5")});
  // Trace: opens(3,3) frees its place and opens 3. Two more waits make 2+3=5, so the next wait is
  // refused with "2,3". answered leaves 1 waiting. opens(9,2) frees that place and gets the 2
  // left, leaving 0 waiting and 5 opened.
  run("folders opened stay counted; a waiting request still gets its first folder",
      {kWait, opens(3, 3), kWait, kWait, refused("2,3"), kAnswered, opens(9, 2), refused("0,5")});
  // Opened folders are never freed. Once five fallbacks of one folder each have run, every later
  // wait is refused, even with nothing waiting.
  run("a thousand requests at a silent file manager: five wait, five folders in all", [] {
    std::vector<Step> steps(5, kWait);
    for (int i = 0; i < 995; ++i) steps.push_back(refused("5,0"));
    for (int i = 0; i < 5; ++i) steps.push_back(opens(1, 1));
    for (int i = 0; i < 1000; ++i) steps.push_back(refused("0,5"));
    return steps;
  }());
}

}  // namespace
}  // namespace kv::plugins

// A program the tests start for themselves (a session bus, an X server) and which reports
// that it is ready with one line written to a descriptor of the test's choice.
#pragma once
#include <sys/types.h>

#include <string>
#include <vector>

namespace kv::testing {

struct HelperProgram {
  pid_t pid = 0;
  std::string first_line;  // what it reported, without the line end; empty when it failed
};

// Starts `argv` with a pipe as its descriptor `report_fd` and its standard error silenced,
// and waits for the first line it writes there. The program never outlives the tests.
HelperProgram start_helper(const std::vector<std::string>& argv, int report_fd);

// Ends it and waits for it.
void stop_helper(HelperProgram& program);

}  // namespace kv::testing

// Launch failures as the bridge reports them: GLib's message and the closest errno code.
#include "platform/gio_error.hpp"

#include <gio/gio.h>
#include <gtest/gtest.h>

#include <cerrno>

namespace kv::platform {
namespace {

// One row of the table: a GLib error domain and code, and the errno that errno_of is expected to
// give for it.
struct ErrorCase {
  GQuark domain;
  int code;
  int expected_errno;
};

// Lets gtest print a failing row as its domain's name and numeric code rather than as the struct's
// raw bytes.
void PrintTo(const ErrorCase& c, std::ostream* os) {
  *os << g_quark_to_string(c.domain) << " " << c.code;
}

class GioErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(GioErrors, CarryTheirMessageAndTheClosestErrno) {
  // The message is fixed so that the expected description can be built from it: the text, then "
  // (os error N)" with N the row's errno.
  GError* error = g_error_new_literal(GetParam().domain, GetParam().code, "It failed");
  EXPECT_EQ(errno_of(error), GetParam().expected_errno);
  EXPECT_EQ(describe(error),
            "It failed (os error " + std::to_string(GetParam().expected_errno) + ")");
  g_error_free(error);
}

// Both G_IO_ERROR_FAILED and a key-file parse error, a domain of its own, are expected to give
// EIO.
INSTANTIATE_TEST_SUITE_P(
    Table, GioErrors,
    ::testing::Values(ErrorCase{G_IO_ERROR, G_IO_ERROR_NOT_FOUND, ENOENT},
                      ErrorCase{G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, EACCES},
                      ErrorCase{G_IO_ERROR, G_IO_ERROR_NOT_SUPPORTED, EOPNOTSUPP},
                      ErrorCase{G_IO_ERROR, G_IO_ERROR_INVALID_ARGUMENT, EINVAL},
                      ErrorCase{G_IO_ERROR, G_IO_ERROR_FAILED, EIO},
                      ErrorCase{G_SPAWN_ERROR, G_SPAWN_ERROR_NOENT, ENOENT},
                      ErrorCase{G_SPAWN_ERROR, G_SPAWN_ERROR_ACCES, EACCES},
                      ErrorCase{G_SPAWN_ERROR, G_SPAWN_ERROR_NOEXEC, ENOEXEC},
                      ErrorCase{G_FILE_ERROR, G_FILE_ERROR_NOENT, ENOENT},
                      ErrorCase{G_KEY_FILE_ERROR, G_KEY_FILE_ERROR_PARSE, EIO}));

}  // namespace
}  // namespace kv::platform

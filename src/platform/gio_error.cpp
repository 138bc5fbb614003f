/*
 * Maps a GError to an errno value by its domain and code, so that describe can pass the GError's
 * message with that errno value to os_error_text.
 */
#include "platform/gio_error.hpp"

#include <gio/gio.h>

#include <cerrno>

#include "core/os_error.hpp"

namespace kv::platform {
namespace {

int io_errno(int code) {
  switch (code) {
    case G_IO_ERROR_NOT_FOUND: return ENOENT;
    case G_IO_ERROR_EXISTS: return EEXIST;
    case G_IO_ERROR_IS_DIRECTORY: return EISDIR;
    case G_IO_ERROR_NOT_DIRECTORY: return ENOTDIR;
    case G_IO_ERROR_FILENAME_TOO_LONG: return ENAMETOOLONG;
    case G_IO_ERROR_INVALID_FILENAME:
    case G_IO_ERROR_INVALID_ARGUMENT: return EINVAL;
    case G_IO_ERROR_PERMISSION_DENIED: return EACCES;
    case G_IO_ERROR_NOT_SUPPORTED: return EOPNOTSUPP;
    case G_IO_ERROR_CANCELLED: return ECANCELED;
    case G_IO_ERROR_TIMED_OUT: return ETIMEDOUT;
    case G_IO_ERROR_BUSY: return EBUSY;
    case G_IO_ERROR_NO_SPACE: return ENOSPC;
    case G_IO_ERROR_CONNECTION_REFUSED: return ECONNREFUSED;
    case G_IO_ERROR_HOST_UNREACHABLE: return EHOSTUNREACH;
    case G_IO_ERROR_NETWORK_UNREACHABLE: return ENETUNREACH;
    // I/O codes not listed here become EIO.
    default: return EIO;
  }
}

int spawn_errno(int code) {
  switch (code) {
    // A failed fork and a lack of memory both report ENOMEM.
    case G_SPAWN_ERROR_FORK:
    case G_SPAWN_ERROR_NOMEM: return ENOMEM;
    case G_SPAWN_ERROR_ACCES: return EACCES;
    case G_SPAWN_ERROR_PERM: return EPERM;
    case G_SPAWN_ERROR_TOO_BIG: return E2BIG;
    case G_SPAWN_ERROR_NOEXEC: return ENOEXEC;
    case G_SPAWN_ERROR_NAMETOOLONG: return ENAMETOOLONG;
    case G_SPAWN_ERROR_NOENT: return ENOENT;
    case G_SPAWN_ERROR_NOTDIR: return ENOTDIR;
    case G_SPAWN_ERROR_LOOP: return ELOOP;
    case G_SPAWN_ERROR_TXTBUSY: return ETXTBSY;
    case G_SPAWN_ERROR_IO: return EIO;
    case G_SPAWN_ERROR_NFILE: return ENFILE;
    case G_SPAWN_ERROR_MFILE: return EMFILE;
    case G_SPAWN_ERROR_INVAL: return EINVAL;
    case G_SPAWN_ERROR_ISDIR: return EISDIR;
    case G_SPAWN_ERROR_LIBBAD: return ELIBBAD;
    default: return EIO;
  }
}

}  // namespace

// error must not be null. Other domains give EIO, and in the file domain only NOENT keeps its
// meaning: G_FILE_ERROR_NOENT gives ENOENT, while any other file error gives EIO.
int errno_of(const GError* error) {
  if (error->domain == G_IO_ERROR) return io_errno(error->code);
  if (error->domain == G_SPAWN_ERROR) return spawn_errno(error->code);
  if (error->domain == G_FILE_ERROR) return error->code == G_FILE_ERROR_NOENT ? ENOENT : EIO;
  return EIO;
}

// The GError's own message is kept; only the errno value is derived.
std::string describe(const GError* error) { return os_error_text(error->message, errno_of(error)); }

}  // namespace kv::platform

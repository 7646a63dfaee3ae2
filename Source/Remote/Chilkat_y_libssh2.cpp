// The libssh2 entry points the SFTP file system calls, resolved in libssh2
// when the first one is called: a start that reaches no SSH server does not
// load and relocate libssh2 and the cryptography it brings. Each keeps
// libssh2's own signature, so the callers are written against <libssh2.h>
// as usual. Without libssh2 no session can be made (libssh2_init fails, no
// session), so the other calls are never reached.
#include "Remote/LoadedOnFirstUse.h"

#include <libssh2.h>
#include <libssh2_sftp.h>

namespace {

// The run-time name of the library the headers describe.
constexpr char cLibSSH2[] = "libssh2.so.1";

} // namespace

// The entry point of libssh2 of this name, with the signature of ours.
#define TW_SSH(Name) TW_LOADED_ON_FIRST_USE(cLibSSH2, Name)

extern "C" {

const char *libssh2_hostkey_hash(LIBSSH2_SESSION *session, int hash_type) {
    return TW_SSH(libssh2_hostkey_hash)(session, hash_type);
}

int libssh2_init(int flags) {
    auto *f = TW_SSH(libssh2_init);
    return f ? f(flags) : -1;
}

int libssh2_knownhost_addc(LIBSSH2_KNOWNHOSTS *hosts, const char *host, const char *salt, const char *key,
                           size_t keylen, const char *comment, size_t commentlen, int typemask,
                           struct libssh2_knownhost **store) {
    return TW_SSH(libssh2_knownhost_addc)(hosts, host, salt, key, keylen, comment, commentlen, typemask, store);
}

int libssh2_knownhost_checkp(LIBSSH2_KNOWNHOSTS *hosts, const char *host, int port, const char *key, size_t keylen,
                             int typemask, struct libssh2_knownhost **knownhost) {
    return TW_SSH(libssh2_knownhost_checkp)(hosts, host, port, key, keylen, typemask, knownhost);
}

void libssh2_knownhost_free(LIBSSH2_KNOWNHOSTS *hosts) { TW_SSH(libssh2_knownhost_free)(hosts); }

LIBSSH2_KNOWNHOSTS *libssh2_knownhost_init(LIBSSH2_SESSION *session) { return TW_SSH(libssh2_knownhost_init)(session); }

int libssh2_knownhost_readfile(LIBSSH2_KNOWNHOSTS *hosts, const char *filename, int type) {
    return TW_SSH(libssh2_knownhost_readfile)(hosts, filename, type);
}

int libssh2_knownhost_writeline(LIBSSH2_KNOWNHOSTS *hosts, struct libssh2_knownhost *known, char *buffer, size_t buflen,
                                size_t *outlen, int type) {
    return TW_SSH(libssh2_knownhost_writeline)(hosts, known, buffer, buflen, outlen, type);
}

int libssh2_session_disconnect_ex(LIBSSH2_SESSION *session, int reason, const char *description, const char *lang) {
    return TW_SSH(libssh2_session_disconnect_ex)(session, reason, description, lang);
}

int libssh2_session_free(LIBSSH2_SESSION *session) { return TW_SSH(libssh2_session_free)(session); }

int libssh2_session_handshake(LIBSSH2_SESSION *session, libssh2_socket_t sock) {
    return TW_SSH(libssh2_session_handshake)(session, sock);
}

const char *libssh2_session_hostkey(LIBSSH2_SESSION *session, size_t *len, int *type) {
    return TW_SSH(libssh2_session_hostkey)(session, len, type);
}

LIBSSH2_SESSION *libssh2_session_init_ex(void *(*my_alloc)(size_t count, void **abstract),
                                         void (*my_free)(void *ptr, void **abstract),
                                         void *(*my_realloc)(void *ptr, size_t count, void **abstract),
                                         void *abstract) {
    auto *f = TW_SSH(libssh2_session_init_ex);
    return f ? f(my_alloc, my_free, my_realloc, abstract) : nullptr;
}

int libssh2_session_last_errno(LIBSSH2_SESSION *session) { return TW_SSH(libssh2_session_last_errno)(session); }

void libssh2_session_set_blocking(LIBSSH2_SESSION *session, int blocking) {
    TW_SSH(libssh2_session_set_blocking)(session, blocking);
}

void libssh2_session_set_timeout(LIBSSH2_SESSION *session, long timeout) {
    TW_SSH(libssh2_session_set_timeout)(session, timeout);
}

int libssh2_sftp_close_handle(LIBSSH2_SFTP_HANDLE *handle) { return TW_SSH(libssh2_sftp_close_handle)(handle); }

int libssh2_sftp_fstat_ex(LIBSSH2_SFTP_HANDLE *handle, LIBSSH2_SFTP_ATTRIBUTES *attrs, int setstat) {
    return TW_SSH(libssh2_sftp_fstat_ex)(handle, attrs, setstat);
}

LIBSSH2_SFTP *libssh2_sftp_init(LIBSSH2_SESSION *session) { return TW_SSH(libssh2_sftp_init)(session); }

unsigned long libssh2_sftp_last_error(LIBSSH2_SFTP *sftp) { return TW_SSH(libssh2_sftp_last_error)(sftp); }

int libssh2_sftp_mkdir_ex(LIBSSH2_SFTP *sftp, const char *path, unsigned int path_len, long mode) {
    return TW_SSH(libssh2_sftp_mkdir_ex)(sftp, path, path_len, mode);
}

LIBSSH2_SFTP_HANDLE *libssh2_sftp_open_ex(LIBSSH2_SFTP *sftp, const char *filename, unsigned int filename_len,
                                          unsigned long flags, long mode, int open_type) {
    return TW_SSH(libssh2_sftp_open_ex)(sftp, filename, filename_len, flags, mode, open_type);
}

ssize_t libssh2_sftp_read(LIBSSH2_SFTP_HANDLE *handle, char *buffer, size_t buffer_maxlen) {
    return TW_SSH(libssh2_sftp_read)(handle, buffer, buffer_maxlen);
}

int libssh2_sftp_readdir_ex(LIBSSH2_SFTP_HANDLE *handle, char *buffer, size_t buffer_maxlen, char *longentry,
                            size_t longentry_maxlen, LIBSSH2_SFTP_ATTRIBUTES *attrs) {
    return TW_SSH(libssh2_sftp_readdir_ex)(handle, buffer, buffer_maxlen, longentry, longentry_maxlen, attrs);
}

int libssh2_sftp_rename_ex(LIBSSH2_SFTP *sftp, const char *source_filename, unsigned int srouce_filename_len,
                           const char *dest_filename, unsigned int dest_filename_len, long flags) {
    return TW_SSH(libssh2_sftp_rename_ex)(sftp, source_filename, srouce_filename_len, dest_filename, dest_filename_len,
                                          flags);
}

int libssh2_sftp_rmdir_ex(LIBSSH2_SFTP *sftp, const char *path, unsigned int path_len) {
    return TW_SSH(libssh2_sftp_rmdir_ex)(sftp, path, path_len);
}

void libssh2_sftp_seek64(LIBSSH2_SFTP_HANDLE *handle, libssh2_uint64_t offset) {
    TW_SSH(libssh2_sftp_seek64)(handle, offset);
}

int libssh2_sftp_shutdown(LIBSSH2_SFTP *sftp) { return TW_SSH(libssh2_sftp_shutdown)(sftp); }

int libssh2_sftp_stat_ex(LIBSSH2_SFTP *sftp, const char *path, unsigned int path_len, int stat_type,
                         LIBSSH2_SFTP_ATTRIBUTES *attrs) {
    return TW_SSH(libssh2_sftp_stat_ex)(sftp, path, path_len, stat_type, attrs);
}

libssh2_uint64_t libssh2_sftp_tell64(LIBSSH2_SFTP_HANDLE *handle) { return TW_SSH(libssh2_sftp_tell64)(handle); }

int libssh2_sftp_unlink_ex(LIBSSH2_SFTP *sftp, const char *filename, unsigned int filename_len) {
    return TW_SSH(libssh2_sftp_unlink_ex)(sftp, filename, filename_len);
}

ssize_t libssh2_sftp_write(LIBSSH2_SFTP_HANDLE *handle, const char *buffer, size_t count) {
    return TW_SSH(libssh2_sftp_write)(handle, buffer, count);
}

int libssh2_userauth_password_ex(LIBSSH2_SESSION *session, const char *username, unsigned int username_len,
                                 const char *password, unsigned int password_len,
                                 void (*passwd_change_cb)(LIBSSH2_SESSION *session, char **newpw, int *newpw_len,
                                                          void **abstract)) {
    return TW_SSH(libssh2_userauth_password_ex)(session, username, username_len, password, password_len,
                                                passwd_change_cb);
}

int libssh2_userauth_publickey_frommemory(LIBSSH2_SESSION *session, const char *username, size_t username_len,
                                          const char *publickeyfiledata, size_t publickeyfiledata_len,
                                          const char *privatekeyfiledata, size_t privatekeyfiledata_len,
                                          const char *passphrase) {
    return TW_SSH(libssh2_userauth_publickey_frommemory)(session, username, username_len, publickeyfiledata,
                                                         publickeyfiledata_len, privatekeyfiledata,
                                                         privatekeyfiledata_len, passphrase);
}

} // extern "C"

#pragma once
// libssh2, reached through a module of the program's own that links it
// (libtarnwick_ssh2.so, Chilkat_y_libssh2.cpp): the module is loaded at the
// first call of SSH2(), so a start that reaches no SSH server loads neither
// it nor libssh2 and the cryptography it brings. The entries keep libssh2's
// own signatures.

#include <libssh2.h>
#include <libssh2_sftp.h>

struct TySSH2Entry {
    decltype(&::libssh2_init) init;
    decltype(&::libssh2_hostkey_hash) hostkey_hash;
    decltype(&::libssh2_knownhost_addc) knownhost_addc;
    decltype(&::libssh2_knownhost_checkp) knownhost_checkp;
    decltype(&::libssh2_knownhost_free) knownhost_free;
    decltype(&::libssh2_knownhost_init) knownhost_init;
    decltype(&::libssh2_knownhost_readfile) knownhost_readfile;
    decltype(&::libssh2_knownhost_writeline) knownhost_writeline;
    decltype(&::libssh2_session_disconnect_ex) session_disconnect_ex;
    decltype(&::libssh2_session_free) session_free;
    decltype(&::libssh2_session_handshake) session_handshake;
    decltype(&::libssh2_session_hostkey) session_hostkey;
    decltype(&::libssh2_session_init_ex) session_init_ex;
    decltype(&::libssh2_session_last_errno) session_last_errno;
    decltype(&::libssh2_session_set_blocking) session_set_blocking;
    decltype(&::libssh2_session_set_timeout) session_set_timeout;
    decltype(&::libssh2_sftp_close_handle) sftp_close_handle;
    decltype(&::libssh2_sftp_fstat_ex) sftp_fstat_ex;
    decltype(&::libssh2_sftp_init) sftp_init;
    decltype(&::libssh2_sftp_last_error) sftp_last_error;
    decltype(&::libssh2_sftp_mkdir_ex) sftp_mkdir_ex;
    decltype(&::libssh2_sftp_open_ex) sftp_open_ex;
    decltype(&::libssh2_sftp_read) sftp_read;
    decltype(&::libssh2_sftp_readdir_ex) sftp_readdir_ex;
    decltype(&::libssh2_sftp_rename_ex) sftp_rename_ex;
    decltype(&::libssh2_sftp_rmdir_ex) sftp_rmdir_ex;
    decltype(&::libssh2_sftp_seek64) sftp_seek64;
    decltype(&::libssh2_sftp_shutdown) sftp_shutdown;
    decltype(&::libssh2_sftp_stat_ex) sftp_stat_ex;
    decltype(&::libssh2_sftp_tell64) sftp_tell64;
    decltype(&::libssh2_sftp_unlink_ex) sftp_unlink_ex;
    decltype(&::libssh2_sftp_write) sftp_write;
    decltype(&::libssh2_userauth_password_ex) userauth_password_ex;
    decltype(&::libssh2_userauth_publickey_frommemory) userauth_publickey_frommemory;
    decltype(&::libssh2_sftp_get_channel) sftp_get_channel;
    decltype(&::libssh2_channel_write_ex) channel_write_ex;
    decltype(&::libssh2_channel_read_ex) channel_read_ex;
};

inline constexpr char cSSH2ModuleFile[] = "libtarnwick_ssh2.so";
inline constexpr char cSSH2EntryName[] = "TarnwickSSH2Open";

// libssh2's entry points; null when the module or libssh2 cannot be loaded
// (no session is then made).
const TySSH2Entry *LoadedSSH2();
// The same, once a session exists; raises without them.
const TySSH2Entry &SSH2();

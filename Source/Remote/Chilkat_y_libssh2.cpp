// The module that links libssh2 (Chilkat_y_libssh2.h): its one export
// answers libssh2's entry points.
#include "Remote/Chilkat_y_libssh2.h"

extern "C" __attribute__((visibility("default"))) const TySSH2Entry *TarnwickSSH2Open() {
    static const TySSH2Entry entry{&libssh2_init,
                                   &libssh2_hostkey_hash,
                                   &libssh2_knownhost_addc,
                                   &libssh2_knownhost_checkp,
                                   &libssh2_knownhost_free,
                                   &libssh2_knownhost_init,
                                   &libssh2_knownhost_readfile,
                                   &libssh2_knownhost_writeline,
                                   &libssh2_session_disconnect_ex,
                                   &libssh2_session_free,
                                   &libssh2_session_handshake,
                                   &libssh2_session_hostkey,
                                   &libssh2_session_init_ex,
                                   &libssh2_session_last_errno,
                                   &libssh2_session_set_blocking,
                                   &libssh2_session_set_timeout,
                                   &libssh2_sftp_close_handle,
                                   &libssh2_sftp_fstat_ex,
                                   &libssh2_sftp_init,
                                   &libssh2_sftp_last_error,
                                   &libssh2_sftp_mkdir_ex,
                                   &libssh2_sftp_open_ex,
                                   &libssh2_sftp_read,
                                   &libssh2_sftp_readdir_ex,
                                   &libssh2_sftp_rename_ex,
                                   &libssh2_sftp_rmdir_ex,
                                   &libssh2_sftp_seek64,
                                   &libssh2_sftp_shutdown,
                                   &libssh2_sftp_stat_ex,
                                   &libssh2_sftp_tell64,
                                   &libssh2_sftp_unlink_ex,
                                   &libssh2_sftp_write,
                                   &libssh2_userauth_password_ex,
                                   &libssh2_userauth_publickey_frommemory,
                                   &libssh2_sftp_get_channel,
                                   &libssh2_channel_write_ex,
                                   &libssh2_channel_read_ex};
    return &entry;
}

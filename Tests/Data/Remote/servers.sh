#!/usr/bin/env bash
# Test servers on 127.0.0.1 for the remote file systems, each in a folder of
# its own with its own configuration. The server commands end in exec, so
# the caller's process is the server's and is stopped by its PID.
#   servers.sh ca DIR                       a test CA and a certificate for 127.0.0.1
#   servers.sh webdav DIR HTTPPORT HTTPSPORT   apache2 with WebDAV; /private/ needs anna:secret
#   servers.sh ftps DIR PORT PASVFROM          pure-ftpd with explicit TLS only; users anna, bert and cora, password secret
#   servers.sh vsftpd DIR PORT PASVFROM        vsftpd (no MLSD) with explicit TLS only; the same users
#   servers.sh selfsigned DIR NAME             DIR/NAME.pem and DIR/NAME.key, self-signed for the host NAME
#   servers.sh tlslog DIR MODE PORT CERT [TO]  tlslog.py (https, http, ftps, ftp or proxy) with CERT.pem and CERT.key, writing DIR/received.log
# Served folders: DIR/www and DIR/ftp, owned by the servers' user.
set -euo pipefail
kind=$1 dir=$2
mkdir -p "$dir"
chmod 755 "$dir"
owner() { chown -R nobody:nogroup "$@" 2>/dev/null || true; }

case $kind in
ca)
  cd "$dir"
  ec=(-newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes)
  openssl req -x509 "${ec[@]}" -keyout ca.key -out ca.pem -days 3 -subj "/CN=Tarnwick Test CA" 2>/dev/null
  openssl req "${ec[@]}" -keyout server.key -out server.csr -subj "/CN=127.0.0.1" 2>/dev/null
  printf 'subjectAltName=IP:127.0.0.1\n' >server.ext
  openssl x509 -req -in server.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out server.pem -days 3 \
    -extfile server.ext 2>/dev/null
  cat server.pem server.key >server-with-key.pem
  chmod 644 ./*.pem ./*.key
  ;;
webdav)
  http=$3 https=$4
  m=/usr/lib/apache2/modules
  mkdir -p "$dir/www/private" "$dir/lock" "$dir/run"
  owner "$dir/www" "$dir/lock"
  echo "anna:$(openssl passwd -apr1 secret)" >"$dir/htpasswd"
  cat >"$dir/httpd.conf" <<CONF
LoadModule mpm_event_module $m/mod_mpm_event.so
LoadModule authz_core_module $m/mod_authz_core.so
LoadModule authz_user_module $m/mod_authz_user.so
LoadModule authn_core_module $m/mod_authn_core.so
LoadModule authn_file_module $m/mod_authn_file.so
LoadModule auth_basic_module $m/mod_auth_basic.so
LoadModule dav_module $m/mod_dav.so
LoadModule dav_fs_module $m/mod_dav_fs.so
LoadModule ssl_module $m/mod_ssl.so
ServerName 127.0.0.1
User nobody
Group nogroup
PidFile $dir/run/httpd.pid
DefaultRuntimeDir $dir/run
ErrorLog $dir/error.log
LogLevel warn
# Each request with the bytes of its answer's body, for the tests to count.
LogFormat "%m %U %s %B" requests
CustomLog $dir/access.log requests
Listen 127.0.0.1:$http
Listen 127.0.0.1:$https
DavLockDB $dir/lock/DavLock
DocumentRoot $dir/www
<Directory $dir/www>
  Dav On
  Require all granted
</Directory>
<Location /private/>
  AuthType Basic
  AuthName "Tarnwick test"
  AuthUserFile $dir/htpasswd
  Require valid-user
</Location>
<VirtualHost 127.0.0.1:$https>
  SSLEngine on
  SSLCertificateFile $dir/../ca/server.pem
  SSLCertificateKeyFile $dir/../ca/server.key
</VirtualHost>
CONF
  exec apache2 -DFOREGROUND -f "$dir/httpd.conf"
  ;;
ftps)
  port=$3 pasv=$4
  mkdir -p "$dir/ftp"
  owner "$dir/ftp"
  rm -f "$dir/passwd" "$dir/passwd.pdb"
  # A quick hash: the default one costs seconds at every log-on.
  hash=$(openssl passwd -6 secret)
  for user in anna bert cora; do
    echo "$user:$hash:$(id -u nobody):$(id -g nobody)::$dir/ftp/./::::::::::::"
  done >"$dir/passwd"
  pure-pw mkdb "$dir/passwd.pdb" -f "$dir/passwd" >/dev/null
  exec pure-ftpd -S "127.0.0.1,$port" -l "puredb:$dir/passwd.pdb" -E -A -H -Y 2 \
    -2 "$dir/../ca/server-with-key.pem" -p "$pasv:$((pasv + 99))" -u 1 -L 100000:8
  ;;
vsftpd)
  # Debian's vsftpd package conflicts with pure-ftpd's: tools/deps.sh
  # unpacks its binary instead of installing it.
  port=$3 pasv=$4
  bin=${TARNWICK_VSFTPD:-/usr/local/lib/tarnwick-tests/vsftpd/usr/sbin/vsftpd}
  mkdir -p "$dir/ftp" "$dir/empty"
  owner "$dir/ftp"
  # vsftpd reads its PAM service and its guest's home from /etc: it runs in
  # a mount namespace of its own whose /etc is a folder here, holding what
  # the C library, PAM and OpenSSL read and the two files of its own. The
  # folder, not each file, stands in: a tool that replaces the system's
  # /etc/passwd (useradd) would drop a file's stand-in.
  rm -rf "$dir/etc" "$dir/users.db"
  mkdir -p "$dir/etc/pam.d"
  for f in group nsswitch.conf ld.so.cache ld.so.conf ld.so.conf.d localtime hosts host.conf gai.conf \
    login.defs security ssl; do
    if [[ -e /etc/$f ]]; then cp -a "/etc/$f" "$dir/etc/"; fi
  done
  # The users are PAM's own user database; each logs on as the guest nobody,
  # whose home is the served folder.
  perl -MDB_File -MFcntl -e 'tie my %u, "DB_File", $ARGV[0], O_RDWR | O_CREAT, 0600, $DB_HASH or die "$!\n";
    $u{$_} = "secret" for qw(anna bert cora); untie %u' "$dir/users.db"
  printf 'auth required pam_userdb.so db=%s\naccount required pam_permit.so\nsession required pam_permit.so\n' \
    "$dir/users" >"$dir/etc/pam.d/vsftpd"
  awk -F: -v OFS=: -v home="$dir/ftp" '$1 == "nobody" { $6 = home } { print }' /etc/passwd >"$dir/etc/passwd"
  cat >"$dir/vsftpd.conf" <<CONF
listen=YES
listen_address=127.0.0.1
listen_port=$port
background=NO
anonymous_enable=NO
local_enable=YES
write_enable=YES
local_umask=022
guest_enable=YES
guest_username=nobody
virtual_use_local_privs=YES
chroot_local_user=YES
allow_writeable_chroot=YES
pam_service_name=vsftpd
secure_chroot_dir=$dir/empty
seccomp_sandbox=NO
isolate=NO
isolate_network=NO
ssl_enable=YES
force_local_logins_ssl=YES
force_local_data_ssl=YES
ssl_ciphers=HIGH
rsa_cert_file=$dir/../ca/server.pem
rsa_private_key_file=$dir/../ca/server.key
pasv_min_port=$pasv
pasv_max_port=$((pasv + 99))
xferlog_enable=YES
log_ftp_protocol=YES
vsftpd_log_file=$dir/vsftpd.log
CONF
  exec unshare -m sh -c 'mount --bind "$1/etc" /etc && exec "$2" "$1/vsftpd.conf"' sh "$dir" "$bin"
  ;;
selfsigned)
  name=$3
  openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -keyout "$dir/$name.key" \
    -out "$dir/$name.pem" -days 3 -subj "/CN=$name" 2>/dev/null
  chmod 644 "$dir/$name.pem" "$dir/$name.key"
  ;;
tlslog)
  mode=$3 port=$4 cert=$5 to=${6:-}
  exec python3 "$(dirname "$0")/tlslog.py" "$mode" "$port" "$cert.pem" "$cert.key" "$dir/received.log" "$to"
  ;;
*)
  echo "servers.sh: unknown kind $kind" >&2
  exit 2
  ;;
esac

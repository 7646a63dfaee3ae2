# A document on an SSH server, through File > Open URL, from the keyboard as a
# person does it: the unknown host key is shown and trusted, the login dialog
# takes the user name and password, the document opens, an edit is saved with
# Ctrl+S and the server's file holds it. The server is OpenSSH's sshd on
# 127.0.0.1 at a free port with its own configuration and host key, serving
# SFTP to a test user of its own (sshd logs on other users only as root, as
# the cases run here and on CI); the case stops it by its process IDs.

sftp_dialog_up() { (($(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l) > 1)); }
sftp_server_up() { (exec 3<>"/dev/tcp/127.0.0.1/$SFTP_PORT") 2>/dev/null; }

# The server's processes: the listener and what it started for each
# connection, found before the listener ends.
sftp_server_pids() {
  local pending=("$1") pid
  while ((${#pending[@]})); do
    pid=${pending[0]}
    pending=("${pending[@]:1}")
    printf '%s\n' "$pid"
    mapfile -t -O "${#pending[@]}" pending < <(ps -o pid= --ppid "$pid" 2>/dev/null | tr -d ' ')
  done
}

# sftp_user_tool INPUT COMMAND...: useradd, chpasswd or userdel with INPUT
# on its standard input, tried again while another process holds the
# password files' lock.
sftp_user_tool() {
  local input=$1 try
  shift
  for try in {1..50}; do
    printf '%s' "$input" | "$@" 2>/dev/null && return 0
    sleep 0.1
  done
  return 1
}

sftp_server_stop() {
  [[ -n ${SFTP_PID:-} ]] || return 0
  local pids
  mapfile -t pids < <(sftp_server_pids "$SFTP_PID")
  # A case may have stopped the server already.
  kill -TERM "${pids[@]}" 2>/dev/null || true
  wait "$SFTP_PID" 2>/dev/null || true
  SFTP_PID=
  # The test user ends with the server.
  sftp_user_tool '' userdel "$SFTP_USER"
  [[ -z ${SFTP_ROOT:-} ]] || rm -rf "$SFTP_ROOT"
}

# sftp_server_start USER: sshd for USER, made with a new password
# ($SFTP_PASSWORD) and removed when the server stops;
# its files below $SFTP_ROOT/data.
sftp_server_start() {
  ((EUID == 0)) || e2e_fail "sshd logs on its test user only when the cases run as root"
  SFTP_USER=$1
  id "$SFTP_USER" >/dev/null 2>&1 || sftp_user_tool '' useradd -M -d /nonexistent -s /usr/sbin/nologin "$SFTP_USER" ||
    e2e_fail "useradd $SFTP_USER failed"
  SFTP_PASSWORD="pw-$(openssl rand -hex 16)"
  sftp_user_tool "$SFTP_USER:$SFTP_PASSWORD"$'\n' chpasswd || e2e_fail "chpasswd failed"
  SFTP_ROOT=$(mktemp -d)
  chmod 755 "$SFTP_ROOT"
  mkdir -p "$SFTP_ROOT/data" /run/sshd
  chown "$SFTP_USER:" "$SFTP_ROOT/data"
  ssh-keygen -q -t ed25519 -N '' -f "$SFTP_ROOT/host" || e2e_fail "ssh-keygen failed"
  SFTP_PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  cat >"$SFTP_ROOT/sshd_config" <<EOF
Port $SFTP_PORT
ListenAddress 127.0.0.1
HostKey $SFTP_ROOT/host
PidFile none
UsePAM no
PasswordAuthentication yes
KbdInteractiveAuthentication no
PubkeyAuthentication no
PermitRootLogin no
AllowUsers $SFTP_USER
LogLevel ERROR
Subsystem sftp internal-sftp
ForceCommand internal-sftp
EOF
  trap 'sftp_status=$?; sftp_server_stop; (exit $sftp_status); e2e_case_end' EXIT
  /usr/sbin/sshd -D -e -f "$SFTP_ROOT/sshd_config" 2>"$E2E_CASE_DIR/sshd.stderr" &
  SFTP_PID=$!
  e2e_poll 10 sftp_server_up || e2e_fail "sshd did not start (see $E2E_CASE_DIR/sshd.stderr)"
}

# sftp_log_on: the login dialog answered with the test user's name and
# password; the main window then has the focus.
sftp_log_on() {
  e2e_type "$SFTP_USER"
  e2e_keys Tab
  e2e_type "$SFTP_PASSWORD"
  e2e_keys Return
  e2e_poll 15 eval '! sftp_dialog_up' || e2e_fail "a dialog stayed after the log-on"
  e2e_focus
}

# sftp_open_and_log_on URL: File > Open URL with URL; the unknown host key
# trusted, the log-on as the test user; the main window then has the focus.
sftp_open_and_log_on() {
  e2e_keys alt+f
  sleep 0.5
  e2e_keys u
  e2e_poll 10 sftp_dialog_up || e2e_fail "File > Open URL showed no dialog"
  sleep 0.5
  e2e_type "$1"
  e2e_keys Return
  sleep 2
  e2e_poll 10 sftp_dialog_up || e2e_fail "no question about the server's host key"
  e2e_keys alt+y
  sleep 1.5
  e2e_poll 10 sftp_dialog_up || e2e_fail "no login dialog after the host key was trusted"
  sftp_log_on
}

# sftp_open_url_of_a_new_user USER THEME: the server started for USER with
# data/doc.xml, the program started with THEME, and File > Open URL given
# the document's sftp URL.
sftp_open_url_of_a_new_user() {
  sftp_server_start "$1"
  printf '<doc>on the server</doc>\n' >"$SFTP_ROOT/data/doc.xml"
  chown "$SFTP_USER:" "$SFTP_ROOT/data/doc.xml"
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$2" a.xml
  e2e_keys alt+f
  sleep 0.5
  e2e_keys u
  e2e_poll 10 sftp_dialog_up || e2e_fail "File > Open URL showed no dialog"
  sleep 0.5
  e2e_type "sftp://127.0.0.1:$SFTP_PORT$SFTP_ROOT/data/doc.xml"
  e2e_keys Return
}

sftp_open_edit_save() {
  # A user of this case's own: runs elsewhere at the same time have theirs.
  sftp_open_url_of_a_new_user "tw-e2e-$1-$BASHPID" "$1"

  # First the server's unknown host key, with its fingerprint.
  local fingerprint shot said
  fingerprint=$(ssh-keygen -l -f "$SFTP_ROOT/host.pub" | cut -d' ' -f2)
  sleep 2
  e2e_poll 10 sftp_dialog_up || e2e_fail "no question about the server's host key"
  shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-host-key-$1.png"
  (E2E_WINDOW=root && e2e_picture "host-key-$1")
  said=$(e2e_read "$shot" 800x200+240+380 | tr "\n" " ")
  [[ $said == *"not known yet"* ]] || e2e_fail "the host-key question reads $(e2e_show "$said")"
  # The reader may take one letter of the base64 for another; the unit
  # tests compare the fingerprint itself.
  [[ $said == *"SHA256:"* ]] ||
    e2e_fail "the question does not show the fingerprint $fingerprint: the screen reads $(e2e_show "$said")"
  e2e_keys alt+y
  sleep 1.5

  # Then the login dialog, its focus in the empty user name.
  e2e_poll 10 sftp_dialog_up || e2e_fail "no login dialog after the host key was trusted"
  (E2E_WINDOW=root && e2e_picture "login-$1")
  sftp_log_on
  e2e_poll 10 eval '[[ $(xdotool getwindowname "$E2E_WINDOW") == "doc.xml - Tarnwick" ]]' ||
    e2e_fail "doc.xml is not in front: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_expect_text "<doc>on the server</doc>
." "the text of the document on the server" strip
  (E2E_WINDOW=root && e2e_picture "opened-$1")

  # An edit at the end of the first line, saved back to the server.
  e2e_keys ctrl+Home End
  e2e_type "<!--saved-->"
  e2e_keys ctrl+s
  e2e_poll 15 eval 'grep -q "saved" "$SFTP_ROOT/data/doc.xml"' ||
    e2e_fail "the server's file did not get the edit: $(e2e_show "$(cat "$SFTP_ROOT/data/doc.xml")")"
  [[ $(cat "$SFTP_ROOT/data/doc.xml") == "<doc>on the server</doc><!--saved-->" ]] ||
    e2e_fail "the server's file holds $(e2e_show "$(cat "$SFTP_ROOT/data/doc.xml")")"
  [[ $(stat -c %U "$SFTP_ROOT/data/doc.xml") == "$SFTP_USER" ]] || e2e_fail "the saved file changed its owner"
  [[ $(find "$SFTP_ROOT/data" -type f | wc -l) == 1 ]] ||
    e2e_fail "the save left files behind: $(ls "$SFTP_ROOT/data")"
  grep -q "127.0.0.1\]:$SFTP_PORT ssh-ed25519" "$E2E_HOME/home/.ssh/known_hosts" ||
    e2e_fail "the trusted host key is not in known_hosts"
  e2e_quit
  ! grep -rq "$SFTP_PASSWORD" "$E2E_HOME/data" "$E2E_HOME/config" "$E2E_CASE_DIR/tarnwick.stdout" \
    "$E2E_CASE_DIR/tarnwick.stderr" || e2e_fail "the password was kept or written out"
}
case_sftp_open_edit_save_light() { sftp_open_edit_save light; }
case_sftp_open_edit_save_dark() { sftp_open_edit_save dark; }

# A wrong password typed into the login dialog: the dialog comes again and
# says that the server refused the user name or password; the right one
# opens the document. Then the server stops, and Ctrl+S says that the server
# (host and port) could not be reached, not that its name did not resolve.
sftp_wrong_password_then_server_gone() {
  sftp_open_url_of_a_new_user "tw-e2e-pw-$1-$BASHPID" "$1"
  sleep 2
  e2e_poll 10 sftp_dialog_up || e2e_fail "no question about the server's host key"
  e2e_keys alt+y
  sleep 1.5
  e2e_poll 10 sftp_dialog_up || e2e_fail "no login dialog after the host key was trusted"
  e2e_box_up || e2e_fail "the login dialog is not found"
  e2e_read_box "login-first-$1"
  [[ $E2E_BOX_TEXT != *refused* ]] || e2e_fail "the first login dialog says a refusal: $(e2e_show "$E2E_BOX_TEXT")"
  e2e_type "$SFTP_USER"
  e2e_keys Tab
  e2e_type "not-the-password"
  e2e_keys Return

  # Asked again, with the reason; the focus in the password box, which
  # still holds the wrong password.
  sleep 2
  e2e_poll 15 sftp_dialog_up || e2e_fail "the login dialog did not come again after the wrong password"
  e2e_box_up || e2e_fail "the login dialog is not found"
  e2e_read_box "login-refused-$1"
  [[ $E2E_BOX_TEXT == *"refused the user name or password"* ]] ||
    e2e_fail "the login dialog asked again does not say the server refused: $(e2e_show "$E2E_BOX_TEXT")"
  e2e_keys ctrl+a
  e2e_type "$SFTP_PASSWORD"
  e2e_keys Return
  e2e_poll 15 eval '! sftp_dialog_up' || e2e_fail "a dialog stayed after the right password"
  e2e_focus
  e2e_poll 10 eval '[[ $(xdotool getwindowname "$E2E_WINDOW") == "doc.xml - Tarnwick" ]]' ||
    e2e_fail "doc.xml is not in front: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"

  # The server stops (its connections with it); the edit's save fails.
  local pids
  mapfile -t pids < <(sftp_server_pids "$SFTP_PID")
  kill -TERM "${pids[@]}" 2>/dev/null || true
  wait "$SFTP_PID" 2>/dev/null || true
  e2e_poll 10 eval '! sftp_server_up' || e2e_fail "sshd still answers after it was stopped"
  e2e_keys ctrl+End
  e2e_type "<!--lost-->"
  e2e_keys ctrl+s
  e2e_poll 30 e2e_box_up || e2e_fail "no box after the save with the server gone"
  sleep 1
  e2e_read_box "server-gone-$1"
  [[ $E2E_BOX_TEXT == *"could not be reached"* && $E2E_BOX_TEXT == *"$SFTP_PORT"* ]] ||
    e2e_fail "the box does not say that 127.0.0.1:$SFTP_PORT could not be reached: $(e2e_show "$E2E_BOX_TEXT")"
  [[ $E2E_BOX_TEXT != *resolved* ]] || e2e_fail "the box blames the server's name: $(e2e_show "$E2E_BOX_TEXT")"
  [[ $(cat "$SFTP_ROOT/data/doc.xml") == "<doc>on the server</doc>" ]] ||
    e2e_fail "the server's file changed: $(e2e_show "$(cat "$SFTP_ROOT/data/doc.xml")")"
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "the box stayed after Return"
  e2e_quit
}
case_sftp_wrong_password_then_server_gone_light() { sftp_wrong_password_then_server_gone light; }
case_sftp_wrong_password_then_server_gone_dark() { sftp_wrong_password_then_server_gone dark; }

# No to the unknown host key: the question comes once (the program also
# tries the URL as a folder), a message says that nothing was opened, and
# nothing is kept in known_hosts.
case_sftp_unknown_host_key_refused() {
  sftp_server_start "tw-e2e-no-$BASHPID"
  printf '<doc/>\n' >"$SFTP_ROOT/data/doc.xml"
  e2e_file a.xml $'<a/>\n'
  e2e_start a.xml
  e2e_keys alt+f
  sleep 0.5
  e2e_keys u
  e2e_poll 10 sftp_dialog_up || e2e_fail "File > Open URL showed no dialog"
  sleep 0.5
  e2e_type "sftp://127.0.0.1:$SFTP_PORT$SFTP_ROOT/data/doc.xml"
  e2e_keys Return
  sleep 2
  e2e_poll 10 sftp_dialog_up || e2e_fail "no question about the server's host key"
  e2e_keys alt+n
  sleep 2
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-after-no.png" said
  (E2E_WINDOW=root && e2e_picture "after-no")
  said=$(e2e_read "$shot" 800x200+240+380 | tr "\n" " ")
  [[ $said != *"not known yet"* ]] || e2e_fail "the host-key question came again: $(e2e_show "$said")"
  [[ $said == *"doc.xml"* ]] || e2e_fail "no message about the URL followed: the screen reads $(e2e_show "$said")"
  e2e_keys Return
  sleep 1
  [[ ! -e $E2E_HOME/home/.ssh/known_hosts ]] || e2e_fail "the refused key was kept: $(cat "$E2E_HOME/home/.ssh/known_hosts")"
  e2e_focus
  e2e_quit
}

# An entry of an archive on the server, edited and saved while the server's
# disk has no room for the new archive (every session may write a megabyte):
# the box says the archive is unchanged and it is, byte for byte, with
# nothing left beside it. Once there is room again, Ctrl+S writes the edit
# into the archive, which unzip then finds whole.
sftp_archive_saved_on_a_full_disk() {
  sftp_server_start "tw-e2e-zip-$1-$BASHPID"
  local src="$E2E_HOME/zip"
  mkdir -p "$src"
  printf '<x>in the archive</x>\n' >"$src/x.xml"
  head -c 3000000 /dev/urandom >"$src/big.bin"
  (cd "$src" && zip -q -X "$SFTP_ROOT/data/a.zip" x.xml big.bin) || e2e_fail "zip could not make a.zip"
  chown "$SFTP_USER:" "$SFTP_ROOT/data/a.zip"
  cp "$SFTP_ROOT/data/a.zip" "$E2E_HOME/a.zip.before"
  # Sessions inherit the listener's limit; sshd's own do not let it be
  # changed once they run.
  prlimit --pid "$SFTP_PID" --fsize=1000000:unlimited || e2e_fail "prlimit could not limit sshd"
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  sftp_open_and_log_on "zip:sftp://127.0.0.1:$SFTP_PORT$SFTP_ROOT/data/a.zip/x.xml"
  e2e_expect_text "<x>in the archive</x>
." "the entry's text" strip
  e2e_keys ctrl+Home End
  e2e_type "<!--saved-->"
  e2e_keys ctrl+s
  e2e_poll 30 e2e_box_up || e2e_fail "no box after the save on the full disk"
  sleep 1
  e2e_read_box "full-disk-$1"
  [[ $E2E_BOX_TEXT == *unchanged* ]] || e2e_fail "the box reads $(e2e_show "$E2E_BOX_TEXT")"
  cmp -s "$SFTP_ROOT/data/a.zip" "$E2E_HOME/a.zip.before" ||
    e2e_fail "the archive changed: unzip -t says $(e2e_show "$(unzip -tq "$SFTP_ROOT/data/a.zip" 2>&1)")"
  [[ $(find "$SFTP_ROOT/data" -type f | wc -l) == 1 ]] ||
    e2e_fail "the failed save left files behind: $(ls "$SFTP_ROOT/data")"
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "the box stayed after Return"

  # Room again, for new sessions: the limited one ends, the next save logs
  # on anew and writes the edit into the archive.
  prlimit --pid "$SFTP_PID" --fsize=unlimited || e2e_fail "prlimit could not lift the limit"
  local pid
  for pid in $(sftp_server_pids "$SFTP_PID"); do
    ((pid == SFTP_PID)) || kill -TERM "$pid" 2>/dev/null || true
  done
  e2e_focus
  e2e_keys ctrl+s
  e2e_poll 30 eval '[[ $(unzip -p "$SFTP_ROOT/data/a.zip" x.xml 2>/dev/null) == "<x>in the archive</x><!--saved-->" ]]' ||
    e2e_fail "the archive holds $(e2e_show "$(unzip -p "$SFTP_ROOT/data/a.zip" x.xml 2>&1)") after room was made"
  # The save writes the archive back once more after the entry (its backup
  # goes): the new file beside it is renamed into place when that ends.
  e2e_poll 30 eval '[[ $(find "$SFTP_ROOT/data" -type f | wc -l) == 1 ]]' ||
    e2e_fail "the save left files behind: $(ls "$SFTP_ROOT/data")"
  unzip -tq "$SFTP_ROOT/data/a.zip" >"$E2E_CASE_DIR/unzip-t.txt" 2>&1 ||
    e2e_fail "unzip -t finds faults: $(cat "$E2E_CASE_DIR/unzip-t.txt")"
  cmp -s <(unzip -p "$SFTP_ROOT/data/a.zip" big.bin) "$src/big.bin" || e2e_fail "big.bin changed in the archive"
  e2e_quit
}
case_sftp_archive_saved_on_a_full_disk_light() { sftp_archive_saved_on_a_full_disk light; }
case_sftp_archive_saved_on_a_full_disk_dark() { sftp_archive_saved_on_a_full_disk dark; }

# Another user changes the document on the server after it was opened: coming
# back to its page reads the clean document again; once it has edits, Ctrl+S
# asks before writing over the other version, which stays until Yes.
sftp_changed_on_the_server() {
  sftp_server_start "tw-e2e-changed-$1-$BASHPID"
  local file="$SFTP_ROOT/data/doc.xml"
  printf '<doc>first</doc>\n' >"$file"
  chown "$SFTP_USER:" "$file"
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  sftp_open_and_log_on "sftp://127.0.0.1:$SFTP_PORT$file"
  e2e_expect_text $'<doc>first</doc>\n.' "the document on the server" strip
  # The server's times count whole seconds: each change is dated later.
  printf '<doc>by bert</doc>\n' >"$file"
  touch -d '+2 seconds' "$file"
  e2e_keys ctrl+Tab
  sleep 0.5
  e2e_keys ctrl+Tab
  sleep 1
  e2e_expect_text $'<doc>by bert</doc>\n.' "the page shown again after the server's copy changed" strip
  e2e_keys ctrl+End
  e2e_type "<!--mine-->"
  printf '<doc>bert again</doc>\n' >"$file"
  touch -d '+4 seconds' "$file"
  e2e_keys ctrl+s
  e2e_poll 15 e2e_box_up || e2e_fail "Ctrl+S wrote over the other version without asking: $(e2e_show "$(cat "$file")")"
  sleep 0.5
  e2e_read_box "changed-$1"
  [[ $E2E_BOX_TEXT == *"changed by another program"* ]] || e2e_fail "the box reads $(e2e_show "$E2E_BOX_TEXT")"
  [[ $(cat "$file") == "<doc>bert again</doc>" ]] || e2e_fail "the other version was changed: $(e2e_show "$(cat "$file")")"
  e2e_keys alt+y
  e2e_poll 15 eval '[[ $(cat "$file") == "<doc>by bert</doc>"$'"'"'\n'"'"'"<!--mine-->" ]]' ||
    e2e_fail "Yes did not write the edit: the server's file holds $(e2e_show "$(cat "$file")")"
  e2e_focus
  e2e_quit
}
case_sftp_changed_on_the_server_light() { sftp_changed_on_the_server light; }
case_sftp_changed_on_the_server_dark() { sftp_changed_on_the_server dark; }

sftp_windows_up() { xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l; }

# A server stored in Manage Servers with its password: File > Open from
# Server on it asks about the unknown host key, then lists the folder without
# asking for the password, and a file of it opens.
sftp_stored_server_logs_on_with_its_password() {
  sftp_server_start "tw-e2e-stored-$1-$BASHPID"
  printf '<stored/>\n' >"$SFTP_ROOT/data/stored.xml"
  chown "$SFTP_USER:" "$SFTP_ROOT/data/stored.xml"
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  servers_manage_servers
  e2e_poll 10 sftp_dialog_up || e2e_fail "Preferences > Servers showed no dialog"
  sleep 1
  e2e_keys alt+n
  sleep 0.5
  e2e_type "Stored"
  e2e_keys Return
  sleep 0.5
  # From the list past New, Clone and Delete to the folder, user and password.
  e2e_keys Tab Tab Tab Tab
  e2e_type "sftp://127.0.0.1:$SFTP_PORT$SFTP_ROOT/data/"
  e2e_keys Tab
  e2e_type "$SFTP_USER"
  e2e_keys Tab
  e2e_type "$SFTP_PASSWORD"
  (E2E_WINDOW=root && e2e_picture "servers-$1")
  e2e_keys Return
  e2e_poll 10 eval '! sftp_dialog_up' || e2e_fail "OK did not close the Servers dialog"
  e2e_focus
  e2e_keys alt+f
  sleep 0.5
  e2e_keys e
  e2e_poll 10 e2e_box_up || e2e_fail "File > Open from Server showed no dialog"
  sleep 1
  # The servers box's drop-down (its arrow near the box's right end), its
  # one server.
  local X Y
  eval "$(xdotool getwindowgeometry --shell "$E2E_BOX" | grep -E '^(X|Y)=')"
  xdotool mousemove $((X + 508)) $((Y + 57)) click 1 || e2e_fail "xdotool could not click the servers box"
  sleep 0.5
  e2e_keys Down Return
  e2e_poll 10 eval '(($(sftp_windows_up) > 2))' || e2e_fail "no question about the server's host key"
  # The question takes the keys once it is shown.
  sleep 1.5
  e2e_keys alt+y
  sleep 2
  (E2E_WINDOW=root && e2e_picture "listed-$1")
  (($(sftp_windows_up) == 2)) || e2e_fail "a window besides the dialog came after the host key (the login dialog?)"
  e2e_type "stored.xml"
  e2e_keys Return
  e2e_poll 10 eval '! sftp_dialog_up' || e2e_fail "the dialog stayed after Return on stored.xml"
  e2e_focus
  e2e_expect_text $'<stored/>\n.' "the stored server's file" strip
  e2e_quit
}
case_sftp_stored_server_logs_on_with_its_password_light() { sftp_stored_server_logs_on_with_its_password light; }
case_sftp_stored_server_logs_on_with_its_password_dark() { sftp_stored_server_logs_on_with_its_password dark; }

# A document of 10 MB on the server (read by a background load), edited and
# saved twice with Ctrl+S: each save reaches the server and leaves no window
# up, and SIGTERM then ends the program with status 0.
sftp_big_document_saved_twice() {
  sftp_server_start "tw-e2e-big-$1-$BASHPID"
  local file="$SFTP_ROOT/data/big.xml"
  python3 -c 'import sys
sys.stdout.write("<doc>\n" + "".join("  <line n=\"%d\">%s</line>\n" % (i, "x" * 60) for i in range(140000)) + "</doc>")' >"$file"
  (($(stat -c %s "$file") >= 10000000)) || e2e_fail "the document is smaller than 10 MB"
  chown "$SFTP_USER:" "$file"
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  # The user in the URL, as people write it: the connection is found again
  # under that URL, so the document loads in the background.
  e2e_keys alt+f
  sleep 0.5
  e2e_keys u
  e2e_poll 10 sftp_dialog_up || e2e_fail "File > Open URL showed no dialog"
  sleep 0.5
  e2e_type "sftp://$SFTP_USER@127.0.0.1:$SFTP_PORT$file"
  e2e_keys Return
  sleep 2
  e2e_poll 10 sftp_dialog_up || e2e_fail "no question about the server's host key"
  e2e_keys alt+y
  sleep 1.5
  e2e_poll 10 sftp_dialog_up || e2e_fail "no login dialog after the host key was trusted"
  # The user name is filled in: the focus is in the password.
  e2e_type "$SFTP_PASSWORD"
  e2e_keys Return
  e2e_poll 15 eval '! sftp_dialog_up' || e2e_fail "a dialog stayed after the log-on"
  e2e_focus
  e2e_poll 20 eval '[[ $(xdotool getwindowname "$E2E_WINDOW") == "big.xml - Tarnwick" ]]' ||
    e2e_fail "big.xml is not in front: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  # A person reads a moment before typing: more than the second after which
  # a transfer's progress window shows.
  sleep 2
  local edit
  for edit in one two; do
    e2e_keys ctrl+End
    e2e_type "<!--$edit-->"
    e2e_keys ctrl+s
    e2e_poll 30 eval "[[ \$(tail -c 20 '$file') == *'<!--$edit-->' ]]" ||
      e2e_fail "save $edit did not reach the server: the file ends in $(e2e_show "$(tail -c 40 "$file")")"
    e2e_poll 10 eval '! sftp_dialog_up' || {
      E2E_WINDOW=root e2e_picture "window-left-$edit"
      e2e_fail "a window stayed up after save $edit"
    }
  done
  (E2E_WINDOW=root && e2e_picture "saved-$1")
  kill -TERM "$E2E_PID"
  e2e_expect_exit 0 "after SIGTERM"
}
case_sftp_big_document_saved_twice_light() { sftp_big_document_saved_twice light; }
case_sftp_big_document_saved_twice_dark() { sftp_big_document_saved_twice dark; }

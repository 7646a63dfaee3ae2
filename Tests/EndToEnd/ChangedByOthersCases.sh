# Another user changes a document on its server (FTPS on pure-ftpd and
# vsftpd, WebDAV on apache2) or an entry of a ZIP archive after it was
# opened: coming back to its page reads the clean document again; once it
# has edits, Ctrl+S asks before writing over the other version, which stays
# until Yes. The servers are those of Tests/Data/Remote/servers.sh on
# 127.0.0.1, stopped by their process IDs at the case's end.

others_free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}
others_dialog_up() { (($(xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | wc -l) > 1)); }
others_port_answers() { (echo >"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

# A server ended by the signal answers its status: no failure of the case.
others_stop() {
  [[ -z ${OTHERS_PID:-} ]] || { kill -TERM "$OTHERS_PID" 2>/dev/null; wait "$OTHERS_PID" 2>/dev/null || true; }
  [[ -z ${OTHERS_ROOT:-} ]] || rm -rf "$OTHERS_ROOT" || true
}

# others_server KIND: the test CA and the server of KIND (ftps, vsftpd,
# webdav); sets OTHERS_FILE (the document on the server's disk) and
# OTHERS_URL (its URL). The user's extra-CA file trusts the test CA.
others_server() {
  OTHERS_ROOT=$(mktemp -d /tmp/tarnwick-e2e-others.XXXXXX)
  chmod 755 "$OTHERS_ROOT"
  local script="$here/../Data/Remote/servers.sh" port
  bash "$script" ca "$OTHERS_ROOT/ca" || e2e_fail "no test CA could be made"
  port=$(others_free_port)
  trap 'status=$?; others_stop; (exit $status); e2e_case_end' EXIT
  case $1 in
  webdav)
    bash "$script" webdav "$OTHERS_ROOT/server" "$port" "$(others_free_port)" >"$E2E_CASE_DIR/server.log" 2>&1 &
    OTHERS_FILE=$OTHERS_ROOT/server/www/doc.xml
    OTHERS_URL="http://127.0.0.1:$port/doc.xml"
    ;;
  ftps | vsftpd)
    bash "$script" "$1" "$OTHERS_ROOT/server" "$port" "$(others_free_port)" >"$E2E_CASE_DIR/server.log" 2>&1 &
    OTHERS_FILE=$OTHERS_ROOT/server/ftp/doc.xml
    OTHERS_URL="ftps://anna@127.0.0.1:$port/doc.xml"
    ;;
  esac
  OTHERS_PID=$!
  e2e_poll 20 others_port_answers "$port" || e2e_fail "the $1 server did not start (see $E2E_CASE_DIR/server.log)"
  mkdir -p "$E2E_HOME/data/Tarnwick 22"
  cp "$OTHERS_ROOT/ca/ca.pem" "$E2E_HOME/data/Tarnwick 22/TrustedCertificates.pem"
}

# others_write TEXT SECONDS: another user's version of the document, dated
# SECONDS after now (the servers' and archives' times count whole seconds).
others_write() {
  if [[ -n ${OTHERS_ARCHIVE:-} ]]; then
    python3 - "$OTHERS_ARCHIVE" "$1" "$2" <<'PY'
import sys, time, zipfile
path, text, later = sys.argv[1], sys.argv[2], int(sys.argv[3])
when = time.localtime(time.time() + later)[:6]
with zipfile.ZipFile(path, "w") as z:
    z.writestr(zipfile.ZipInfo("x.xml", when), text)
    z.writestr(zipfile.ZipInfo("other.xml", when), "<other/>\n")
PY
  else
    printf '%s' "$1" >"$OTHERS_FILE"
    touch -d "+$2 seconds" "$OTHERS_FILE"
    chown nobody:nogroup "$OTHERS_FILE" 2>/dev/null || true
  fi
}

others_read() {
  if [[ -n ${OTHERS_ARCHIVE:-} ]]; then unzip -p "$OTHERS_ARCHIVE" x.xml; else cat "$OTHERS_FILE"; fi
}

others_changed_on_the_server() {
  local kind=$1 theme=$2
  if [[ $kind == zip ]]; then
    OTHERS_ARCHIVE=$E2E_HOME/work/a.zip
    OTHERS_URL="zip:file://$OTHERS_ARCHIVE/x.xml"
  else
    if [[ $kind == vsftpd ]] && ! unshare -m true 2>"$E2E_CASE_DIR/unshare.txt"; then
      echo "SKIPPED: vsftpd needs a mount namespace of its own: $(cat "$E2E_CASE_DIR/unshare.txt")"
      return 0
    fi
    others_server "$kind"
  fi
  others_write $'<doc>first</doc>\n' 0
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$theme" a.xml
  e2e_keys alt+f
  sleep 0.5
  e2e_keys u
  e2e_poll 10 others_dialog_up || e2e_fail "File > Open URL showed no dialog"
  sleep 0.5
  e2e_type "$OTHERS_URL"
  e2e_keys Return
  if [[ $kind == ftps || $kind == vsftpd ]]; then
    # The user is in the URL: the login dialog asks for the password.
    sleep 1.5
    e2e_poll 10 others_dialog_up || e2e_fail "no login dialog asked for the password"
    e2e_type secret
    e2e_keys Return
  fi
  e2e_poll 15 eval '! others_dialog_up' || e2e_fail "a dialog stayed after the document was opened"
  e2e_focus
  e2e_poll 15 eval '[[ $(xdotool getwindowname "$E2E_WINDOW") == "x.xml - Tarnwick" || $(xdotool getwindowname "$E2E_WINDOW") == "doc.xml - Tarnwick" ]]' ||
    e2e_fail "the document is not in front: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_expect_text $'<doc>first</doc>\n.' "the document as opened" strip
  others_write $'<doc>by bert</doc>\n' 2
  e2e_keys ctrl+Tab
  sleep 0.5
  e2e_keys ctrl+Tab
  sleep 1
  e2e_expect_text $'<doc>by bert</doc>\n.' "the page shown again after the other user's change" strip
  e2e_keys ctrl+End
  e2e_type "<!--mine-->"
  others_write $'<doc>bert again</doc>\n' 4
  e2e_keys ctrl+s
  e2e_poll 15 e2e_box_up || e2e_fail "Ctrl+S wrote over the other version without asking: $(e2e_show "$(others_read)")"
  sleep 0.5
  e2e_read_box "changed-$theme"
  [[ $E2E_BOX_TEXT == *"changed by another program"* ]] || e2e_fail "the box reads $(e2e_show "$E2E_BOX_TEXT")"
  [[ $(others_read) == "<doc>bert again</doc>" ]] || e2e_fail "the other version was changed: $(e2e_show "$(others_read)")"
  e2e_keys alt+y
  e2e_poll 15 eval '[[ $(others_read) == "<doc>by bert</doc>"$'"'"'\n'"'"'"<!--mine-->" ]]' ||
    e2e_fail "Yes did not write the edit: it holds $(e2e_show "$(others_read)")"
  e2e_focus
  e2e_quit
}
case_ftps_changed_on_the_server_light() { others_changed_on_the_server ftps light; }
case_ftps_changed_on_the_server_dark() { others_changed_on_the_server ftps dark; }
case_vsftpd_changed_on_the_server_light() { others_changed_on_the_server vsftpd light; }
case_vsftpd_changed_on_the_server_dark() { others_changed_on_the_server vsftpd dark; }
case_webdav_changed_on_the_server_light() { others_changed_on_the_server webdav light; }
case_webdav_changed_on_the_server_dark() { others_changed_on_the_server webdav dark; }
case_zip_entry_changed_by_another_program_light() { others_changed_on_the_server zip light; }
case_zip_entry_changed_by_another_program_dark() { others_changed_on_the_server zip dark; }

# A document on a WebDAV server (apache2 on 127.0.0.1, started by the case,
# basic authentication over https with a certificate of a test CA that the
# user's extra-CA file trusts): File > Open URL asks for the password in the
# login dialog, opens the document, and Ctrl+S puts the edit on the server.

webdav_free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# webdav_start: the test CA, apache2 at two free ports (WEBDAV_HTTP,
# WEBDAV_HTTPS), served from $WEBDAV_ROOT/webdav/www; stopped at the case's end.
webdav_start() {
  WEBDAV_ROOT=$(mktemp -d /tmp/tarnwick-e2e-webdav.XXXXXX)
  chmod 755 "$WEBDAV_ROOT"
  local script="$here/../Data/Remote/servers.sh"
  bash "$script" ca "$WEBDAV_ROOT/ca" || e2e_fail "no test CA could be made"
  WEBDAV_HTTP=$(webdav_free_port)
  WEBDAV_HTTPS=$(webdav_free_port)
  bash "$script" webdav "$WEBDAV_ROOT/webdav" "$WEBDAV_HTTP" "$WEBDAV_HTTPS" >"$E2E_CASE_DIR/apache.log" 2>&1 &
  WEBDAV_PID=$!
  trap 'status=$?; webdav_stop; (exit $status); e2e_case_end' EXIT
  e2e_poll 20 webdav_answers || e2e_fail "apache2 did not start (see $E2E_CASE_DIR/apache.log)"
  mkdir -p "$E2E_HOME/data/Tarnwick 22"
  cp "$WEBDAV_ROOT/ca/ca.pem" "$E2E_HOME/data/Tarnwick 22/TrustedCertificates.pem"
}
# webdav_start_untrusted: a loopback https server at a free port
# (WEBDAV_HTTPS) with a self-signed certificate no CA vouches for, which
# writes down every byte it receives in WEBDAV_RECEIVED; stopped at the
# case's end.
webdav_start_untrusted() {
  WEBDAV_ROOT=$(mktemp -d /tmp/tarnwick-e2e-webdav.XXXXXX)
  chmod 755 "$WEBDAV_ROOT"
  local script="$here/../Data/Remote/servers.sh"
  bash "$script" selfsigned "$WEBDAV_ROOT" untrusted.example || e2e_fail "no certificate could be made"
  WEBDAV_HTTPS=$(webdav_free_port)
  WEBDAV_RECEIVED="$WEBDAV_ROOT/log/received.log"
  bash "$script" tlslog "$WEBDAV_ROOT/log" https "$WEBDAV_HTTPS" "$WEBDAV_ROOT/untrusted.example" \
    >"$E2E_CASE_DIR/tlslog.out" 2>&1 &
  WEBDAV_PID=$!
  trap 'status=$?; webdav_stop; (exit $status); e2e_case_end' EXIT
  e2e_poll 20 webdav_answers || e2e_fail "the logging server did not start (see $E2E_CASE_DIR/tlslog.out)"
}
webdav_answers() { (echo >"/dev/tcp/127.0.0.1/$WEBDAV_HTTPS") 2>/dev/null; }
webdav_stop() {
  [[ -z ${WEBDAV_PID:-} ]] || { kill -TERM "$WEBDAV_PID" 2>/dev/null; wait "$WEBDAV_PID" 2>/dev/null; }
  [[ -z ${WEBDAV_ROOT:-} ]] || rm -rf "$WEBDAV_ROOT"
}
webdav_only_doc() { [[ $(ls "$WEBDAV_ROOT/webdav/www/private") == doc.xml ]]; }
webdav_put() {
  printf "%s" "$2" >"$WEBDAV_ROOT/webdav/www/$1"
  chown nobody:nogroup "$WEBDAV_ROOT/webdav/www/$1" 2>/dev/null || true
}

webdav_open_edit_save() {
  webdav_start
  webdav_put private/doc.xml $'<doc>on the server</doc>\n'
  e2e_file a.xml $'<a/>\n'
  e2e_start --theme "$1" a.xml
  servers_open_url "https://anna@127.0.0.1:$WEBDAV_HTTPS/private/doc.xml"
  # The server refuses the request without a password: the login dialog.
  sleep 1.5
  e2e_poll 10 servers_dialog_up || e2e_fail "no login dialog asked for the password"
  (E2E_WINDOW=root && e2e_picture "login-$1")
  e2e_type secret
  e2e_keys Return
  e2e_poll 10 eval '! servers_dialog_up' || e2e_fail "the login dialog stayed after Return"
  e2e_focus
  e2e_poll 10 servers_caption_is "doc.xml - Tarnwick" ||
    e2e_fail "doc.xml is not in front: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_expect_text $'<doc>on the server</doc>\n.' "the text of the document on the server" strip
  e2e_picture "opened-$1"
  e2e_keys ctrl+Home
  local i
  for i in 1 2 3 4 5; do e2e_keys Right; done
  e2e_type "edited, "
  e2e_keys ctrl+s
  local file="$WEBDAV_ROOT/webdav/www/private/doc.xml"
  e2e_poll 10 grep -q "edited" "$file" || e2e_fail "the server's file does not hold the edit: $(e2e_show "$(cat "$file")")"
  [[ $(cat "$file") == '<doc>edited, on the server</doc>' ]] ||
    e2e_fail "the server's file is $(e2e_show "$(cat "$file")")"
  # The backup copy made first goes once the file is written.
  e2e_poll 10 webdav_only_doc ||
    e2e_fail "the folder holds $(e2e_show "$(ls "$WEBDAV_ROOT/webdav/www/private")")"
  e2e_quit
  ! grep -rq "secret" "$E2E_HOME/data/Tarnwick 22" "$E2E_CASE_DIR/tarnwick.stdout" "$E2E_CASE_DIR/tarnwick.stderr" ||
    e2e_fail "the password was kept: $(grep -rl "secret" "$E2E_HOME/data/Tarnwick 22" "$E2E_CASE_DIR")"
}
case_webdav_document_opens_asks_for_the_password_and_saves_light() { webdav_open_edit_save light; }
case_webdav_document_opens_asks_for_the_password_and_saves_dark() { webdav_open_edit_save dark; }

# The Files window shows a WebDAV folder named to the program: its tree
# lists the server's folders and files, and Enter opens one from the server.
webdav_files_window() {
  webdav_start
  mkdir -p "$WEBDAV_ROOT/webdav/www/tree/sub"
  webdav_put tree/b.xml $'<b>bee on the server</b>\n'
  webdav_put tree/A.xml $'<a/>\n'
  webdav_put tree/sub/c.xml $'<c/>\n'
  chown -R nobody:nogroup "$WEBDAV_ROOT/webdav/www/tree" 2>/dev/null || true
  e2e_start --theme "$1" "http://127.0.0.1:$WEBDAV_HTTP/tree/"
  e2e_settle
  e2e_picture files
  # Down from nothing selected reaches the root, then sub, A.xml and b.xml.
  e2e_keys Down Down Down Down
  e2e_settle
  e2e_picture files-walked
  e2e_keys Return
  e2e_expect_text $'<b>bee on the server</b>\n.' "the text of b.xml opened from the Files window" strip
  e2e_quit
}
case_webdav_folder_in_the_files_window_light() { webdav_files_window light; }
case_webdav_folder_in_the_files_window_dark() { webdav_files_window dark; }

# A document whose DTD no catalog holds and only the loopback server has is
# validated while typing with that DTD: the undeclared element is an error,
# and taking it out leaves a valid document.
case_dtd_only_on_a_loopback_http_server_validates_while_typing() {
  webdav_start
  webdav_put note.dtd $'<!ELEMENT note (to)>\n<!ELEMENT to (#PCDATA)>\n'
  e2e_file note.xml "<!DOCTYPE note SYSTEM \"http://127.0.0.1:$WEBDAV_HTTP/note.dtd\">
<note>
  <cc>Bob</cc>
  <to>Ann</to>
</note>
"
  e2e_start note.xml
  e2e_goto 3
  e2e_poll 10 e2e_shows_ink invalid "$E2E_ERROR_INK" || e2e_fail "no error was shown for the undeclared element"
  e2e_keys Home shift+End Delete
  e2e_poll 10 e2e_shows_ink valid "$E2E_SUCCESS_INK" || e2e_fail "the valid document was not shown as valid"
  e2e_quit
}

# A server whose certificate no CA vouches for (a loopback https server that
# writes down every byte it receives, with a self-signed certificate): the
# program asks whether to trust it before the server has received anything,
# one Return takes the answer Yes, and only then do the request and, after
# the login dialog, the password reach the server.
case_webdav_untrusted_certificate_is_asked_about_before_anything_is_sent() {
  webdav_start_untrusted
  local port=$WEBDAV_HTTPS received=$WEBDAV_RECEIVED
  e2e_file a.xml $'<a/>\n'
  e2e_start a.xml
  servers_open_url "https://anna@127.0.0.1:$port/dav/doc.xml"
  sleep 1.5
  e2e_poll 10 servers_dialog_up || e2e_fail "no question about the certificate"
  local shot="$E2E_PICTURES/EndToEnd-$E2E_CASE-question.png" said
  (E2E_WINDOW=root && e2e_picture question)
  said=$(e2e_read "$shot" 800x300+240+330 | tr "\n" " ")
  [[ $said == *"could not be verified"* ]] || e2e_fail "the box is no question about the certificate: $(e2e_show "$said")"
  [[ ! -s $received ]] || e2e_fail "the server received before the answer: $(e2e_show "$(cat "$received")")"
  e2e_keys Return
  # Yes: the request goes, the server refuses it without a password.
  e2e_poll 10 grep -q " /dav/doc.xml" "$received" ||
    e2e_fail "Return did not answer Yes: nothing was requested $(cp "$received" "$E2E_CASE_DIR/" 2>/dev/null)"
  e2e_poll 10 servers_dialog_up || e2e_fail "no login dialog asked for the password"
  e2e_type secret
  e2e_keys Return
  e2e_poll 10 eval '! servers_dialog_up' || e2e_fail "the login dialog stayed after Return"
  e2e_focus
  e2e_poll 10 servers_caption_is "doc.xml - Tarnwick" ||
    e2e_fail "doc.xml is not in front: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  grep -q "Authorization: Basic YW5uYTpzZWNyZXQ=" "$received" || e2e_fail "the password never reached the server"
  e2e_quit
  cp "$received" "$E2E_CASE_DIR/received.log"
}

# No to the untrusted certificate of a server asked for a document: the
# message names the document and why nothing was opened, not the folder that
# the program also tried the URL as.
case_webdav_certificate_refused_names_the_document() {
  webdav_start_untrusted
  local port=$WEBDAV_HTTPS
  e2e_file a.xml $'<a/>\n'
  e2e_start a.xml
  servers_open_url "https://127.0.0.1:$port/dav/g.xml"
  sleep 1.5
  e2e_poll 10 servers_dialog_up || e2e_fail "no question about the certificate"
  e2e_keys alt+n
  sleep 1.5
  e2e_poll 10 servers_dialog_up || e2e_fail "no message followed the refused certificate"
  e2e_box_up
  e2e_read_box refused
  [[ $E2E_BOX_TEXT == *g.xml* && $E2E_BOX_TEXT == *certificate* ]] ||
    e2e_fail "the message does not name g.xml and the certificate: $(e2e_show "$E2E_BOX_TEXT")"
  [[ $E2E_BOX_TEXT != *"g.xml/"* && $E2E_BOX_TEXT != *"the folder"* ]] ||
    e2e_fail "the message names g.xml as a folder: $(e2e_show "$E2E_BOX_TEXT")"
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$E2E_BOX" || e2e_fail "the message did not take the focus"
  e2e_keys Return
  local box=$E2E_BOX
  e2e_poll 10 eval '! xdotool search --onlyvisible --pid "$E2E_PID" | grep -qx "$box"' ||
    e2e_fail "Return did not close the message"
  # The Open URL dialog, where it stays for the URL to be mended.
  ! e2e_box_up || e2e_keys Escape
  e2e_focus
  e2e_quit
}

# A folder named to the program whose WebDAV listing is larger than the
# program reads (a loopback server answering every PROPFIND with 200,000
# entries): the message says that the listing is too large, not that the URL
# is not valid.
case_webdav_folder_with_a_listing_too_large_says_so() {
  mkdir -p "$E2E_HOME/work"
  # Ends by itself; the case stops it sooner.
  timeout 120 python3 - "$E2E_HOME/port" <<'PY' >"$E2E_CASE_DIR/server.log" 2>&1 &
import http.server, sys
head = b'<?xml version="1.0"?><D:multistatus xmlns:D="DAV:">'
entry = (b'<D:response><D:href>/huge/entry-%d.xml</D:href><D:propstat><D:prop><D:getcontentlength>1'
         b'</D:getcontentlength><D:resourcetype/></D:prop><D:status>HTTP/1.1 200 OK</D:status></D:propstat>'
         b'</D:response>')
class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    def do_PROPFIND(self):
        self.rfile.read(int(self.headers.get("Content-Length", 0)))
        self.send_response(207)
        self.send_header("Content-Type", "text/xml")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        def chunk(data):
            self.wfile.write(b"%x\r\n%s\r\n" % (len(data), data))
        try:
            chunk(head)
            for start in range(0, 200000, 1000):
                chunk(b"".join(entry % i for i in range(start, start + 1000)))
            chunk(b"</D:multistatus>")
            self.wfile.write(b"0\r\n\r\n")
        except (BrokenPipeError, ConnectionResetError):
            pass
server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
open(sys.argv[1] + ".tmp", "w").write(str(server.server_address[1]))
import os; os.rename(sys.argv[1] + ".tmp", sys.argv[1])
server.serve_forever()
PY
  local server=$!
  e2e_poll 20 test -s "$E2E_HOME/port" || e2e_fail "the listing server did not start (see $E2E_CASE_DIR/server.log)"
  E2E_START_MAY_ASK=1 e2e_start "http://127.0.0.1:$(cat "$E2E_HOME/port")/huge/"
  e2e_poll 30 e2e_box_up || e2e_fail "no message said that the folder cannot be listed"
  e2e_settle
  e2e_read_box too-large
  kill "$server" 2>/dev/null || true
  [[ $E2E_BOX_TEXT == *'larger than 32 MB'* && $E2E_BOX_TEXT != *'not valid'* ]] ||
    e2e_fail "the message does not say that the listing is too large: $(e2e_show "$E2E_BOX_TEXT")"
  timeout "$E2E_WAIT" xdotool windowfocus --sync "$E2E_BOX" || e2e_fail "the message did not take the focus"
  e2e_keys Return
  e2e_poll 10 eval '! e2e_box_up' || e2e_fail "Return did not close the message"
  e2e_quit
}

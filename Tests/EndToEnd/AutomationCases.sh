# Another program drives the running program over the session bus, as a
# script does with gdbus: objects made by ProgID, members called by name, the
# documents it opens shown in the window, failures answered as errors.

automation_root=/org/tarnwick/Tarnwick

# automation_call PATH METHOD ARG...: one call as gdbus makes it; its reply
# (or error) on standard output.
automation_call() {
  gdbus call --session --dest org.tarnwick.Tarnwick --object-path "$1" --method "$2" "${@:3}" 2>&1 || true
}

# automation_member PATH NAME [ARGUMENTS]: a member called by name, with
# arguments as a GVariant array text ("[<'text'>]").
automation_member() {
  automation_call "$1" org.tarnwick.Tarnwick.Dispatch.Call "$2" "${3:-@av []}"
}

# The object path in a reply such as "(objectpath '/o/1',)" or "(<objectpath '/o/1'>,)".
automation_path_of() { sed -n "s/.*objectpath '\([^']*\)'.*/\1/p" <<<"$1"; }

automation_ready() { [[ $(automation_call "$automation_root" org.freedesktop.DBus.Peer.Ping) == "()" ]]; }

automation_caption_is() { [[ $(xdotool getwindowname "$E2E_WINDOW" 2>/dev/null) == "$1" ]]; }

# automation_expect REPLY WANTED WHAT
automation_expect() {
  [[ $1 == "$2" ]] || e2e_fail "$3: the reply was $(e2e_show "$1"), expected $(e2e_show "$2")"
}

# Opens a document, reads the active document's URL, counts and closes it,
# all over the bus, and the window shows what the calls did.
automation_documents_case() {
  e2e_session_bus
  e2e_file a.xml $'<a>opened over the bus</a>\n'
  e2e_start --theme "$1"
  e2e_poll "$E2E_WAIT" automation_ready || e2e_fail "the program took no calls on its session bus"

  local reply documents=$automation_root/Documents active url
  # An object made by ProgID lives as long as its caller's connection: gdbus
  # ends with the call, so the script uses the class's own object after this.
  reply=$(automation_call "$automation_root" org.tarnwick.Tarnwick.Classes.CreateObject tarnwick.Documents)
  [[ -n $(automation_path_of "$reply") ]] || e2e_fail "CreateObject made no Documents object: $(e2e_show "$reply")"
  automation_expect "$(automation_member "$documents" Count)" "(<0>,)" "Count before opening"

  reply=$(automation_member "$documents" Open "[<'$E2E_HOME/work/a.xml'>]")
  automation_expect "$reply" "(<@av []>,)" "Open of a.xml"
  e2e_poll 10 automation_caption_is "a.xml - Tarnwick" ||
    e2e_fail "a.xml is not in front: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_click
  e2e_expect_text $'<a>opened over the bus</a>\n.' "the editor after Open over the bus" strip
  automation_expect "$(automation_member "$documents" Count)" "(<1>,)" "Count after opening"

  active=$(automation_path_of "$(automation_member "$documents" Active)")
  [[ -n $active ]] || e2e_fail "no active Document object"
  url=$(automation_member "$active" URL)
  automation_expect "$url" "(<'file://$E2E_HOME/work/a.xml'>,)" "URL of the active document"
  e2e_picture "opened-$1"

  # Errors come back with their texts, and the program goes on.
  reply=$(automation_member "$documents" getItem "[<-1>]")
  [[ $reply == *"There is no document number -1"* ]] || e2e_fail "getItem(-1) answered $(e2e_show "$reply")"
  reply=$(automation_member "$documents" Nothing)
  [[ $reply == *"UnknownName"* ]] || e2e_fail "an unknown member answered $(e2e_show "$reply")"

  automation_expect "$(automation_member "$active" Close)" "(<@av []>,)" "Close of the active document"
  automation_expect "$(automation_member "$documents" Count)" "(<0>,)" "Count after closing"
  e2e_poll 10 automation_caption_is "Tarnwick" ||
    e2e_fail "the window still shows a document: $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_picture "closed-$1"
  e2e_quit
}

case_automation_documents_over_the_bus() { automation_documents_case light; }
case_automation_documents_over_the_bus_dark() { automation_documents_case dark; }

# The desktop's file hand-over: Open with a URI brings the file up.
case_automation_desktop_open_hands_the_file_over() {
  e2e_session_bus
  e2e_file b.xml $'<b>handed over</b>\n'
  e2e_start
  e2e_poll "$E2E_WAIT" automation_ready || e2e_fail "the program took no calls on its session bus"
  local reply
  reply=$(automation_call "$automation_root" org.freedesktop.Application.Open "['file://$E2E_HOME/work/b.xml']" "@a{sv} {}")
  automation_expect "$reply" "()" "Open of the desktop's interface"
  e2e_poll 10 automation_caption_is "b.xml - Tarnwick" ||
    e2e_fail "b.xml is not in front: the caption is $(e2e_show "$(xdotool getwindowname "$E2E_WINDOW")")"
  e2e_quit
}

automation_opacity() { xprop -id "$E2E_WINDOW" _NET_WM_WINDOW_OPACITY 2>/dev/null; }
automation_transparent() { [[ $(automation_opacity) == *" = 0" ]]; }
automation_opaque() { ! automation_transparent; }

# Started by the bus's activation (-Embedding), the windows stay transparent
# until a caller sets Visible; Quit ends the program.
case_automation_embedding_keeps_the_windows_transparent_until_visible() {
  e2e_session_bus
  e2e_start -Embedding
  e2e_poll "$E2E_WAIT" automation_ready || e2e_fail "the program took no calls on its session bus"
  e2e_poll 10 automation_transparent || e2e_fail "the window is not transparent: $(e2e_show "$(automation_opacity)")"
  local application=$automation_root/Application
  automation_expect "$(automation_member "$application" Visible)" "(<false>,)" "Visible after -Embedding"
  automation_expect "$(automation_member "$application" Visible "[<true>]")" "(<@av []>,)" "setting Visible"
  automation_expect "$(automation_member "$application" Visible)" "(<true>,)" "Visible after setting it"
  e2e_poll 10 automation_opaque || e2e_fail "the window stayed transparent: $(e2e_show "$(automation_opacity)")"
  # Quit ends the program through its usual shut-down.
  automation_expect "$(automation_member "$application" Quit)" "(<@av []>,)" "Quit"
  e2e_expect_exit 0 "after Quit over the bus"
}

# Started by the bus's activation for a script of one-call clients (gdbus),
# the program goes on between the calls, and ends by itself once a while
# passes without a call and no caller holds an object.
case_automation_embedding_ends_after_its_callers_are_done() {
  e2e_session_bus
  e2e_file a.xml $'<a>for a script</a>\n'
  e2e_start -Embedding
  e2e_poll "$E2E_WAIT" automation_ready || e2e_fail "the program took no calls on its session bus"
  local documents=$automation_root/Documents reply
  reply=$(automation_member "$documents" Open "[<'$E2E_HOME/work/a.xml'>]")
  automation_expect "$reply" "(<@av []>,)" "Open of a.xml"
  # A script's next call some seconds later still finds the program and its document.
  sleep 5
  e2e_is_running || e2e_fail "the program ended between a script's calls"
  automation_expect "$(automation_member "$documents" Count)" "(<1>,)" "Count in the next call"
  e2e_expect_exit 0 "after its callers were done"
}

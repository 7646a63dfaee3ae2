// The libcurl entry points the program calls, resolved in libcurl when the
// first one is called: a start that reaches no server does not load and
// relocate libcurl and the libraries it brings. Each keeps libcurl's own
// signature, so the callers are written against <curl/curl.h> as usual.
// Without libcurl the calls fail as libcurl reports an unusable library:
// no handle, CURLE_FAILED_INIT.
#include "Remote/LoadedOnFirstUse.h"

#include <curl/curl.h>

#include <cstdarg>

#undef curl_easy_setopt
#undef curl_easy_getinfo

namespace {

// The run-time name of the library the headers describe (its ABI is 4).
constexpr char cLibCurl[] = "libcurl.so.4";

} // namespace

// The entry point of libcurl of this name, with the signature of ours.
#define TW_CURL(Name) TW_LOADED_ON_FIRST_USE(cLibCurl, Name)

extern "C" {

CURLcode curl_global_init(long Flags) {
    auto *f = TW_CURL(curl_global_init);
    return f ? f(Flags) : CURLE_FAILED_INIT;
}

CURL *curl_easy_init() {
    auto *f = TW_CURL(curl_easy_init);
    return f ? f() : nullptr;
}

void curl_easy_cleanup(CURL *Curl) { TW_CURL(curl_easy_cleanup)(Curl); }

CURLcode curl_easy_perform(CURL *Curl) { return TW_CURL(curl_easy_perform)(Curl); }

// An option's number tells the type of its one argument.
CURLcode curl_easy_setopt(CURL *Curl, CURLoption Option, ...) {
    auto *f = TW_CURL(curl_easy_setopt);
    va_list args;
    va_start(args, Option);
    CURLcode result;
    if (Option < CURLOPTTYPE_OBJECTPOINT)
        result = f(Curl, Option, va_arg(args, long));
    else if (Option >= CURLOPTTYPE_OFF_T && Option < CURLOPTTYPE_BLOB)
        result = f(Curl, Option, va_arg(args, curl_off_t));
    else
        result = f(Curl, Option, va_arg(args, void *));
    va_end(args);
    return result;
}

// Every item is read into the place the one argument points to.
CURLcode curl_easy_getinfo(CURL *Curl, CURLINFO Info, ...) {
    va_list args;
    va_start(args, Info);
    void *place = va_arg(args, void *);
    va_end(args);
    return TW_CURL(curl_easy_getinfo)(Curl, Info, place);
}

const char *curl_easy_strerror(CURLcode Code) {
    auto *f = TW_CURL(curl_easy_strerror);
    return f ? f(Code) : "libcurl is not available";
}

void curl_free(void *P) {
    if (P)
        TW_CURL(curl_free)(P);
}

time_t curl_getdate(const char *Text, const time_t *Unused) {
    auto *f = TW_CURL(curl_getdate);
    return f ? f(Text, Unused) : time_t(-1);
}

struct curl_slist *curl_slist_append(struct curl_slist *List, const char *Text) {
    auto *f = TW_CURL(curl_slist_append);
    return f ? f(List, Text) : nullptr;
}

void curl_slist_free_all(struct curl_slist *List) {
    if (List)
        TW_CURL(curl_slist_free_all)(List);
}

CURLM *curl_multi_init() {
    auto *f = TW_CURL(curl_multi_init);
    return f ? f() : nullptr;
}

CURLMcode curl_multi_add_handle(CURLM *Multi, CURL *Curl) { return TW_CURL(curl_multi_add_handle)(Multi, Curl); }

CURLMcode curl_multi_remove_handle(CURLM *Multi, CURL *Curl) { return TW_CURL(curl_multi_remove_handle)(Multi, Curl); }

CURLMcode curl_multi_cleanup(CURLM *Multi) { return TW_CURL(curl_multi_cleanup)(Multi); }

CURLMcode curl_multi_fdset(CURLM *Multi, fd_set *Read, fd_set *Write, fd_set *Except, int *Max) {
    return TW_CURL(curl_multi_fdset)(Multi, Read, Write, Except, Max);
}

CURLMsg *curl_multi_info_read(CURLM *Multi, int *Left) { return TW_CURL(curl_multi_info_read)(Multi, Left); }

CURLMcode curl_multi_perform(CURLM *Multi, int *Running) { return TW_CURL(curl_multi_perform)(Multi, Running); }

CURLMcode curl_multi_poll(CURLM *Multi, struct curl_waitfd Extra[], unsigned int Count, int Timeout, int *Ready) {
    return TW_CURL(curl_multi_poll)(Multi, Extra, Count, Timeout, Ready);
}

CURLMcode curl_multi_timeout(CURLM *Multi, long *Timeout) { return TW_CURL(curl_multi_timeout)(Multi, Timeout); }

CURLU *curl_url() {
    auto *f = TW_CURL(curl_url);
    return f ? f() : nullptr;
}

void curl_url_cleanup(CURLU *URL) {
    if (URL)
        TW_CURL(curl_url_cleanup)(URL);
}

CURLUcode curl_url_get(CURLU *URL, CURLUPart What, char **Part, unsigned int Flags) {
    return TW_CURL(curl_url_get)(URL, What, Part, Flags);
}

CURLUcode curl_url_set(CURLU *URL, CURLUPart What, const char *Part, unsigned int Flags) {
    return TW_CURL(curl_url_set)(URL, What, Part, Flags);
}

} // extern "C"

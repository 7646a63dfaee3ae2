#pragma once
// libcurl, reached through a module of the program's own that links it
// (libtarnwick_curl.so, Chilkat_y_libcurl.cpp): the module is loaded at the
// first call of LibCurl(), so a start that reaches no server loads neither it
// nor libcurl and what libcurl brings. The entries keep libcurl's own
// signatures; an option's argument is passed as to curl_easy_setopt itself.

#include <curl/curl.h>

struct TyCurlEntry {
    decltype(&::curl_global_init) global_init;
    decltype(&::curl_easy_init) easy_init;
    decltype(&::curl_easy_cleanup) easy_cleanup;
    decltype(&::curl_easy_perform) easy_perform;
    decltype(&::curl_easy_setopt) easy_setopt;
    decltype(&::curl_easy_getinfo) easy_getinfo;
    decltype(&::curl_easy_strerror) easy_strerror;
    decltype(&::curl_free) free;
    decltype(&::curl_getdate) getdate;
    decltype(&::curl_slist_append) slist_append;
    decltype(&::curl_slist_free_all) slist_free_all;
    decltype(&::curl_multi_init) multi_init;
    decltype(&::curl_multi_add_handle) multi_add_handle;
    decltype(&::curl_multi_remove_handle) multi_remove_handle;
    decltype(&::curl_multi_cleanup) multi_cleanup;
    decltype(&::curl_multi_fdset) multi_fdset;
    decltype(&::curl_multi_info_read) multi_info_read;
    decltype(&::curl_multi_perform) multi_perform;
    decltype(&::curl_multi_poll) multi_poll;
    decltype(&::curl_multi_timeout) multi_timeout;
    decltype(&::curl_url) url;
    decltype(&::curl_url_cleanup) url_cleanup;
    decltype(&::curl_url_get) url_get;
    decltype(&::curl_url_set) url_set;
};

inline constexpr char cCurlModuleFile[] = "libtarnwick_curl.so";
inline constexpr char cCurlEntryName[] = "TarnwickCurlOpen";

// libcurl's entry points; null when the module or libcurl cannot be loaded.
const TyCurlEntry *LoadedLibCurl();
// The same; raises "The network library could not be started." without them.
const TyCurlEntry &LibCurl();

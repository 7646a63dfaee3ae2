// The module that links libcurl (Chilkat_y_libcurl.h): its one export
// answers libcurl's entry points.
#include "Remote/Chilkat_y_libcurl.h"

extern "C" __attribute__((visibility("default"))) const TyCurlEntry *TarnwickCurlOpen() {
    static const TyCurlEntry entry{&curl_global_init,
                                   &curl_easy_init,
                                   &curl_easy_cleanup,
                                   &curl_easy_perform,
                                   &curl_easy_setopt,
                                   &curl_easy_getinfo,
                                   &curl_easy_strerror,
                                   &curl_free,
                                   &curl_getdate,
                                   &curl_slist_append,
                                   &curl_slist_free_all,
                                   &curl_multi_init,
                                   &curl_multi_add_handle,
                                   &curl_multi_remove_handle,
                                   &curl_multi_cleanup,
                                   &curl_multi_fdset,
                                   &curl_multi_info_read,
                                   &curl_multi_perform,
                                   &curl_multi_poll,
                                   &curl_multi_timeout,
                                   &curl_url,
                                   &curl_url_cleanup,
                                   &curl_url_get,
                                   &curl_url_set};
    return &entry;
}

// The program's table of libcurl's entry points, as its module answers it:
// every slot holds libcurl's own function of that name, so that a slot given
// a neighbour of the same type, or left empty, shows.
#include "Remote/Chilkat_y_libcurl.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>

namespace {

template <class F> void *Address(F Function) { return reinterpret_cast<void *>(Function); }

TEST(CurlEntryPoints, EachSlotIsLibcurlsFunctionOfItsName) {
    const TyCurlEntry *e = LoadedLibCurl();
    ASSERT_TRUE(e);
    // The library the table leads into, already loaded by the module.
    Dl_info info{};
    ASSERT_NE(dladdr(Address(e->easy_init), &info), 0);
    ASSERT_NE(std::string(info.dli_fname).find("libcurl"), std::string::npos) << info.dli_fname;
    void *curl = dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD);
    ASSERT_TRUE(curl) << info.dli_fname;
    const struct {
        const char *Name;
        void *Slot;
    } slots[] = {
        {"curl_global_init", Address(e->global_init)},
        {"curl_easy_init", Address(e->easy_init)},
        {"curl_easy_cleanup", Address(e->easy_cleanup)},
        {"curl_easy_perform", Address(e->easy_perform)},
        {"curl_easy_setopt", Address(e->easy_setopt)},
        {"curl_easy_getinfo", Address(e->easy_getinfo)},
        {"curl_easy_strerror", Address(e->easy_strerror)},
        {"curl_free", Address(e->free)},
        {"curl_getdate", Address(e->getdate)},
        {"curl_slist_append", Address(e->slist_append)},
        {"curl_slist_free_all", Address(e->slist_free_all)},
        {"curl_multi_init", Address(e->multi_init)},
        {"curl_multi_add_handle", Address(e->multi_add_handle)},
        {"curl_multi_remove_handle", Address(e->multi_remove_handle)},
        {"curl_multi_cleanup", Address(e->multi_cleanup)},
        {"curl_multi_fdset", Address(e->multi_fdset)},
        {"curl_multi_info_read", Address(e->multi_info_read)},
        {"curl_multi_perform", Address(e->multi_perform)},
        {"curl_multi_poll", Address(e->multi_poll)},
        {"curl_multi_timeout", Address(e->multi_timeout)},
        {"curl_url", Address(e->url)},
        {"curl_url_cleanup", Address(e->url_cleanup)},
        {"curl_url_get", Address(e->url_get)},
        {"curl_url_set", Address(e->url_set)},
    };
    static_assert(sizeof slots / sizeof slots[0] == sizeof(TyCurlEntry) / sizeof(void *),
                  "every slot of the table is named here");
    for (const auto &s : slots) {
        ASSERT_TRUE(s.Slot) << s.Name;
        EXPECT_EQ(s.Slot, dlsym(curl, s.Name)) << s.Name;
    }
    dlclose(curl);
}

} // namespace

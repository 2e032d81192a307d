/*
 * Fills a table of libcurl's functions at run time and hands out a pointer to it. The once flag in
 * curlLibrary lets one thread run load while others wait; its answer is kept, so a failed load is
 * not tried again.
 */
#include "mail/curl_library.h"

#include <dlfcn.h>
#include <mutex>

namespace {

template <class F> bool resolve(void* handle, const char* name, F& function) {
    function = reinterpret_cast<F>(dlsym(handle, name));
    return function != nullptr;
}

const CurlLibrary* load() {
    static CurlLibrary library;
    // RTLD_NOW makes a library with unresolved functions fail here rather than at a later call.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        return nullptr;
    CurlLibrary& l = library;
    const bool complete = resolve(handle, "curl_global_init", l.global_init) &&
                          resolve(handle, "curl_easy_init", l.easy_init) &&
                          resolve(handle, "curl_easy_cleanup", l.easy_cleanup) &&
                          resolve(handle, "curl_easy_setopt", l.easy_setopt) &&
                          resolve(handle, "curl_easy_getinfo", l.easy_getinfo) &&
                          resolve(handle, "curl_easy_perform", l.easy_perform) &&
                          resolve(handle, "curl_easy_strerror", l.easy_strerror) &&
                          resolve(handle, "curl_slist_append", l.slist_append) &&
                          resolve(handle, "curl_slist_free_all", l.slist_free_all) &&
                          resolve(handle, "curl_easy_option_by_id", l.easy_option_by_id);
    // The && chain stops at the first missing symbol, so global_init is called only when every
    // pointer is set; a partly filled table is never returned.
    if (!complete || l.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return nullptr;
    // The library stays loaded until the process ends.
    return &library;
}

} // namespace

const CurlLibrary* curlLibrary() {
    static std::once_flag once;
    static const CurlLibrary* loaded = nullptr;
    std::call_once(once, [] { loaded = load(); });
    return loaded;
}

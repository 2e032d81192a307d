// A stand-in for libcurl in the tests of the mail layer, found by the mail
// layer's loader as libcurl.so.4 through LD_LIBRARY_PATH. It hands every call
// on to the real libcurl, except that curl_easy_setopt refuses the option
// named in $VERIMO_TEST_REFUSED_OPTION (its name without CURLOPT_, as
// curl_easy_option_by_name takes it) with CURLE_UNKNOWN_OPTION, the answer of
// a libcurl that does not know the option. The variable is read at each call,
// so a test can change it between calls.

// The real header's curl_easy_setopt is a checking macro; here it is defined.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <cstdarg>
#include <cstdlib>
#include <dlfcn.h>

namespace {

void* realLibrary() {
    static void* const handle = dlopen(VERIMO_REAL_CURL, RTLD_NOW | RTLD_LOCAL);
    return handle;
}

template <class F> F real(const char* name) {
    return reinterpret_cast<F>(dlsym(realLibrary(), name));
}

// Each function looks its real one up once.
#define VERIMO_REAL(function)                                                                      \
    static const auto real_##function = real<decltype(&(function))>(#function)

// The one argument after the option or info code. Every value libcurl takes
// there (long, curl_off_t, a data or function pointer) travels in one 64-bit
// integer register on the machines this test runs on (x86-64, arm64), so it
// is passed on as a pointer-sized value.
void* lastArgument(va_list arguments) {
    return va_arg(arguments, void*);
}

} // namespace

extern "C" {

// Lets a test see that this stand-in, not the real library, was loaded.
__attribute__((visibility("default"))) int verimo_refusing_curl = 1;

CURLcode curl_global_init(long flags) {
    VERIMO_REAL(curl_global_init);
    return real_curl_global_init(flags);
}

CURL* curl_easy_init() {
    VERIMO_REAL(curl_easy_init);
    return real_curl_easy_init();
}

void curl_easy_cleanup(CURL* curl) {
    VERIMO_REAL(curl_easy_cleanup);
    real_curl_easy_cleanup(curl);
}

const curl_easyoption* curl_easy_option_by_id(CURLoption id) {
    VERIMO_REAL(curl_easy_option_by_id);
    return real_curl_easy_option_by_id(id);
}

CURLcode curl_easy_setopt(CURL* curl, CURLoption option, ...) {
    VERIMO_REAL(curl_easy_setopt);
    VERIMO_REAL(curl_easy_option_by_name);
    va_list arguments;
    va_start(arguments, option);
    void* value = lastArgument(arguments);
    va_end(arguments);
    const char* refused = std::getenv("VERIMO_TEST_REFUSED_OPTION");
    if (refused != nullptr && *refused != '\0') {
        const curl_easyoption* named = real_curl_easy_option_by_name(refused);
        if (named != nullptr && named->id == option) {
            return CURLE_UNKNOWN_OPTION;
        }
    }
    return real_curl_easy_setopt(curl, option, value);
}

CURLcode curl_easy_getinfo(CURL* curl, CURLINFO info, ...) {
    VERIMO_REAL(curl_easy_getinfo);
    va_list arguments;
    va_start(arguments, info);
    void* value = lastArgument(arguments);
    va_end(arguments);
    return real_curl_easy_getinfo(curl, info, value);
}

CURLcode curl_easy_perform(CURL* curl) {
    VERIMO_REAL(curl_easy_perform);
    return real_curl_easy_perform(curl);
}

const char* curl_easy_strerror(CURLcode code) {
    VERIMO_REAL(curl_easy_strerror);
    return real_curl_easy_strerror(code);
}

curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    VERIMO_REAL(curl_slist_append);
    return real_curl_slist_append(list, text);
}

void curl_slist_free_all(curl_slist* list) {
    VERIMO_REAL(curl_slist_free_all);
    real_curl_slist_free_all(list);
}

} // extern "C"

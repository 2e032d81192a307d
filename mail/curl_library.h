#pragma once
// libcurl, loaded the first time the mail layer needs it rather than at
// start-up. It brings some twenty libraries with it (TLS, Kerberos, LDAP,
// SSH, ...) whose loading would cost every start of the calculator time and
// memory, for a window that most runs never open.

#include <curl/curl.h>

struct CurlLibrary {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_perform) easy_perform;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
    // For the name of an option the library refuses.
    decltype(&curl_easy_option_by_id) easy_option_by_id;
};

// The loaded and initialised library, or nullptr when it cannot be loaded;
// every mail operation then fails as if the network were down.
const CurlLibrary* curlLibrary();

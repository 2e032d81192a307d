// The stubs of the GMP and MPFR functions the engine calls (see
// exact_libraries.h), and the loader that fills them in.

// GMP's header inlines a few functions, whose copies in the library an
// unoptimised build calls instead: here the header leaves them out, so that
// they have stubs like the rest.
// NOLINTBEGIN(bugprone-reserved-identifier): GMP's own names
#define __GMP_FORCE_mpz_abs 1
#define __GMP_FORCE_mpz_neg 1
#define __GMP_FORCE_mpq_neg 1
// NOLINTEND(bugprone-reserved-identifier)

#include "eval/exact_libraries.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <gmp.h>
#include <mpfr.h>

// The libraries' sonames for these headers' interfaces.
static_assert(__GNU_MP_VERSION >= 5, "libgmp.so.10 is GMP 5 and later");
static_assert(MPFR_VERSION_MAJOR == 4, "libmpfr.so.6 is MPFR 4");
constexpr const char* gmpName = "libgmp.so.10";
constexpr const char* mpfrName = "libmpfr.so.6";

// F(return type, name, parameters, arguments, noexcept or nothing);
// the names are the headers' (mpz_add stands for __gmpz_add).
// clang-format off
#define VERIMO_GMP_FUNCTIONS(F) \
    F(void, mpq_add, (mpq_ptr r, mpq_srcptr a, mpq_srcptr b), (r, a, b), ) \
    F(void, mpq_canonicalize, (mpq_ptr r), (r), ) \
    F(void, mpq_clear, (mpq_ptr r), (r), ) \
    F(void, mpq_div, (mpq_ptr r, mpq_srcptr a, mpq_srcptr b), (r, a, b), ) \
    F(void, mpq_init, (mpq_ptr r), (r), ) \
    F(void, mpq_mul, (mpq_ptr r, mpq_srcptr a, mpq_srcptr b), (r, a, b), ) \
    F(void, mpq_neg, (mpq_ptr r, mpq_srcptr a), (r, a), ) \
    F(void, mpz_abs, (mpz_ptr r, mpz_srcptr a), (r, a), ) \
    F(void, mpz_add_ui, (mpz_ptr r, mpz_srcptr a, unsigned long b), (r, a, b), ) \
    F(void, mpz_clear, (mpz_ptr r), (r), ) \
    F(int, mpz_cmp, (mpz_srcptr a, mpz_srcptr b), (a, b), __GMP_NOTHROW) \
    F(void*, mpz_export, (void* to, size_t* count, int order, size_t size, int endian, \
                          size_t nails, mpz_srcptr a), \
      (to, count, order, size, endian, nails, a), ) \
    F(void, mpz_fdiv_qr, (mpz_ptr q, mpz_ptr r, mpz_srcptr a, mpz_srcptr b), (q, r, a, b), ) \
    F(int, mpz_fits_slong_p, (mpz_srcptr a), (a), __GMP_NOTHROW) \
    F(double, mpz_get_d, (mpz_srcptr a), (a), ) \
    F(long, mpz_get_si, (mpz_srcptr a), (a), __GMP_NOTHROW) \
    F(char*, mpz_get_str, (char* to, int base, mpz_srcptr a), (to, base, a), ) \
    F(void, mpz_init, (mpz_ptr r), (r), __GMP_NOTHROW) \
    F(void, mpz_init_set, (mpz_ptr r, mpz_srcptr a), (r, a), ) \
    F(void, mpz_mul, (mpz_ptr r, mpz_srcptr a, mpz_srcptr b), (r, a, b), ) \
    F(void, mpz_mul_2exp, (mpz_ptr r, mpz_srcptr a, mp_bitcnt_t b), (r, a, b), ) \
    F(void, mpz_mul_si, (mpz_ptr r, mpz_srcptr a, long b), (r, a, b), ) \
    F(void, mpz_mul_ui, (mpz_ptr r, mpz_srcptr a, unsigned long b), (r, a, b), ) \
    F(void, mpz_neg, (mpz_ptr r, mpz_srcptr a), (r, a), ) \
    F(void, mpz_set, (mpz_ptr r, mpz_srcptr a), (r, a), ) \
    F(void, mpz_set_si, (mpz_ptr r, long a), (r, a), ) \
    F(int, mpz_set_str, (mpz_ptr r, const char* text, int base), (r, text, base), ) \
    F(void, mpz_set_ui, (mpz_ptr r, unsigned long a), (r, a), ) \
    F(size_t, mpz_sizeinbase, (mpz_srcptr a, int base), (a, base), __GMP_NOTHROW) \
    F(void, mpz_ui_pow_ui, (mpz_ptr r, unsigned long a, unsigned long b), (r, a, b), ) \
    F(void, mp_get_memory_functions, (void* (**alloc)(size_t), \
                                      void* (**realloc)(void*, size_t, size_t), \
                                      void (**free)(void*, size_t)), \
      (alloc, realloc, free), __GMP_NOTHROW)

#define VERIMO_MPFR_FUNCTIONS(F) \
    F(int, mpfr_add, (mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t d), (r, a, b, d), ) \
    F(void, mpfr_clear, (mpfr_ptr r), (r), ) \
    F(int, mpfr_div, (mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t d), (r, a, b, d), ) \
    F(int, mpfr_div_si, (mpfr_ptr r, mpfr_srcptr a, long b, mpfr_rnd_t d), (r, a, b, d), ) \
    F(void, mpfr_free_str, (char* text), (text), ) \
    F(double, mpfr_get_d, (mpfr_srcptr a, mpfr_rnd_t d), (a, d), ) \
    F(double, mpfr_get_d_2exp, (long* exponent, mpfr_srcptr a, mpfr_rnd_t d), \
      (exponent, a, d), ) \
    F(char*, mpfr_get_str, (char* to, mpfr_exp_t* exponent, int base, size_t digits, \
                            mpfr_srcptr a, mpfr_rnd_t d), \
      (to, exponent, base, digits, a, d), ) \
    F(void, mpfr_init2, (mpfr_ptr r, mpfr_prec_t precision), (r, precision), ) \
    F(int, mpfr_mul, (mpfr_ptr r, mpfr_srcptr a, mpfr_srcptr b, mpfr_rnd_t d), (r, a, b, d), ) \
    F(int, mpfr_neg, (mpfr_ptr r, mpfr_srcptr a, mpfr_rnd_t d), (r, a, d), ) \
    F(int, mpfr_set4, (mpfr_ptr r, mpfr_srcptr a, mpfr_rnd_t d, int sign), (r, a, d, sign), ) \
    F(void, mpfr_set_erangeflag, (), (), ) \
    F(int, mpfr_set_q, (mpfr_ptr r, mpq_srcptr a, mpfr_rnd_t d), (r, a, d), ) \
    F(int, mpfr_set_si, (mpfr_ptr r, long a, mpfr_rnd_t d), (r, a, d), ) \
    F(int, mpfr_set_str, (mpfr_ptr r, const char* text, int base, mpfr_rnd_t d), \
      (r, text, base, d), ) \
    F(void, mpfr_swap, (mpfr_ptr a, mpfr_ptr b), (a, b), )
// clang-format on

#define VERIMO_NAME_OF(name) VERIMO_NAME_OF_EXPANDED(name)
#define VERIMO_NAME_OF_EXPANDED(name) #name

namespace {

struct Functions {
// NOLINTNEXTLINE(bugprone-macro-parentheses): a name, not an expression
#define VERIMO_SLOT(type, name, parameters, arguments, except) decltype(&::name) name;
    VERIMO_GMP_FUNCTIONS(VERIMO_SLOT)
    VERIMO_MPFR_FUNCTIONS(VERIMO_SLOT)
#undef VERIMO_SLOT
};

struct Loaded {
    Functions functions{};
    std::string failure; // empty once loaded
};

// Looks NAME up; the first name missing is the failure.
template <class F>
void resolve(void* library, const char* name, F& function, std::string& failure) {
    function = reinterpret_cast<F>(dlsym(library, name));
    if (!function && failure.empty())
        failure = std::string("no ") + name + " in the library";
}

Loaded load() {
    Loaded l;
    void* gmp = dlopen(gmpName, RTLD_NOW | RTLD_LOCAL);
    void* mpfr = gmp ? dlopen(mpfrName, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!gmp || !mpfr) {
        const char* error = dlerror();
        l.failure = error ? error : "cannot be loaded";
        return l;
    }
#define VERIMO_RESOLVE_GMP(type, name, parameters, arguments, except)                              \
    resolve(gmp, VERIMO_NAME_OF(name), l.functions.name, l.failure);
#define VERIMO_RESOLVE_MPFR(type, name, parameters, arguments, except)                             \
    resolve(mpfr, VERIMO_NAME_OF(name), l.functions.name, l.failure);
    VERIMO_GMP_FUNCTIONS(VERIMO_RESOLVE_GMP)
    VERIMO_MPFR_FUNCTIONS(VERIMO_RESOLVE_MPFR)
#undef VERIMO_RESOLVE_GMP
#undef VERIMO_RESOLVE_MPFR
    // The libraries stay loaded until the process ends.
    return l;
}

const Loaded& loaded() {
    static const Loaded l = load();
    return l;
}

const Functions& functions() {
    const Loaded& l = loaded();
    if (!l.failure.empty()) {
        // Only a calculation begun without asking exactLibrariesLoaded gets
        // here: it cannot go on, and nothing it could return would be right.
        std::fprintf(stderr, "verimo: the exact arithmetic's libraries: %s\n", l.failure.c_str());
        std::abort();
    }
    return l.functions;
}

} // namespace

bool exactLibrariesLoaded(std::string* why) {
    const Loaded& l = loaded();
    if (why)
        *why = l.failure;
    return l.failure.empty();
}

// The stubs, with the headers' names, types and linkage.
#define VERIMO_STUB(type, name, parameters, arguments, except)                                     \
    type name parameters except {                                                                  \
        return functions().name arguments;                                                         \
    }
VERIMO_GMP_FUNCTIONS(VERIMO_STUB)
VERIMO_MPFR_FUNCTIONS(VERIMO_STUB)
#undef VERIMO_STUB

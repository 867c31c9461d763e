/*
 * Forwards four libpq calls through pointers that dlsym finds in the loaded libpq, resolved once
 * on first use. A missing symbol ends the program through qFatal instead of yielding a null
 * pointer.
 */
#include "LibPq.h"

#include <QtGlobal>

#include <dlfcn.h>

namespace libpq {

namespace {

struct Api {
    ConnStatusType (*status)(const PGconn *);
    PGcancel *(*getCancel)(PGconn *);
    void (*freeCancel)(PGcancel *);
    int (*cancel)(PGcancel *, char *, int);
};

template <typename F>
F resolve(void *library, const char *name)
{
    void *symbol = library ? dlsym(library, name) : nullptr;
    if (symbol == nullptr)
        qFatal("libpq: %s not found (%s)", name, dlerror());
    return reinterpret_cast<F>(symbol);
}

// Only reached with a connection in hand, so the driver has loaded libpq already.
const Api &api()
{
    static const Api resolved = [] {
        // RTLD_NOLOAD only returns the copy already in the process; the plain dlopen after it
        // loads one when there is none.
        void *library = dlopen("libpq.so.5", RTLD_LAZY | RTLD_NOLOAD);
        if (library == nullptr)
            library = dlopen("libpq.so.5", RTLD_LAZY);
        return Api{resolve<decltype(Api::status)>(library, "PQstatus"),
                   resolve<decltype(Api::getCancel)>(library, "PQgetCancel"),
                   resolve<decltype(Api::freeCancel)>(library, "PQfreeCancel"),
                   resolve<decltype(Api::cancel)>(library, "PQcancel")};
    }();
    return resolved;
}

} // namespace

ConnStatusType status(const PGconn *connection)
{
    return api().status(connection);
}

PGcancel *getCancel(PGconn *connection)
{
    return api().getCancel(connection);
}

void freeCancel(PGcancel *cancel)
{
    api().freeCancel(cancel);
}

bool cancel(PGcancel *cancel)
{
    char reason[256];
    // PQcancel writes why it failed into reason, which is dropped; only a result of 1 counts as
    // success.
    return api().cancel(cancel, reason, sizeof reason) == 1;
}

} // namespace libpq

/*
 * Gives callers a Settings built from an empty initializer list.
 */
#include "app/settings.h"

Settings readSettings() {
    return {};
}

/*
 * Holds the one process-wide Globals, built on the first call.
 */
#include "shell/globals.h"

namespace shell {

Globals& globals()
{
    static Globals g;
    return g;
}

}  // namespace shell

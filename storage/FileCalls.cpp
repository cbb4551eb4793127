/*
 * Holds the one set of file calls, handed out by reference so that a replaced call reaches every
 * user.
 */
#include "storage/FileCalls.h"

namespace ZEL {

FileCalls& StorageFileCalls() {
    static FileCalls calls;
    return calls;
}

} // namespace ZEL

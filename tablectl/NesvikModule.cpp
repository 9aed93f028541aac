// Module state of the control library.
#include "tablectl/NesvikModule.h"

#include <atomic>

namespace nesvik {
namespace {
std::atomic<long> g_nLocks{0};
}
void LockModule() { ++g_nLocks; }
void UnlockModule() { --g_nLocks; }
long ModuleLockCount() { return g_nLocks.load(); }
}  // namespace nesvik

// Module state of the control library: the count of living objects and server locks, which
// decides DllCanUnloadNow.
#pragma once

namespace nesvik {
void LockModule();
void UnlockModule();
long ModuleLockCount();
}  // namespace nesvik

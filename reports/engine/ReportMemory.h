// Memory of finished reports: a laid-out report is many small blocks, and the heap keeps their
// pages once they are freed; this hands those pages back to the system.
#pragma once

namespace report {

// Returns the free pages of the heap to the system (where the C library can); call when a
// report's pages have been freed.
void ReleaseFreedMemory();

}  // namespace report

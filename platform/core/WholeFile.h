// Writing a whole file the way every save and export of the program replaces one.
#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// Writes bytes to path under a temporary name in the same folder, renames that over the old file
// when complete and syncs the folder. A write-protected file is refused (for root as well), and
// the new file keeps the old one's permissions. On failure the old file is as it was and reason
// (when given) says why.
bool saveWholeFile(const QString& path, const QByteArray& bytes, QString* reason = nullptr);

}  // namespace platform

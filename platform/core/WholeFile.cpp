// Writing a whole file the way every save and export of the program replaces one.
#include "platform/core/WholeFile.h"

#include "library/base/KvFileUtils.h"

#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

namespace platform {

bool saveWholeFile(const QString& path, const QByteArray& bytes, QString* reason)
{
    const auto fail = [reason](const QString& why) {
        if (reason)
            *reason = why;
        return false;
    };
    const std::string name = QFile::encodeName(path).toStdString();
    if (!KvFileReplaceable(name))
        return fail(QString::fromLocal8Bit(std::strerror(EACCES)));
    // Unbuffered, so that a failing write (full disk) is seen here and not lost in commit().
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    if (file.write(bytes) != bytes.size()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    if (!file.commit())
        return fail(file.errorString());
    if (!KvSyncFolderOf(name))
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}

}  // namespace platform

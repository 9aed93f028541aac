// Configuration folder of the registry stand-in.
#include "platform/core/ConfigDir.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>

namespace platform {

std::string configDir()
{
    QString dir;
    if (const char* env = std::getenv("QUENDAL_CONFIG_DIR"); env && *env)
        dir = QString::fromLocal8Bit(env);
    else
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Quendal";
    QDir().mkpath(dir);
    return QDir(dir).absolutePath().toStdString();
}

std::string currentUserFile() { return configDir() + "/user.ini"; }
std::string localMachineFile() { return configDir() + "/machine.ini"; }
std::string classesRootFile() { return configDir() + "/classes.ini"; }

}  // namespace platform

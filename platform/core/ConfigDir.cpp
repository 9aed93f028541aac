// Configuration folder of the registry stand-in.
#include "platform/core/ConfigDir.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>

namespace platform {

std::string configDir()
{
    // Made once per folder name: the settings store asks at every key it opens.
    static std::string lastName, lastDir;
    QString dir;
    if (const char* env = std::getenv("QUENDAL_CONFIG_DIR"); env && *env)
        dir = QString::fromLocal8Bit(env);
    else
        dir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Quendal";
    const std::string name = dir.toStdString();
    if (name != lastName || lastDir.empty()) {
        QDir().mkpath(dir);
        lastDir = QDir(dir).absolutePath().toStdString();
        lastName = name;
    }
    return lastDir;
}

std::string currentUserFile() { return configDir() + "/user.ini"; }
std::string localMachineFile() { return configDir() + "/machine.ini"; }
std::string classesRootFile() { return configDir() + "/classes.ini"; }

}  // namespace platform

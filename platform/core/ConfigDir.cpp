// Configuration folder of the registry stand-in.
#include "platform/core/ConfigDir.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdlib>

namespace platform {

const std::string& configDir()
{
    // Worked out and made once per value of QUENDAL_CONFIG_DIR: the settings store asks at
    // every value it reads.
    static std::string lastEnv, lastDir;
    const char* env = std::getenv("QUENDAL_CONFIG_DIR");
    if (!lastDir.empty() && lastEnv == (env ? env : ""))
        return lastDir;
    const std::string given = env ? env : "";
    const QString dir = given.empty()
                            ? QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/Quendal"
                            : QString::fromLocal8Bit(given);
    QDir().mkpath(dir);
    lastDir = QDir(dir).absolutePath().toStdString();
    lastEnv = given;
    return lastDir;
}

std::string currentUserFile() { return configDir() + "/user.ini"; }
std::string localMachineFile() { return configDir() + "/machine.ini"; }
std::string classesRootFile() { return configDir() + "/classes.ini"; }

}  // namespace platform

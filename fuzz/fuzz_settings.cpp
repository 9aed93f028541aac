// Fuzz target of the settings files: any bytes as the user's settings file, read at start-up
// into the program's settings (recent files included) and written back at exit; and the same
// bytes as a report settings file, read into a report's settings and written again.
#include "FuzzQt.h"
#include "FuzzScratch.h"
#include "library/KvError.h"
#include "platform/core/ConfigDir.h"
#include "platform/core/Registry.h"
#include "reports/framework/KvIniFile.h"
#include "reports/framework/TKvReportSettings.h"
#include "shell/TOswRegistry.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_qt::App();
    fuzz_scratch::WriteFile(platform::currentUserFile(), data, size);
    OswRegistryCreate();
    gRegistry->RegGetAll();
    gRegistry->RegReadRFL();
    gRegistry->RegPutAll();
    gRegistry->RegWriteRFL();
    gRegistry->RegGetAll();

    const std::string file = fuzz_scratch::Folder("set") + "/Ostra.set";
    fuzz_scratch::WriteFile(file, data, size);
    const QString name = QString::fromStdString(file);
    try {
        TKvReportSettings settings;
        settings.ReadFromSetFile(QStringLiteral("Rapport"), name);
        settings.IsTotalContentSelected = false;
        settings.WriteToSetFile(QStringLiteral("Rapport"), name);
        TKvReportSettings again;
        again.ReadFromSetFile(QStringLiteral("Rapport"), name);
        const TKvIniFile ini(name);
        ini.ReadString(QStringLiteral("Rapport"), QStringLiteral("PageText"), QString());
    } catch (const EKvError&) {
    }
    return 0;
}

// The program's report object and the steps before each report.
#include "reports/content/OswReport.h"

#include "reports/content/TOswReportDumpFile.h"
#include "reports/framework/TKvReportSettings.h"

#include <memory>

namespace {
// Keeps the one report object and its settings, each made at first use; printing and building both
// attach freshly cleared settings before they run the report.
std::unique_ptr<TOswReportDumpFile> gReport;
std::unique_ptr<TKvReportSettings> gSettings;
}  // namespace

TOswReportDumpFile& OswReportDumpFile()
{
    if (!gReport)
        gReport = std::make_unique<TOswReportDumpFile>();
    return *gReport;
}

TKvReportSettings& OswReportSettings()
{
    if (!gSettings)
        gSettings = std::make_unique<TKvReportSettings>();
    return *gSettings;
}

void OswReportFree()
{
    // The report goes first because it may still hold the pointer to the settings. A later use
    // makes new objects.
    gReport.reset();
    gSettings.reset();
}

void OswBeforeReport()
{
    OswReportSettings().SelectionList.clear();
    OswReportDumpFile().SetReportSettings(&OswReportSettings());
}

report::DisplayDocument OswBuildReport()
{
    OswBeforeReport();
    return OswReportDumpFile().ReportRender();
}

void OswPrintReport(QWidget* parent)
{
    OswBeforeReport();
    OswReportDumpFile().ReportPrint(parent);
}

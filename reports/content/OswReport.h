// The program's one report object and its settings, and the steps every report command takes
// (print, preview, export).
#pragma once

#include "reports/engine/ReportDisplayList.h"

class QWidget;
class TKvReportSettings;
class TOswReportDumpFile;

// The program's report object and report settings, made at the first use.
TOswReportDumpFile& OswReportDumpFile();
TKvReportSettings& OswReportSettings();
// Frees both (program end).
void OswReportFree();

// Before each report: empties the settings' section selection and attaches the settings.
void OswBeforeReport();

// The project's report as display lists, for the preview and the export commands: runs
// OswBeforeReport, then renders. The caller has checked the printer and calculated the project
// when ListResultsRequired() says so. Report errors propagate (EReportDumpFileError ...).
report::DisplayDocument OswBuildReport();
// The same on the printer chosen in the print dialog.
void OswPrintReport(QWidget* parent);

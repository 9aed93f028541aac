// The report snapshot file: the recorded pages of a rendered report, saved from the preview and
// opened again by the preview and the report view window without rendering anew.
#pragma once

#include "reports/engine/ReportDisplayList.h"

#include <QString>

// The save dialog filter of snapshot files ("desc|pattern", interface language).
QString ReportSnapshotFilter();
inline constexpr const char* kReportSnapshotExtension = "osr";

// Writes the document; on failure EReportError, and no file (an older one is kept).
void SaveReportSnapshot(const report::DisplayDocument& document, const QString& fileName);
// Reads a document; EReportError when the file cannot be read or is no (complete) snapshot.
report::DisplayDocument LoadReportSnapshot(const QString& fileName);

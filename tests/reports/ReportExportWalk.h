// Test helper: writes recorded report pages into an export file through the file writers.
#pragma once

#include "reports/engine/ReportDisplayList.h"

#include <QString>

// Kind 0 PDF, 4 text (the export format numbers); throws what the writers throw.
void WriteDocumentForTest(const report::DisplayDocument& document, int format, const QString& fileName);

// Fuzz target of the report snapshot files: any bytes as a snapshot, opened in the report view
// window as the user opens one, every page drawn.
#include "FuzzQt.h"
#include "FuzzScratch.h"
#include "reports/engine/ReportPainter.h"
#include "reports/framework/ReportErrors.h"
#include "reports/preview/ReportSnapshotFile.h"
#include "reports/preview/TKvReportViewForm.h"

#include <QImage>
#include <QPainter>

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_qt::App();
    const std::string file = fuzz_scratch::Folder("osr") + "/rapport.osr";
    fuzz_scratch::WriteFile(file, data, size);
    const QString name = QString::fromStdString(file);
    report::DisplayDocument document;
    try {
        document = LoadReportSnapshot(name);
    } catch (const EReportError&) {
        return 0;
    }
    QImage image(64, 64, QImage::Format_RGB32);
    for (const report::DisplayPage& page : document.pages) {
        QPainter painter(&image);
        report::paintPage(painter, page, 8.0);
    }
    TKvReportViewForm view;
    view.SetFileName(name);
    view.resize(320, 240);
    try {
        view.ShowReport();
        const int pages = int(document.pages.size());
        for (int p : {1, pages}) {
            view.GotoPage(p);
            view.grab();
        }
    } catch (const EReportError&) {
    }
    return 0;
}

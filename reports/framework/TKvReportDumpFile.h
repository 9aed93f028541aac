// Base of a report source: owns the report model (sections and table formats) and the
// buffers its default content handlers answer from, builds the contents page, and runs one
// output through a renderer it creates for that output.
#pragma once

#include "library/TKvObject.h"
#include "reports/framework/TKvDumpFile.h"
#include "reports/framework/TKvReportDataModule.h"

#include <QImage>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class TKvReportTreeView;

class TKvReportDumpFile : public TKvObject {
public:
    static inline const QString kTableOfContentsId = QStringLiteral("TableOfContentsId");
    static inline const QString kTableOfContentsFormatId = QStringLiteral("TableOfContentsFormatId");

    TKvReportDumpFile();
    ~TKvReportDumpFile() override;

    TKvReportFormatList& ReportFormatList() { return FReportFormatList; }
    TKvReportSectionList& ReportSectionList() { return FReportSectionList; }
    TKvReportSettings* ReportSettings() const { return FReportSettings; }
    // Attaches the settings (or none); their selection becomes the section list's.
    void SetReportSettings(TKvReportSettings* settings);
    TKvReportDataModule* ReportDataModule() const { return FReportDataModule.get(); }
    // Text metrics handed to every renderer (the Liberation fonts when null); not owned.
    void SetMeasurer(const report::TextMeasurer* measurer) { FMeasurer = measurer; }

    QString ReportTitle1, ReportTitle2;
    QString CalculationDateString, CalculationTimeString;
    bool NewLineAfterSectionTitle = true;
    std::function<void(TKvReportDumpFile&)> OnBeforeInitialize, OnAfterInitialize, OnReportGenerated;

    // The page the last rendering recorded for the section; 1 for an unknown identifier.
    int GetPageNrOfSection(const QString& sectionId) const;

    // Model and renderer of one output: clears the model, creates the renderer, sets the page
    // header and footer and adds the contents section and format (section 1).
    virtual void Initialize();
    // Frees the model, copies the PDF choices back into the settings and frees the renderer.
    virtual void Finalize();
    // Content handlers fired by the renderer.
    virtual void InitSection(TKvReportDataModule& sender, TKvReportSection& section, int& rowCount);
    virtual void HeaderContent(TKvReportDataModule& sender, TKvReportSection& section, QStringList& lines);
    virtual void GraphicContent(TKvReportDataModule& sender, TKvReportSection& section, bool& valid, QImage& picture);
    virtual void RowContent(TKvReportDataModule& sender, TKvReportSection& section, bool& valid, int row,
                            QStringList& lines);
    virtual void RichTextContent(TKvReportDataModule& sender, TKvReportSection& section, bool& valid, int row,
                                 QString& text);
    virtual void HandleFrontPageExtra(TKvReportDataModule& sender, QStringList& lines);
    // Contents rows: the selected titled sections renumbered in selection order, indented by
    // level, with their pages when the settings ask for them.
    void InitTableOfContents(TKvReportDataModule& sender, int& rowCount);
    virtual void ReportMargins();
    virtual void DevelopmentCompany(QString& name);
    virtual void BeforeDataModuleReportView() {}
    virtual void InitHeaderAndFooter();
    // Sorts and checks the model and hands it to the renderer.
    virtual void ReportInit();
    // True with a printer; EReportDumpFileError "No printer attached" otherwise.
    virtual bool CheckOnPrinter();
    // True when the report may be saved as PDF only (the export and the preview's Save As);
    // asked before the report is built, as the export's save dialog comes first.
    virtual bool SaveOnlyPDF() const { return false; }

    // Outputs. Each prepares the model and the renderer, runs, completes, and fires
    // OnReportGenerated once; failures propagate after the completion.
    virtual void ReportPrint(QWidget* parent = nullptr);
    // The report as display lists (what the preview, the printer and the exporters draw);
    // prepare, when set, adjusts the renderer right before the pages are laid out, and rendered
    // sees the renderer and the model right after.
    virtual report::DisplayDocument ReportRender(const std::function<void(TKvReportDataModule&)>& prepare = {},
                                                 const std::function<void(TKvReportDataModule&)>& rendered = {});
    // The engine's own run: the report with the engine's setup dialog, which chooses the preview
    // (the default) or, when the report allows printing, the printer. BeforeDataModuleReportView
    // is not called.
    virtual void Report(QWidget* parent = nullptr);
    // The report's content lines as its pages print them (headings, table headers each time they
    // print, rows), without drawing the pages.
    void ReportLines(const std::function<void(const QString& line)>& onLine);

    // Builds the report model and fills the tree with the selected titled sections under a root
    // node "Rapport Inhoud" (output language), in list order; OnReportGenerated fires at the end,
    // also on failure. The model and the renderer stay until AfterReportTOC.
    virtual void ReportTOC(TKvReportTreeView& tree);
    // Frees what ReportTOC built; follows every ReportTOC.
    virtual void AfterReportTOC();

protected:
    // CheckOnPrinter, OnBeforeInitialize, Initialize, OnAfterInitialize (also after a failure).
    void FullInitialize();
    // The common frame of an output around the renderer operation run; BeforeDataModuleReportView
    // only with viewHook.
    void RunOutput(const std::function<void(TKvReportDataModule&)>& run, bool viewHook = true);
    void DoBeforeInitialize();
    void DoAfterInitialize();
    void DoReportGenerated();
    void HandleReportGenerated(TKvReportDataModule& sender);
    void ClearModel();

    bool FIsReportGeneratedEventFired = false;
    std::unique_ptr<TKvReportDataModule> FReportDataModule;
    TKvReportSectionList FReportSectionList;
    TKvReportFormatList FReportFormatList;
    QStringList FSectionHeader;
    QStringList FSectionContent;
    QStringList FFrontPageExtra;
    QStringList FSectionRichTextContent;
    QImage FSectionPicture;
    TKvDumpFile FDumpFile;
    TKvReportSettings* FReportSettings = nullptr;
    const report::TextMeasurer* FMeasurer = nullptr;
};

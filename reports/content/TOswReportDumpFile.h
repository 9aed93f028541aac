// The program's report of a project: front-page rows, the input and results chapters with
// their table formats and lines, and the page frame taken from the list printout's settings.
#pragma once

#include "reports/framework/TKvReportDumpFile.h"

#include <QHash>

#include <functional>
#include <optional>

class TConstruction;

// Margins (mm) and orientation (0 portrait, 1 landscape) of the page setup of reports and lists.
struct TOswReportPageSetup {
    double TopMargin = 10, LeftMargin = 30, RightMargin = 10, BottomMargin = 10;
    int Orientation = 0;
};

class TOswReportDumpFile : public TKvReportDumpFile {
public:
    TOswReportDumpFile();

    // The project reported; the program's project (gpConstruction) when none is set.
    void SetConstruction(TConstruction* construction) { FConstruction = construction; }
    TConstruction* Construction() const;

    // Page setup 1 (the program sets it at start; the defaults above without it).
    static inline std::function<TOswReportPageSetup()> PageSetupSource;
    // The company logo shown when the company data say one is available.
    static inline QImage LogoCompanyImage;

    void Initialize() override;
    void Finalize() override;
    void InitSection(TKvReportDataModule& sender, TKvReportSection& section, int& rowCount) override;
    void ReportMargins() override;
    void DevelopmentCompany(QString& name) override;
    void InitHeaderAndFooter() override;
    void ReportInit() override;
    // The user's right to export PDF only.
    bool SaveOnlyPDF() const override;

    bool IsPrintInputData() const;
    bool IsPrintResults() const;
    // Text of a header or footer element kind of band 1 (header) or 2 (footer).
    static QString HeaderFooterCode(int band, int kind);
    static THeaderFooterLineType HeaderFooterCodeLineStyle(int code);

    // Section builders: header lines into FSectionHeader, content lines into FSectionContent.
    void InitNodes();
    void InitMembers();
    void InitSections();
    void InitSupports();
    void InitPrescDisps();
    void InitNodeLoads();
    void InitMemberLoads();
    void InitLoadCombinations(int combination, int part);
    void InitMemForcesLocal(int loadNum);
    void InitMemForcesGlobal(int loadNum);
    void InitMinMaxMoments(int loadNum, bool fieldOnly);
    void InitSupportForces(int loadNum);
    void InitPrescDispForces(int loadNum);
    void InitNodeDisplacements(int loadNum);
    void InitMemDetailed(int loadNum, int member);
    void InitMemDetailedInfo(int loadNum, int member);
    void InitMemOverview(int member);

    const QStringList& SectionHeader() const { return FSectionHeader; }
    const QStringList& SectionContent() const { return FSectionContent; }
    const QStringList& FrontPageExtra() const { return FFrontPageExtra; }

private:
    // The report's table formats (widths in mm, header/row justification per column).
    void AddFormats();
    TKvReportSection* AddSection(const QString& id, const QString& title, int level, TSectionDataType type,
                                 int minLines = 0, const QString& formatId = {});
    void AddInputChapter();
    void AddResultsChapter();
    void AddFrontPageRows();
    // Runs the builder of the section identifier (any letter case); false when none matches.
    bool BuildSection(const QString& id);
    // The builders of every identifier the project's sections can have, found by identifier.
    void AddSectionBuilders(const TConstruction& c);
    // Runs the member detail with the library profiles lent to the project; false when the
    // profiles cannot be prepared. The loan is undone on every path.
    bool RunMemberDetail(int loadNum, int member, double& stress, double& relDefl, int& stressCut, int& deflCut);

    TConstruction* FConstruction = nullptr;
    // Section builders by case-folded identifier, made at the first section of an output.
    QHash<QString, std::function<void()>> FSectionBuilders;
    // The member detail run last in this output and its results.
    struct TMemberDetail {
        int load, member;
        bool ok;
        double stress, relDefl;
        int stressCut, deflCut;
    };
    std::optional<TMemberDetail> FLastMemberDetail;
    // Header and content lines of the sections built in this output, by identifier.
    QHash<QString, std::pair<QStringList, QStringList>> FBuiltSections;
};

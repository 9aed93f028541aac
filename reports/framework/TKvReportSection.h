// Report sections (one titled or untitled block: heading, text lines, table, rich text or
// picture) and the ordered section list with its selection.
#pragma once

#include "library/TKvList.h"
#include "reports/framework/TKvReportSectionNumbering.h"

#include <QStringList>

#include <memory>

enum TSectionDataType { sdTitle = 0, sdText = 1, sdTable = 2, sdRichText = 3, sdGraphic = 4 };

// The box in inches a picture section is drawn into.
struct TPictureProperties {
    double WidthInch = 6.0;
    double HeightInch = 6.0;
    bool Proportional = true;
};

class TKvReportSection : public TKvObject {
public:
    TKvReportSection();

    QString Id;
    QString FormatId;
    QString Title;
    // Keep-together: with no more lines than this left on the page the section starts a new one.
    int MinLinesLeftOnPage = 4;
    bool AlwaysStartOnNewPage = false;
    TSectionDataType DataType = sdTitle;
    // Page the heading was printed on (first page number included); set by the renderer.
    int PageNr = 0;
    TPictureProperties PictureProperties;
    bool IsTableOfContents = false;

    TKvReportSectionNumbering& Numbering() { return *FNumbering; }
    const TKvReportSectionNumbering& Numbering() const { return *FNumbering; }

    // Takes Id, Title, DataType and the numbering text; a null source changes nothing.
    void Copy(const TKvReportSection* source);
    // +1 when other's number is the greater (TKvReportSectionNumbering::Compare).
    int CompareNumbering(const TKvReportSection& other) const { return FNumbering->Compare(other.Numbering()); }

private:
    std::unique_ptr<TKvReportSectionNumbering> FNumbering;
};

class TKvReportSectionList : public TKvList {
public:
    void AddCopy(int sourceIndex) override;
    void InsertCopy(int index) override;

    TKvReportSection* ReportSection(int index) const { return static_cast<TKvReportSection*>(GetDObject(index)); }
    // First section with that Id / numbering text in any letter case; null when none.
    TKvReportSection* ReportSectionOnId(const QString& id) const;
    TKvReportSection* ReportSectionOnNumber(const QString& numbering) const;

    // The settings' selection of section identifiers (not owned); null for none.
    QStringList* SelectionList() const { return FSelectionList; }
    void SetSelectionList(QStringList* list) { FSelectionList = list; }
    bool UseSelection() const { return FSelectionList && !FSelectionList->isEmpty(); }

    // The walk over the selected sections in list order; false (and null) at the end.
    bool FindFirstSection(TKvReportSection*& section) const;
    bool FindNextSection(TKvReportSection*& section) const;
    bool FindLastSection(TKvReportSection*& section) const;
    // From section's position on, the first selected one (null when none).
    void SkipToSelectedSection(TKvReportSection*& section) const;
    // In the selection by Id; an untitled section also when its parent (deepest level 0) is.
    bool IsSectionSelected(int index) const;

    // The number a new section at level gets: the last one's advanced there, or "1", "1.1"...
    QString NextNumberingText(int level) const;
    void SortOnNumbering();
    // No two neighbours have equal numbers (meaningful on a sorted list).
    bool IsNumberingUnique() const;

private:
    // Position of section, looked up first where the walk last was.
    int WalkIndexOf(const TKvReportSection* section) const;

    QStringList* FSelectionList = nullptr;
    mutable int FWalkIndex = -1;
};

// +1 when a's number is the greater, -1 when the smaller, 0 when equal.
int CompareSectionOnNumbering(const TKvReportSection& a, const TKvReportSection& b);

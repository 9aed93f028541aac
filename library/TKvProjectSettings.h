// Per-project texts and the two page layouts used by the report engine.
#pragma once

#include <QString>

class QSettings;

class TKvProjectSettings {
public:
    TKvProjectSettings() { Initialize(); }
    virtual ~TKvProjectSettings() = default;

    // Empty texts, today's date, layout 1 landscape A4 and layout 2 portrait A4 (millimetres).
    void Initialize();
    // Sections "Frame" and "Page" with '.' as decimal separator; the titles are not written.
    virtual void WriteToIniFile(QSettings& ini);
    // Today's date (short form) when DateUseCurrent or DateStamp is empty, else DateStamp.
    QString GetReportDate() const;

    // Layout index 1 or 2; another index raises ERangeError.
    void SetPagePrintAxes(int i, int value) { FPagePrintAxes[Slot(i)] = value; }
    int GetPagePrintAxes(int i) const { return FPagePrintAxes[Slot(i)]; }
    void SetPageOrientation(int i, int value) { FPageOrientation[Slot(i)] = value; }
    int GetPageOrientation(int i) const { return FPageOrientation[Slot(i)]; }
    void SetPageMarginLeft(int i, double value) { FPageMarginLeft[Slot(i)] = value; }
    double GetPageMarginLeft(int i) const { return FPageMarginLeft[Slot(i)]; }
    void SetPageMarginRight(int i, double value) { FPageMarginRight[Slot(i)] = value; }
    double GetPageMarginRight(int i) const { return FPageMarginRight[Slot(i)]; }
    void SetPageMarginTop(int i, double value) { FPageMarginTop[Slot(i)] = value; }
    double GetPageMarginTop(int i) const { return FPageMarginTop[Slot(i)]; }
    void SetPageMarginBottom(int i, double value) { FPageMarginBottom[Slot(i)] = value; }
    double GetPageMarginBottom(int i) const { return FPageMarginBottom[Slot(i)]; }
    void SetPageWidth(int i, double value) { FPageWidth[Slot(i)] = value; }
    double GetPageWidth(int i) const { return FPageWidth[Slot(i)]; }
    void SetPageHeight(int i, double value) { FPageHeight[Slot(i)] = value; }
    double GetPageHeight(int i) const { return FPageHeight[Slot(i)]; }

    QString ProjectTitle1, ProjectTitle2, ProjectTitle3;
    QString ProjectID, AnnexNum, DrawnBy, DateStamp;
    bool DateUseCurrent = true;

private:
    static int Slot(int i);

    int FPagePrintAxes[2] = {};
    int FPageOrientation[2] = {};
    double FPageMarginLeft[2] = {}, FPageMarginTop[2] = {}, FPageMarginRight[2] = {}, FPageMarginBottom[2] = {};
    double FPageWidth[2] = {}, FPageHeight[2] = {};
};

// The program-wide instance.
TKvProjectSettings& KvProjectSettings();

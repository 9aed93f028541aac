// The user's choices for one report that outlive a rendering: the selected sections, PDF
// picture quality, contents page numbers, first page number and the footer's page word; read
// from and written to a section of a settings file.
#pragma once

#include <QString>
#include <QStringList>

class TKvIniFile;

enum TPDFPictureQuality { pqHigh = 0, pqMedium = 1, pqLow = 2, pqUserDefined = 3 };

class TKvReportSettings {
public:
    TKvReportSettings();
    virtual ~TKvReportSettings() = default;

    // Empty means every section.
    QStringList SelectionList;
    TPDFPictureQuality PDFPictureQuality = pqHigh;
    int PDFImageQuality = 100;     // percent
    int PDFImageResolution = 300;  // dpi
    // The stored selection is written and read only when this is false.
    bool IsTotalContentSelected = true;
    int StartPageNumber = 1;
    QString PageText;
    bool HasTOCPageNumbers = true;

    // PDF choices, contents page numbers and total content back to their defaults; the
    // selection, start page and page text stay.
    virtual void Initialize();
    virtual void Assign(const TKvReportSettings& source);
    virtual void ResetDefaults() { Initialize(); }
    // Open the preferences key (plus sub-key) of the current user; no values are kept there.
    virtual bool ReadFromRegistry(const QString& subKey = {});
    virtual bool WriteToRegistry(const QString& subKey = {});
    // The keys of the section; a value out of range is clamped. A missing file gives defaults.
    virtual void ReadFromSetFile(const QString& section, const QString& fileName);
    virtual void WriteToSetFile(const QString& section, const QString& fileName);
    virtual void WriteToIniFile(const QString& section, TKvIniFile& ini);
};

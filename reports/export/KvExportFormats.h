// The report's export formats: which are offered, which one a file name chooses, the save
// dialog's filter, the header/footer and box-line switches per format, and the PDF picture
// presets.
#pragma once

#include "reports/framework/TKvReportSettings.h"

#include <QString>

#include <optional>

enum class TExportFormat { efPDF = 0, efHTML = 1, efRTF = 2, efMSWord = 3, efText = 4, efCSV = 5 };

// A set of export formats.
class TExportFormats {
public:
    TExportFormats() = default;
    TExportFormats(std::initializer_list<TExportFormat> formats)
    {
        for (TExportFormat f : formats)
            Include(f);
    }
    void Include(TExportFormat f) { FBits |= Bit(f); }
    bool Contains(TExportFormat f) const { return (FBits & Bit(f)) != 0; }
    bool operator==(const TExportFormats&) const = default;

private:
    static unsigned Bit(TExportFormat f) { return 1u << static_cast<unsigned>(f); }
    unsigned FBits = 0;
};

// Only PDF when the preview may save PDF only; otherwise PDF, HTML, RTF, text and CSV. Word is
// never offered.
TExportFormats DefineSupportedExportFormats(bool saveInPreviewOnlyPDF);

// The format of a file name by its extension in any letter case: the first supported match in
// the order HTML (".htm", ".html"), PDF, RTF, text (".txt"), Word (".doc"), CSV; none otherwise.
std::optional<TExportFormat> ExportFormatForFileName(const QString& fileName, const TExportFormats& supported);
// As above; throws EKvError with the interface-language "Export bestandsformaat onbekend" when
// no supported format matches.
TExportFormat RequireExportFormatForFileName(const QString& fileName, const TExportFormats& supported);

// The save dialog's filter ("desc|pattern|desc|pattern", interface language): the supported
// formats in the order PDF, RTF, HTML, text, CSV, then all files. Word never appears.
QString ExportFilter(const TExportFormats& supported);

// Switches of one export, to be restored when the export ends.
struct TExportSwitches {
    bool headerFooterOff = false;
    bool boxLinesAndShadingOff = false;
};
TExportSwitches ExportSwitchesFor(TExportFormat format);

// The interface-language message after a successful export: Exporteren bestand "x" gelukt.
QString ExportSucceededMessage(const QString& fileName);

// A report cannot be converted to a word-processor document here: always throws EKvError with
// the interface-language "not available" text; nothing is written.
[[noreturn]] void ReportSaveWord(const QString& fileName);

// What the export options dialog edits: a preset and the user's resolution (dpi, 50..1200) and
// JPEG quality (percent, 20..100).
struct TKvPdfPictureOptions {
    TPDFPictureQuality quality = TPDFPictureQuality::pqMedium;
    int resolutionDpi = 300;
    int imageQualityPercent = 100;
};

// The options as accepted with OK: the numbers of the preset (High 300 dpi and 100 %, Medium 150
// and 70 %, Low 75 and 40 %), whatever was edited; User defined keeps the edited numbers,
// rounded and clamped to the edits' ranges.
TKvPdfPictureOptions ApplyPictureQualityPreset(TPDFPictureQuality quality, double editedResolutionDpi,
                                               double editedImageQualityPercent);

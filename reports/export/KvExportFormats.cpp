// Export format rules of the report.
#include "reports/export/KvExportFormats.h"

#include "library/KvError.h"
#include "library/base/KvStrings.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Fetches a text in the interface language; fromStdString reads its bytes as UTF-8.
QString Interface(const TSL& text)
{
    return QString::fromStdString(SLInterface(text));
}

// One format with up to two lower-case extensions; a null pointer marks an unused second place.
struct TExtensionRule {
    TExportFormat format;
    const char* extensions[2];
};

// Order of the search: the first supported match wins.
constexpr TExtensionRule kExtensionRules[] = {
    {TExportFormat::efHTML, {"htm", "html"}},  {TExportFormat::efPDF, {"pdf", nullptr}},
    {TExportFormat::efRTF, {"rtf", nullptr}},  {TExportFormat::efText, {"txt", nullptr}},
    {TExportFormat::efMSWord, {"doc", nullptr}}, {TExportFormat::efCSV, {"csv", nullptr}},
};

}  // namespace

// Word is left out in both cases, so its ".doc" rule matches only for a caller that includes
// efMSWord itself.
TExportFormats DefineSupportedExportFormats(bool saveInPreviewOnlyPDF)
{
    if (saveInPreviewOnlyPDF)
        return {TExportFormat::efPDF};
    return {TExportFormat::efPDF, TExportFormat::efHTML, TExportFormat::efRTF, TExportFormat::efText,
            TExportFormat::efCSV};
}

// Looks at the part after the last dot: "a.b.PDF" gives "pdf". A name without an extension gives
// an empty text, which matches no rule.
std::optional<TExportFormat> ExportFormatForFileName(const QString& fileName, const TExportFormats& supported)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    for (const TExtensionRule& rule : kExtensionRules) {
        // With PDF as the only supported format, "x.html" is passed over here and ends as no
        // format.
        if (!supported.Contains(rule.format))
            continue;
        for (const char* e : rule.extensions)
            if (e && extension == QLatin1String(e))
                return rule.format;
    }
    return std::nullopt;
}

// For callers that cannot go on without a format; use ExportFormatForFileName where an unknown
// extension is no error.
TExportFormat RequireExportFormatForFileName(const QString& fileName, const TExportFormats& supported)
{
    if (const auto format = ExportFormatForFileName(fileName, supported))
        return *format;
    throw EKvError(Interface(tslUnknownExportFormat));
}

// Keeps its own order, apart from the search order of kExtensionRules. A new format needs an entry
// in both tables.
QString ExportFilter(const TExportFormats& supported)
{
    const std::pair<TExportFormat, const TSL*> order[] = {
        {TExportFormat::efPDF, &tslFilterPDF},   {TExportFormat::efRTF, &tslFilterRTF},
        {TExportFormat::efHTML, &tslFilterHTML}, {TExportFormat::efText, &tslFilterText},
        {TExportFormat::efCSV, &tslFilterCSV},
    };
    QString filter;
    for (const auto& [format, text] : order)
        if (supported.Contains(format))
            filter += Interface(*text);
    filter += Interface(tslFilterAll);
    // Each text has to bring its own leading "|". Joined they read "|A|*.a|B|*.b", and dropping
    // the first character leaves "A|*.a|B|*.b".
    return filter.mid(1);
}

// PDF and CSV leave the report's own values alone. The switch has no default label, so compilers
// can warn when a new format is not handled.
TExportSwitches ExportSwitchesFor(TExportFormat format)
{
    switch (format) {
    case TExportFormat::efHTML:
    case TExportFormat::efMSWord: return {true, true};
    case TExportFormat::efRTF:
    case TExportFormat::efText: return {true, false};
    case TExportFormat::efPDF:
    case TExportFormat::efCSV: break;
    }
    return {};
}

QString ExportSucceededMessage(const QString& fileName)
{
    // The file name is inserted as it is; a "%s" inside the name is not replaced again.
    return Interface(tslExportSucceeded).replace(QLatin1String("%s"), fileName);
}

void ReportSaveWord(const QString&)
{
    throw EKvError(Interface(tslWordNotAvailable));
}

// The three fixed presets ignore the edited numbers. For User defined, 72.5 dpi and 10 % become 73
// and 20.
TKvPdfPictureOptions ApplyPictureQualityPreset(TPDFPictureQuality quality, double editedResolutionDpi,
                                               double editedImageQualityPercent)
{
    switch (quality) {
    case TPDFPictureQuality::pqHigh: return {quality, 300, 100};
    case TPDFPictureQuality::pqMedium: return {quality, 150, 70};
    case TPDFPictureQuality::pqLow: return {quality, 75, 40};
    case TPDFPictureQuality::pqUserDefined: break;
    }
    // Infinity and NaN have no whole number to round to, so they give the lower limit.
    const auto whole = [](double value, int low, int high) {
        return std::isfinite(value) ? static_cast<int>(std::clamp<long>(std::lround(value), low, high)) : low;
    };
    return {TPDFPictureQuality::pqUserDefined, whole(editedResolutionDpi, 50, 1200),
            whole(editedImageQualityPercent, 20, 100)};
}

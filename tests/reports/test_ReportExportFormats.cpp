// Export format rules: extensions, filters, switches, Word and the PDF picture presets.
#include "library/KvError.h"
#include "library/base/KvStrings.h"
#include "reports/export/KvExportFormats.h"

#include <gtest/gtest.h>

namespace {

// Switches the global interface language for one scope. The destructor puts the old slot back also
// when a test returns early or throws, so later tests don't inherit the language.
struct LanguageSlot {
    // FOld takes the current slot in the initialiser list, before the body overwrites it.
    explicit LanguageSlot(int slot) : FOld(InterfaceLanguageIndex) { InterfaceLanguageIndex = slot; }
    ~LanguageSlot() { InterfaceLanguageIndex = FOld; }
    int FOld;
};

// Both sets are built before main runs, so building them must not depend on setup done by a test.
// The argument true leaves PDF as the only format the tests below accept.
const TExportFormats kAll = DefineSupportedExportFormats(false);
const TExportFormats kPdfOnly = DefineSupportedExportFormats(true);

}  // namespace

// The extension is matched without regard to case, and a format counts only if the given set holds
// it: report.csv gives efCSV with the full set and nothing with the PDF set.
TEST(ExportFormats, ExtensionChoosesFormat)
{
    struct Row {
        const char* name;
        // "a.b/report.htm" has a dot in its folder name, which must not be taken for the start of
        // the extension.
        const char* file;
        const TExportFormats* supported;
        // Empty when the name is refused, whether its extension is unknown, missing or just not in
        // the set.
        std::optional<TExportFormat> expected;
    } rows[] = {
        {"upper-case HTML", "/tmp/Report.HTML", &kAll, TExportFormat::efHTML},
        {"htm", "a.b/report.htm", &kAll, TExportFormat::efHTML},
        {"pdf", "report.pdf", &kAll, TExportFormat::efPDF},
        {"mixed-case rtf", "report.Rtf", &kAll, TExportFormat::efRTF},
        {"txt", "report.txt", &kAll, TExportFormat::efText},
        {"csv", "report.csv", &kAll, TExportFormat::efCSV},
        {"doc is never supported", "report.doc", &kAll, std::nullopt},
        {"unknown", "report.xyz", &kAll, std::nullopt},
        {"no extension", "report", &kAll, std::nullopt},
        {"pdf only refuses csv", "report.csv", &kPdfOnly, std::nullopt},
        {"pdf only takes pdf", "report.PDF", &kPdfOnly, TExportFormat::efPDF},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ExportFormatForFileName(QString::fromUtf8(row.file), *row.supported), row.expected) << row.name;
}

// The Require variant throws where the plain lookup returns an empty result.
TEST(ExportFormats, UnknownExtensionRaisesTheFormatMessage)
{
    LanguageSlot dutch(0);
    try {
        RequireExportFormatForFileName(QStringLiteral("verslag.xyz"), kAll);
        // Reached only if nothing was thrown; FAIL also leaves the test, so the checks further
        // down are then not run.
        FAIL() << "no error";
    } catch (const EKvError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Export bestandsformaat onbekend"));
    }
    // Stacks on the Dutch slot in the same scope. Destruction runs in reverse order, so slot 0
    // comes back first and then the slot from before the test.
    LanguageSlot english(1);
    EXPECT_THROW(RequireExportFormatForFileName(QStringLiteral("report.csv"), kPdfOnly), EKvError);
    EXPECT_EQ(RequireExportFormatForFileName(QStringLiteral("report.Html"), kAll), TExportFormat::efHTML);
}

TEST(ExportFormats, FilterNamesFormatsAndNeverWord)
{
    LanguageSlot dutch(0);
    // The filter is a chain of description and pattern pairs, all separated by '|', with the entry
    // for all files last. The whole string is compared, so order and spacing count too.
    EXPECT_EQ(ExportFilter(kAll),
              QStringLiteral("Adobe PDF bestanden (*.pdf)|*.pdf|Richt Text Formaat bestanden (*.rtf)|*.rtf|"
                             "HTML bestanden (*.htm, *.html)|*.html;*.htm|ASCII Tekst bestanden (*.txt)|*.txt|"
                             "Kommagescheiden bestanden (*.csv)|*.csv|Alle bestanden (*.*)|*.*"));
    EXPECT_EQ(ExportFilter(kPdfOnly), QStringLiteral("Adobe PDF bestanden (*.pdf)|*.pdf|Alle bestanden (*.*)|*.*"));
    // The PDF entry of each language slot.
    const char* const pdfEntry[kLanguageSlotCount] = {"Adobe PDF bestanden (*.pdf)|*.pdf", "Adobe PDF files (*.pdf)|*.pdf",
                                                      "Adobe PDF files (*.pdf)|*.pdf", "Fichiers Adobe PDF (*.pdf)|*.pdf",
                                                      "Adobe PDF files (*.pdf)|*.pdf"};
    for (int slot = 0; slot < kLanguageSlotCount; ++slot) {
        LanguageSlot s(slot);
        const QString filter = ExportFilter(kAll);
        // The added '|' makes sure that the PDF entry ends there and that another entry follows.
        EXPECT_TRUE(filter.startsWith(QString::fromUtf8(pdfEntry[slot]) + QLatin1Char('|'))) << slot;
        EXPECT_FALSE(filter.contains(QLatin1String("Word"))) << slot;
        EXPECT_FALSE(filter.contains(QLatin1String("*.doc"))) << slot;
    }
}

// The two switches are independent: RTF and text turn off only the header and footer, HTML turns
// off both, and PDF and CSV neither.
TEST(ExportFormats, SwitchesPerFormat)
{
    struct Row {
        TExportFormat format;
        bool headerFooterOff, boxLinesOff;
    } rows[] = {
        {TExportFormat::efPDF, false, false},  {TExportFormat::efHTML, true, true},
        {TExportFormat::efRTF, true, false},   {TExportFormat::efText, true, false},
        {TExportFormat::efMSWord, true, true}, {TExportFormat::efCSV, false, false},
    };
    for (const Row& row : rows) {
        const TExportSwitches s = ExportSwitchesFor(row.format);
        EXPECT_EQ(s.headerFooterOff, row.headerFooterOff) << static_cast<int>(row.format);
        EXPECT_EQ(s.boxLinesAndShadingOff, row.boxLinesOff) << static_cast<int>(row.format);
    }
}

// Saving as Word has to end in an error with a Dutch text in slot 0. The success message puts the
// file name in quotes exactly as given, with its folder if it has one.
TEST(ExportFormats, WordIsNotAvailableAndMessagesFollowTheLanguage)
{
    LanguageSlot dutch(0);
    try {
        ReportSaveWord(QStringLiteral("x.doc"));
        FAIL() << "no error";
    } catch (const EKvError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("MS-Word 97 of nieuwere versie is niet beschikbaar op deze machine"));
    }
    EXPECT_EQ(ExportSucceededMessage(QStringLiteral("/tmp/r.pdf")), QStringLiteral("Exporteren bestand \"/tmp/r.pdf\" gelukt"));
    LanguageSlot english(1);
    EXPECT_EQ(ExportSucceededMessage(QStringLiteral("r.pdf")), QStringLiteral("Export of file \"r.pdf\" succeeded"));
}

// A fixed preset ignores both edits: low turns 999 and 77 into 75 and 40. Only the user-defined
// quality uses them, rounded to whole numbers (199.6 becomes 200, 55.4 becomes 55) and limited to
// their ranges (5000 becomes 1200, 3 becomes 20).
TEST(ExportFormats, PicturePresetsOverrideTheEdits)
{
    using Q = TPDFPictureQuality;
    struct Row {
        const char* name;
        Q quality;
        // Fractional, as the edits can be, while the resulting options are compared with whole
        // numbers.
        double resolution, imageQuality;
        int expectedResolution, expectedQuality;
    } rows[] = {
        {"low whatever was edited", Q::pqLow, 999, 77, 75, 40},
        {"medium", Q::pqMedium, 50, 20, 150, 70},
        {"high", Q::pqHigh, 1200, 20, 300, 100},
        {"user keeps the edits, rounded", Q::pqUserDefined, 199.6, 55.4, 200, 55},
        {"user edits within the edits' ranges", Q::pqUserDefined, 5000, 3, 1200, 20},
    };
    for (const Row& row : rows) {
        const TKvPdfPictureOptions o = ApplyPictureQualityPreset(row.quality, row.resolution, row.imageQuality);
        EXPECT_EQ(o.quality, row.quality) << row.name;
        EXPECT_EQ(o.resolutionDpi, row.expectedResolution) << row.name;
        EXPECT_EQ(o.imageQualityPercent, row.expectedQuality) << row.name;
    }
}

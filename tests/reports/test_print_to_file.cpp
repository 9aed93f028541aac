// Printing to a file that cannot be written (a missing or read-only folder, a full disk): the
// job says so, naming the file, and leaves no file behind.
#include "OswReportFixture.h"

#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Printers.h"
#include "reports/framework/ReportErrors.h"
#include "reports/printing/OswPrinter.h"
#include "reports/printing/OswReport.h"

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <unistd.h>

namespace {

using namespace osw_report_test;

// The jobs' output goes to this file, as if chosen in the printer dialog.
void ChoosePrintFile(const QString& file)
{
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    platform::adoptPrinterChoice(printer);
}

// Undoes ChoosePrintFile by adopting a printer with an empty output file name, so a later test
// does not print to this test's file.
void ForgetPrintFile()
{
    QPrinter printer;
    printer.setOutputFileName({});
    platform::adoptPrinterChoice(printer);
}

// Runs the job with the file size limited, as on a full disk.
template <typename Job>
auto OnFullDisk(Job job)
{
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Writing past the limit raises SIGXFSZ, which by default ends the process. While the signal
    // is ignored the write fails with an error instead, and the job gets the chance to report it.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    // Just the soft limit goes down. The hard limit keeps its value, so an ordinary user may raise
    // the soft one again afterwards.
    rlimit small = old;
    small.rlim_cur = 2000;
    setrlimit(RLIMIT_FSIZE, &small);
    // The job must return a value and must not throw: the limit and the signal handler are put
    // back after a normal return.
    auto result = job();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    return result;
}

struct TPlace {
    const char* name;
    const char* subfolder;  // where the file goes, inside the test's folder
    bool readOnly;
    bool fullDisk;
    const char* reason;
};

// SetUp compares the name "missing folder" literally, so rename it in both places. The last column
// is the part of the message that ExpectSaid looks for.
const TPlace kPlaces[] = {
    {"missing folder", "ontbreekt", false, false, "bestaat niet"},
    {"read-only folder", "alleen-lezen", true, false, "kan niet geschreven worden"},
    {"full disk", "vol", false, true, "niet volledig geschreven"},
};

class PrintToFile : public ::testing::TestWithParam<TPlace> {
protected:
    void SetUp() override
    {
        const TPlace& p = GetParam();
        if (p.readOnly && geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
        folder = dir.filePath(QString::fromLatin1(p.subfolder));
        if (std::string(p.name) != "missing folder") {
            ASSERT_TRUE(QDir().mkpath(folder));
        }
        // Reading and entering stay allowed, so ExpectNothingLeft can still list the folder, but
        // no file can be created in it.
        if (p.readOnly) QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
        file = folder + QStringLiteral("/afdruk.pdf");
        ChoosePrintFile(file);
    }
    void TearDown() override
    {
        ForgetPrintFile();
        // Write permission comes back before the destructor of dir runs, which could not delete a
        // leftover file from a read-only folder.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    template <typename Job>
    auto Run(Job job)
    {
        return GetParam().fullDisk ? OnFullDisk(job) : job();
    }
    // Nothing stays in the folder, no temporary file either.
    void ExpectNothingLeft() const
    {
        // A folder that does not exist also lists as empty, so the check holds for that row too.
        EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty())
            << QDir(folder).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
    }
    void ExpectSaid(const std::string& text) const
    {
        EXPECT_NE(text.find("Afdrukken naar bestand \"" + QDir::toNativeSeparators(file).toStdString() + "\" is mislukt"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find(GetParam().reason), std::string::npos) << text;
    }

    QTemporaryDir dir;
    QString folder, file;
};

}  // namespace

TEST_P(PrintToFile, TextLinesSayWhyAndLeaveNoFile)
{
    platform::TScriptedMessageBoxes boxes;
    QStringList lines;
    // The full-disk row depends on output larger than the 2000 bytes allowed in OnFullDisk; a much
    // shorter text could let the job succeed.
    for (int i = 1; i <= 200; ++i) lines << QStringLiteral("melding %1").arg(i);
    ReportSetPrintDialog([](int, TReportPrintChoice&) { return true; });
    const bool printed = Run([&] { return OswPrintTextLines(lines, QFont(), nullptr); });
    ReportSetPrintDialog(nullptr);
    EXPECT_FALSE(printed);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    ExpectSaid(boxes.Last().text);
    ExpectNothingLeft();
}

TEST_P(PrintToFile, TheReportSaysWhyAndLeavesNoFile)
{
    platform::TScriptedMessageBoxes boxes;
    PortalReport r;
    platform::setPrintDialogHandler([](QPrinter&, QWidget*) { return true; });
    std::string said;
    Run([&] {
        try {
            r.report.ReportPrint();
        } catch (const EReportError& e) {
            said = e.what();
        }
        // OnFullDisk stores the job's result in a variable, so the lambda has to return something.
        // The value itself is not used.
        return 0;
    });
    platform::setPrintDialogHandler(nullptr);
    // If no exception arrives, said is still empty and both searches in ExpectSaid fail.
    ExpectSaid(said);
    EXPECT_TRUE(boxes.Shown().empty());
    ExpectNothingLeft();
}

INSTANTIATE_TEST_SUITE_P(Places, PrintToFile, ::testing::ValuesIn(kPlaces),
                         [](const ::testing::TestParamInfo<TPlace>& info) {
                             // Test names may hold letters, digits and underscores, so "read-only
                             // folder" becomes "read_only_folder".
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == ' ' || ch == '-') ch = '_';
                             return name;
                         });

// Support dialog: problem report, encoded mail link, links through the URL handler, super-user
// switch; system information report lines.
#include "library/gui/OswLib.h"
#include "model/OswVar.h"
#include "platform/gui/MessageBoxes.h"
#include "reports/printing/OswPrinters.h"
#include "shell/OswProgram.h"
#include "shell/OswSysInfo.h"
#include "shell/TfrmOswMain.h"
#include "shell/TfrmSupport.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// Checks the support dialog and the system information report without opening a browser or
// depending on the machine's own data. The fixture replaces the dialog's static hooks: system
// information becomes two fixed lines, and links are recorded in a list instead of being opened.
// The report is compared first as lines in memory and then as a saved file, with message boxes
// answered from a script. The system report is built from a hand-filled set of facts, so its exact
// lines can be predicted; the real facts are read only at the end.
bool Has(const std::vector<std::string>& lines, const std::string& s)
{
    return std::find(lines.begin(), lines.end(), s) != lines.end();
}

class SupportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OswVarSetDefaults();
        gbSuperUserMode = false;
        // Two recognisable lines, so the whole problem report can be compared literally, including
        // the place where the system part goes.
        TfrmSupport::SysInfo = [](std::vector<std::string>& l) { l = {"sys 1", "sys 2"}; };
        TfrmSupport::OpenUrl = [this](const QUrl& u) {
            // Only links that the dialog lets through arrive here, so the list shows what was
            // accepted as well as what was opened.
            opened.push_back(u);
            return true;
        };
        TfrmSupport::ApplyUserRights = [this] { ++applied; };
    }
    void TearDown() override
    {
        TfrmSupport::SysInfo = nullptr;
        TfrmSupport::ApplyUserRights = nullptr;
        // The mode is a global and would otherwise carry over into later tests.
        gbSuperUserMode = false;
    }
    std::vector<QUrl> opened;
    int applied = 0;
};

}  // namespace

TEST(SupportMail, LinkEncodesSubjectAndBody)
{
    // The addresses are separated by a semicolon on input but by a comma in the link. The body
    // lines contain &, %, = and ?, which would split or corrupt the query if they were not
    // encoded.
    const QUrl u = OswMailToUrl("a@x.nl;b@y.nl", "Quendal support vraag", {"R&D 100%", "x=1?"});
    const QByteArray enc = u.toEncoded();
    EXPECT_TRUE(enc.startsWith("mailto:a@x.nl,b@y.nl?subject=Quendal%20support%20vraag&body="));
    // "R&D 100%" becomes R%26D%20100%25, and each line, the last one too, ends in %0D%0A.
    EXPECT_TRUE(enc.contains("R%26D%20100%25%0D%0Ax%3D1%3F%0D%0A"));
    // The way back: the query is split at & before it is decoded, so the encoded & in the text
    // must not cut the body short.
    const QUrlQuery q(u);
    EXPECT_EQ(q.queryItemValue("body", QUrl::FullyDecoded), "R&D 100%\r\nx=1?\r\n");
}

TEST_F(SupportTest, ReportLinesAndSendButton)
{
    gUserCompany = TOswUserCompany{"12", "Bouw BV", "", "Kade 1", "1000 AA", "Delft", "", "015"};
    // Takes only the send right out of the number, which must leave the send button disabled.
    gUserRights = WithUserRight(1015, urSend, false);
    TfrmSupport dlg;
    dlg.show();
    EXPECT_FALSE(dlg.btnSend->isEnabled());
    EXPECT_FALSE(dlg.lblSuperUser->isVisible());
    dlg.memProblem->setPlainText("crash\nbij opslaan");
    // The two empty company fields give no line of their own, and postal code and town share one
    // line. The typed problem is split at its line break, and the system lines follow after an
    // empty line.
    const std::vector<std::string> expected = {
        "      ", "[============ QUENDAL PROBLEEM RAPPORT ===============]", "Gebruikers gegevens:", "  12",
        "  Bouw BV", "  Kade 1", "  1000 AA  Delft", "  015", "",
        "[Quendal probleem omschrijving -----------------------]", "crash", "bij opslaan", "", "sys 1", "sys 2", "",
        "[============== EINDE PROBLEEM RAPPORT ================]"};
    EXPECT_EQ(dlg.FillReport(), expected);

    // Save writes CR LF lines; an existing file is kept on No.
    const std::string file = (std::filesystem::temp_directory_path() / "ostra_support_report.txt").string();
    // The first save must find no file, or it would ask about overwriting before an answer is
    // ready.
    std::filesystem::remove(file);
    // The save dialog is a static hook shared with the rest of the program, so the old one is kept
    // and put back below.
    const auto saveDialog = TfrmOswMain::SaveFileDialog;
    TfrmOswMain::SaveFileDialog = [&](QWidget*, const std::string&, const std::string&, const std::string&,
                                      const std::string&) { return file; };
    ASSERT_TRUE(dlg.SaveReport());
    // Binary mode keeps the carriage return. getline removes only the line feed, so the six spaces
    // of the first line are read with "\r" behind them.
    std::ifstream in(file, std::ios::binary);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(first, "      \r");
    // Closed before the next save, which is aimed at the same file.
    in.close();
    platform::TScriptedMessageBoxes boxes;
    boxes.Answer(platform::kIdNo);
    // Answering No makes the save report failure, and the question must name the full path.
    EXPECT_FALSE(dlg.SaveReport());
    EXPECT_EQ(boxes.Last().text, "Wilt u het bestand \"" + file + "\" overschrijven ?");
    TfrmOswMain::SaveFileDialog = saveDialog;
    std::filesystem::remove(file);
}

// "Opslaan als..." through the program's own save dialog: a name typed without extension gets
// ".TXT", and overwriting is asked once, by the program.
TEST_F(SupportTest, SaveUsesTheProgramsSaveDialog)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "ostra_support_save";
    // Starts with an empty folder, so the first save has nothing to overwrite and the second one
    // does.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    gsDataDirectory = folder.string();
    TfrmSupport dlg;
    dlg.show();
    dlg.memProblem->setPlainText("eerste");

    int foreignBoxes = 0;  // message boxes that do not come from the program's own message box
    const auto typeName = [&] {
        // SaveReport blocks while its file dialog is open, so the typing is queued beforehand and
        // runs in the dialog's own event loop. An ASSERT in here ends only this lambda, not the
        // test.
        QTimer::singleShot(0, [&] {
            auto* fileDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(fileDialog, nullptr);
            EXPECT_EQ(fileDialog->directory().absolutePath().toStdString(), folder.string());
            EXPECT_EQ(fileDialog->nameFilters(), QStringList{"Tekst bestanden (*.TXT)"});
            // This is the object name that Qt's own file dialog gives its name edit; a native
            // dialog of the platform has no such child.
            auto* edit = fileDialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(edit, nullptr);
            edit->selectAll();
            QTest::keyClicks(edit, "rapport");
            // A prompt of the file dialog itself would open now; answer and count it.
            QTimer::singleShot(200, [&] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    ++foreignBoxes;
                    // A box without a Yes button gives a null pointer here and is closed with
                    // accept instead.
                    box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click() : box->accept();
                }
            });
            // Must come after the timer above is set: a prompt opened by this key would hold up
            // the code here, and only the timer could then close it.
            QTest::keyClick(edit, Qt::Key_Return);
        });
    };
    typeName();
    platform::TScriptedMessageBoxes boxes;
    ASSERT_TRUE(dlg.SaveReport());
    // "rapport" was typed, so the extension was added by the program.
    const std::filesystem::path saved = folder / "rapport.TXT";
    ASSERT_TRUE(std::filesystem::exists(saved));

    dlg.memProblem->setPlainText("tweede");
    boxes.Answer(platform::kIdYes);
    typeName();
    ASSERT_TRUE(dlg.SaveReport());
    EXPECT_EQ(foreignBoxes, 0);
    // Two saves but one question: the first had no file to overwrite, and the second asks once
    // through the program's box.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Last().text, "Wilt u het bestand \"" + saved.string() + "\" overschrijven ?");
    std::ifstream in(saved, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("tweede\r\n"), std::string::npos);
    std::filesystem::remove_all(folder);
}

TEST_F(SupportTest, LinksOpenThroughUrlHandler)
{
    TfrmSupport dlg;
    dlg.show();
    dlg.OpenLink(dlg.lnkCompany->text());
    dlg.OpenLink("file:///etc/passwd");  // only web addresses
    dlg.OpenLink("\"; rm -rf ~ \"");
    // Three links were offered and one may arrive. The ASSERT also protects the index below.
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].toString().toStdString(), gSupportContact.sCompanyWeb);
}

TEST_F(SupportTest, SuperUserClickSequence)
{
    struct TCase {
        const char* name;
        const char* clicks;  // a = address, p = postal address
        bool toggles;
    };
    // The switch needs address, postal address, address in a row. An extra address click at the
    // start does no harm, a second postal click breaks the row, and a postal click that comes
    // first does not count.
    const TCase cases[] = {
        {"a p a", "apa", true},
        {"a a p a", "aapa", true},
        {"a p p a", "appa", false},
        {"p a a", "paa", false},
    };
    for (const TCase& t : cases) {
        SCOPED_TRACE(t.name);
        gbSuperUserMode = false;
        TfrmSupport dlg;
        dlg.show();
        for (const char* c = t.clicks; *c; ++c)
            *c == 'a' ? dlg.AddressDoubleClick() : dlg.PostAddressDoubleClick();
        // Every case starts with the mode off, so the mode afterwards equals whether the sequence
        // toggled it. The label must follow without the dialog being shown again.
        EXPECT_EQ(gbSuperUserMode, t.toggles);
        EXPECT_EQ(dlg.lblSuperUser->isVisible(), t.toggles);
    }
    // A half-entered sequence is forgotten when the dialog is shown again.
    gbSuperUserMode = false;
    TfrmSupport dlg;
    dlg.show();
    dlg.AddressDoubleClick();
    dlg.PostAddressDoubleClick();
    dlg.hide();
    dlg.show();
    // Together with the two clicks before hiding this would complete the sequence, so the mode
    // stays off only if showing the dialog starts the count again.
    dlg.AddressDoubleClick();
    EXPECT_FALSE(gbSuperUserMode);
}

TEST(SysInfo, ReportLines)
{
    OswVarSetDefaults();
    gUserRights = 1015;
    gbSuperUserMode = false;
    TOswSysFacts f;
    f.sHostName = "host";
    // With the disk query marked as failed, the report must give the error number instead of the
    // disk space.
    f.bDiskOk = false;
    f.nDiskError = 2;
    f.bMemoryOk = true;
    f.nMemTotalKB = 2048;
    f.screens.push_back({"S1", 1920, 1080, 24, 96, 96});
    std::vector<std::string> lines;
    OswSysInfoLines(f, lines);
    EXPECT_EQ(lines.front(), "[Quendal instellingen --------------------------------]");
    EXPECT_TRUE(Has(lines, "  Exporteren"));
    EXPECT_TRUE(Has(lines, "  E-mail verzenden"));
    EXPECT_FALSE(Has(lines, "Superuser mode aan"));
    EXPECT_TRUE(Has(lines, "  Computer naam = host"));
    EXPECT_TRUE(Has(lines, "    Fout 2 bij opvragen diskruimte"));
    // The expected text comes from the same formatting function, so this checks the line and the
    // value passed on, not the number format.
    EXPECT_TRUE(Has(lines, "  Totaal fysiek geheugen = " + OswKiloBytesText(2048)));
    EXPECT_TRUE(Has(lines, "  Horizontale resolutie = 1920"));
    EXPECT_TRUE(Has(lines, "Bestand versie = 0.00"));
    // No printers: the list ends the report, without a printer section.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "Beschikbare printers:");
    EXPECT_EQ(lines[lines.size() - 2], "  Geen printers aanwezig");
    EXPECT_EQ(lines.back(), "");
    EXPECT_FALSE(Has(lines, "[Printer instellingen ---------------------------------]"));

    // A printer: the default printer's data end with the two page setups.
    f.printers = {"Kantoor", "PDF-bestand"};
    f.sDefaultPrinter = "Kantoor";
    f.nPrinterDpiX = f.nPrinterDpiY = 600;
    f.nPrinterDepth = 1;
    // Setup 1 is for reports and setup 2 for drawings; orientation 0 is reported as "Staand" and 1
    // as "Liggend".
    OswPrinterSetOrientationInt(1, 0);
    OswPrinterSetOrientationInt(2, 1);
    // Eight different values, so a swapped margin or setup shows up in the comparison.
    const int margins[2][4] = {{20, 15, 10, 12}, {5, 6, 7, 8}};  // left, top, right, bottom
    for (int s = 1; s <= 2; ++s) {
        OswPrinterSetLeftMarginMM(s, margins[s - 1][0]);
        OswPrinterSetTopMarginMM(s, margins[s - 1][1]);
        OswPrinterSetRightMarginMM(s, margins[s - 1][2]);
        OswPrinterSetBottomMarginMM(s, margins[s - 1][3]);
    }
    // The list still holds the first report. Only its end is compared below, so it does not matter
    // whether the call adds to the list or replaces it.
    OswSysInfoLines(f, lines);
    const std::vector<std::string> setups = {
        "  Bits per pixel = 1",          "  Papier instelling rapporten:", "    Ori\xC3\xAB" "ntatie = Staand",
        "    Linkermarge = 20 mm",       "    Bovenmarge = 15 mm",          "    Rechtermarge = 10 mm",
        "    Ondermarge = 12 mm",        "  Papier instelling tekeningen:", "    Ori\xC3\xAB" "ntatie = Liggend",
        "    Linkermarge = 5 mm",        "    Bovenmarge = 6 mm",           "    Rechtermarge = 7 mm",
        "    Ondermarge = 8 mm",         "Beschikbare printers:",           "  Printer naam = (Default) Kantoor",
        "  Printer naam = PDF-bestand",  ""};
    // With fewer lines than expected, the start of the range below would lie before the beginning
    // of the list.
    ASSERT_GE(lines.size(), setups.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - std::ptrdiff_t(setups.size()), lines.end()), setups);

    // Real facts of this machine read without failing.
    const TOswSysFacts real = OswReadSysFacts(nullptr);
    // The other facts depend on the machine, but a running machine has at least one processor.
    EXPECT_GT(real.nCpuCount, 0);
}

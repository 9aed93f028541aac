// Language repository and language file: the file round trip, look-ups, "@" references, the
// language lists and damaged files.
#include "common/LanguageFile.h"
#include "library/KvLanguageRepositorySerializeXML.h"
#include "library/TKvLanguageRepository.h"
#include "library/KvMessages.h"
#include "library/TKvProgramSettings.h"
#include "library/gui/KvLibraryStart.h"
#include "platform/gui/MessageBoxes.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Writes a language file with two languages and the given records (identifier, text 1, text 2).
QString writeLanguageFile(const QTemporaryDir& dir, const QList<QStringList>& records)
{
    // Returns the full name of the file written.
    return WriteLanguageFile(dir.path(), records, "6.10");
}

}  // namespace

TEST(LanguageFile, SearchTexts)
{
    EXPECT_EQ(IDToSearchString("TKvDialog.Caption"), "[*TKvDialog.Caption#]");
    const struct {
        const char* text;
        // Blanks around the text are ignored, but both markers must be complete and enclose at
        // least one character: "[*#]" is no identifier.
        bool id;
    } rows[] = {{"[*a#]", true}, {"  [*#]  ", false}, {"[*ab#] ", true}, {"[ab#]", false}, {"[*ab]", false}};
    for (const auto& r : rows)
        EXPECT_EQ(IsTextIDString(r.text), r.id) << r.text;
}

TEST(LanguageFile, NoFileMeansNoTranslation)
{
    QTemporaryDir dir;
    // The language file stands beside the program under the same name, with the extension .lan.
    TKvLanguageRepository repo(TKvLanguageRepository::LanguageFileNameFor(dir.filePath("ostra")));
    EXPECT_EQ(repo.FileName(), dir.filePath("ostra.lan"));
    // A missing file is a normal state, not an error: the lists are empty and each look-up gives
    // the "---" of an unknown text.
    EXPECT_FALSE(repo.GetAvailable());
    EXPECT_EQ(repo.LanguageCount(), 0);
    EXPECT_TRUE(repo.InterfaceLanguageNames().isEmpty());
    EXPECT_TRUE(repo.LanguageIdentifiers().isEmpty());
    EXPECT_EQ(repo.GetTxt("Anything", 0), "---");
}

TEST(LanguageFile, RoundTripLookupsAndReferences)
{
    QTemporaryDir dir;
    const QString name = writeLanguageFile(
        dir, {{"InterfaceLanguageNames", " Nederlands ", "English"},
              {"LanguageIdentifiers", "NL", "EN"},
              {"Target", "Doel", "Target text"},
              {"TFormX.Label1.Caption", "@[*Target#]", "@[*Target#]"},
              {"Empty", "", "x"}});
    TKvLanguageRepository repo(name);
    EXPECT_TRUE(repo.GetAvailable());
    EXPECT_EQ(repo.ApplicationName(), "Ostra");
    EXPECT_EQ(repo.LanguageCount(), 2);
    // The blanks around " Nederlands " in the file are trimmed from the names.
    EXPECT_EQ(repo.InterfaceLanguageNames(), QStringList({"Nederlands", "English"}));
    EXPECT_EQ(repo.LanguageIdentifiers(), QStringList({"NL", "EN"}));
    // This record is not in the file; the list still has one entry for each language.
    EXPECT_EQ(repo.OutputLanguageNames(), QStringList({"---", "---"}));
    // Look-ups ignore case: "target" finds the record "Target".
    EXPECT_EQ(repo.GetTxt("target", 1), "Target text");
    EXPECT_EQ(repo.GetTxt("Empty", 0), " ") << "an empty text is stored as one blank";
    // Lines are not told apart by role: a text equal to a search text finds the line after it.
    EXPECT_EQ(repo.StringFromRepository("@[*Target#]", 0), "@[*Target#]");

    QDialog form;
    form.setObjectName("FormX");
    QLabel label(&form);
    label.setObjectName("Label1");
    QLabel other(&form);
    other.setObjectName("Other");
    // The key of a component is owner class + component name + property; QDialog is the platform's.
    EXPECT_EQ(repo.DeriveLanguageStringsFromName(&label, "Caption", "x", 0), "---");
    // A blank text is returned as it is, without the "---" that a missing record gives the label
    // above.
    EXPECT_EQ(repo.DeriveLanguageStringsFromName(&other, "Caption", "  ", 0), "  ");

    QFile::remove(name);
    // Availability is checked against the disk at each call, whereas the texts were read in the
    // constructor.
    EXPECT_FALSE(repo.GetAvailable());
    EXPECT_EQ(repo.GetTxt("Target", 0), "Doel") << "the loaded lines stay";
}

TEST(LanguageFile, DamagedFilesRaise)
{
    QTemporaryDir dir;
    const QString good = writeLanguageFile(dir, {{"A", "a", "b"}});
    QFile f(good);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Two of the damaged files are made from these good bytes, so each has a single fault: an
    // empty line in front, or everything after the first line cut off.
    const QByteArray bytes = f.readAll();
    f.close();
    const struct {
        const char* name;
        QByteArray content;
    } rows[] = {
        {"empty line", QByteArray("\r\n") + bytes},
        {"not base64", QByteArray("!!!!\r\n")},
        {"truncated stream", bytes.left(bytes.indexOf('\n') + 1)},
    };
    for (const auto& r : rows) {
        const QString name = dir.filePath(QString("bad.lan"));
        QFile out(name);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(r.content);
        // Closing writes out the buffer; without it the repository could read an incomplete file
        // and fail for the wrong reason.
        out.close();
        EXPECT_ANY_THROW(TKvLanguageRepository repo(name)) << r.name;
    }
}

TEST(LanguageFile, DamagedFileEndsTheProgramWithItsMessage)
{
    QTemporaryDir dir;
    QFile bad(dir.filePath("ostra.lan"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("\r\nabc\r\n");
    bad.close();
    // Catches the error box, so that no real one waits for a click.
    platform::TScriptedMessageBoxes boxes;
    int terminated = 0;
    // Takes the place of ending the program, which would end the test run too; the test counts the
    // calls instead.
    SetKvTerminateHandler([&] { ++terminated; });
    EXPECT_FALSE(KvCreateLanguageRepository(dir.filePath("ostra")));
    // The handler refers to a local variable of this test and must not outlive it.
    SetKvTerminateHandler(nullptr);
    EXPECT_EQ(terminated, 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    const QString text = QString::fromStdString(boxes.Last().text);
    EXPECT_TRUE(text.endsWith("\rApplication will be terminated.")) << text.toStdString();
    // Longer than the fixed ending, so the cause of the failure stands before it.
    EXPECT_GT(text.size(), QString("\rApplication will be terminated.").size());
    EXPECT_EQ(boxes.Last().flags, platform::kMbOk | platform::kMbIconError);
    EXPECT_EQ(KvLanguageRepository(), nullptr);

    QFile::remove(dir.filePath("ostra.lan"));
    // With the damaged file gone the same call succeeds and gives a repository without languages:
    // only a file that is present but unreadable ends the program.
    EXPECT_TRUE(KvCreateLanguageRepository(dir.filePath("ostra")));
    ASSERT_NE(KvLanguageRepository(), nullptr);
    EXPECT_EQ(KvLanguageRepository()->LanguageCount(), 0);
    SetKvLanguageRepository(nullptr);
}

TEST(LanguageFile, StartUpHandsTheIdentifiersToTheProgramSettings)
{
    QTemporaryDir dir;
    writeLanguageFile(dir, {{"LanguageIdentifiers", "NLD", "ENG"}});
    // Start-up sets up both the repository and the program settings, and passes the identifiers
    // from the first to the second.
    ASSERT_TRUE(KvLibraryStartUp(dir.filePath("ostra")));
    ASSERT_NE(KvProgramSettings, nullptr);
    // The index counts from 0, so 1 is the second language.
    EXPECT_EQ(KvProgramSettings->GetLanguageIdentifier(1), "ENG");
    // Start-up leaves its objects in globals; they are cleared so that the next test starts
    // without them.
    FreeKvProgramSettings();
    SetKvLanguageRepository(nullptr);
    SetKvErrorMessageHandler(nullptr);
}

// The language file beside the program, read by the program's own start: its texts reach the
// library's dialogs and its identifiers the program settings; a damaged file ends the program.
#include "ShellFixture.h"
#include "common/LanguageFile.h"

#include "library/KvLanguageRepositorySerializeXML.h"
#include "library/TKvLanguageRepository.h"
#include "library/TKvProgramSettings.h"
#include "library/gui/KvLibraryStart.h"
#include "library/gui/TKvDialog.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// Runs the units start for a program path in a temporary folder, where each test first decides
// what language file lies beside it. A good file fills the language repository and the program
// settings, and the main window and library dialogs opened afterwards take their texts from there.
// A damaged file makes the start return false after one message and one call of the terminate
// handler. The file must therefore be written before StartUnits, and Start comes after it.
class LanguageFileStart : public ShellTest {
protected:
    // The program's start for a program file in the temporary folder.
    bool StartUnits()
    {
        // Drops the state of an earlier start, so that the next line reads the language file anew.
        OswUnitsShutdown();
        return OswUnitsStartup(dir.filePath("ostra"));
    }
    QTemporaryDir dir;
};

}  // namespace

TEST_F(LanguageFileStart, WithoutFileTheBuiltInTextsStay)
{
    ASSERT_TRUE(StartUnits());
    ASSERT_NE(KvLanguageRepository(), nullptr);
    // The file name is derived from the program path and is known even though no such file exists.
    EXPECT_EQ(KvLanguageRepository()->FileName(), dir.filePath("ostra.lan"));
    EXPECT_EQ(KvLanguageRepository()->LanguageCount(), 0);
    EXPECT_EQ(KvProgramSettings->GetLanguageIdentifier(0), "NL");
    Start();
    TKvDialog dialog(main.get());
    dialog.setWindowTitle("Eigen titel");
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Eigen titel");
    EXPECT_TRUE(boxes->Shown().empty());
}

TEST_F(LanguageFileStart, TextsReachTheDialogsAndIdentifiersTheSettings)
{
    // Each row is a key followed by one text per language; the column order sets the slots,
    // Nederlands 0 and English 1.
    WriteLanguageFile(dir.path(), {{"InterfaceLanguageNames", "Nederlands", "English"},
                                   {"LanguageIdentifiers", "NLD", "ENG"},
                                   {"TKvDialog.Caption", "Vertaalde dialoog", "Translated dialog"}});
    ASSERT_TRUE(StartUnits());
    ASSERT_NE(KvLanguageRepository(), nullptr);
    EXPECT_EQ(KvLanguageRepository()->LanguageCount(), 2);
    EXPECT_EQ(KvLanguageRepository()->InterfaceLanguageNames(), QStringList({"Nederlands", "English"}));
    EXPECT_EQ(KvProgramSettings->GetLanguageIdentifier(0), "NLD");
    EXPECT_EQ(KvProgramSettings->GetLanguageIdentifier(1), "ENG");

    // The main window selects the first language slot; a library dialog shows its texts.
    Start();
    ASSERT_FALSE(main->Terminated());
    TKvDialog dialog(main.get());
    dialog.setWindowTitle("Eigen titel");
    dialog.show();
    // The text from the file wins over the title set just before show.
    EXPECT_EQ(dialog.windowTitle(), "Vertaalde dialoog");
    EXPECT_TRUE(boxes->Shown().empty());
}

TEST_F(LanguageFileStart, DamagedFileShowsItsErrorAndEndsTheProgram)
{
    const struct {
        const char* name;
        QByteArray content;
    } rows[] = {
        {"empty line", QByteArray("\r\nabc\r\n")},
        {"not base64", QByteArray("!!!!\r\n")},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        QFile bad(dir.filePath("ostra.lan"));
        // Truncating matters because both rows write to the same file name.
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly | QIODevice::Truncate));
        bad.write(r.content);
        // Closing flushes the content to disk before the start reads it.
        bad.close();
        boxes->Clear();
        int terminated = 0;
        // Counts the request instead of ending the test process. It refers to a variable of this
        // loop round, so it is removed again right after the start.
        SetKvTerminateHandler([&] { ++terminated; });
        EXPECT_FALSE(StartUnits());
        SetKvTerminateHandler(nullptr);
        EXPECT_EQ(terminated, 1);
        ASSERT_EQ(boxes->Shown().size(), 1u);
        const QString text = QString::fromStdString(boxes->Last().text);
        EXPECT_TRUE(text.endsWith("\rApplication will be terminated.")) << text.toStdString();
        // Together with the ending checked above, the greater length proves that some text
        // precedes the fixed sentence.
        EXPECT_GT(text.size(), QString("\rApplication will be terminated.").size()) << "the error's own message";
        EXPECT_EQ(boxes->Last().flags, platform::kMbOk | platform::kMbIconError);
        EXPECT_EQ(KvLanguageRepository(), nullptr);
    }
}

// Base form and base dialog: button texts, Enter under both settings, OK with a field out of range,
// F11, validation, deferred notifications and translation from a language file.
#include "library/KvLanguageRepositorySerializeXML.h"
#include "library/TKvLanguageRepository.h"
#include "library/TKvProgramSettings.h"
#include "library/base/KvStrings.h"
#include "library/gui/KvFormHelp.h"
#include "library/gui/TKvDialog.h"
#include "library/gui/TNumEdit.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

// A dialog of the library with a number edit and a plain edit, as a descendant builds one.
class TSampleDialog : public TKvDialog {
    Q_OBJECT
public:
    // Without edits Number and Plain stay null, so tests that pass false must not touch them. The
    // object names matter: they are part of the translation keys and of the title shown by F11.
    explicit TSampleDialog(bool withEdits = true)
    {
        setObjectName("SampleDialog");
        setWindowTitle("Results");
        auto* layout = new QVBoxLayout(ClientArea());
        Label = new QLabel("Label text", ClientArea());
        Label->setObjectName("Label1");
        layout->addWidget(Label);
        if (withEdits) {
            Number = new TNumEdit(ClientArea());
            Number->setObjectName("Number");
            Number->SetValueType(AsInt);
            Number->SetMinValue(1);
            Number->SetMaxValue(10);
            Number->SetValue(5);
            Plain = new QLineEdit(ClientArea());
            Plain->setObjectName("Plain");
            layout->addWidget(Number);
            layout->addWidget(Plain);
        }
    }
    // That this override is reached means the call comes after construction: from a base
    // constructor C++ would run the base version.
    void AfterCreate() override { Calls.append("AfterCreate"); }
    void AfterShow() override
    {
        TKvDialog::AfterShow();
        Calls.append("AfterShow");
    }
    QLabel* Label;
    TNumEdit* Number = nullptr;
    QLineEdit* Plain = nullptr;
    QStringList Calls;
};

namespace {

// Declare it before the dialog in each test: locals are destroyed in reverse order, so the program
// settings then outlive the dialog that uses them. The language index is global and is put back to
// Dutch at both ends.
struct Settings {
    explicit Settings(bool windowsStyleEnter)
    {
        CreateKvProgramSettings();
        KvProgramSettings->SetWindowsStyleEnterKey(windowsStyleEnter);
        InterfaceLanguageIndex = 0;
    }
    ~Settings()
    {
        FreeKvProgramSettings();
        InterfaceLanguageIndex = 0;
    }
};

// Returns void because ASSERT_TRUE needs that. A failure leaves only this helper; the calling test
// goes on.
void showActive(QWidget& w)
{
    w.show();
    // In Qt a widget has focus only while its window is active, so the focus checks depend on
    // this.
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
}

}  // namespace

TEST(KvDialog, ButtonTextsFollowTheInterfaceLanguage)
{
    Settings settings(true);
    TSampleDialog d;
    d.SetStringsForLanguage();
    EXPECT_EQ(d.OkButton()->text(), "OK");
    EXPECT_EQ(d.CancelButton()->text(), "Annuleren");
    EXPECT_EQ(d.HelpButton()->text(), "Help");
    InterfaceLanguageIndex = 1;
    // The button texts are fetched when this is called; changing the index alone does not alter a
    // dialog that already exists.
    d.SetStringsForLanguage();
    EXPECT_EQ(d.CancelButton()->text(), "Cancel");
    EXPECT_EQ(d.HelpContext(), 194);
}

TEST(KvDialog, EnterPressesOkInWindowsStyle)
{
    Settings settings(true);
    TSampleDialog d;
    // The setting works through Qt's default button: QDialog turns Enter in a field into a click
    // on it.
    EXPECT_TRUE(d.OkButton()->isDefault());
    showActive(d);
    d.Plain->setFocus();
    QTest::keyClick(d.Plain, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
}

TEST(KvDialog, EnterMovesTheFocusOtherwise)
{
    Settings settings(false);
    TSampleDialog d;
    EXPECT_FALSE(d.OkButton()->isDefault());
    showActive(d);
    d.Number->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.Number, Qt::Key_Return);
    // Lets pending events run before the focus is checked, in case the move is posted rather than
    // made at once.
    QApplication::processEvents();
    EXPECT_TRUE(d.Plain->hasFocus());
    EXPECT_EQ(d.Plain->text(), "") << "Enter never reaches the field as text";
    // Shift reverses the direction: back from Plain to Number.
    QTest::keyClick(d.Plain, Qt::Key_Return, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_TRUE(d.Number->hasFocus());
    EXPECT_TRUE(d.isVisible());
}

TEST(KvDialog, OkWithAFieldOutOfRangeKeepsTheDialogOpen)
{
    Settings settings(true);
    TSampleDialog d;
    showActive(d);
    d.Number->setFocus(Qt::TabFocusReason);
    // Selects the 5 so that the typed text replaces it instead of being added to it.
    d.Number->selectAll();
    QTest::keyClicks(d.Number, "50");
    // The first click corrects 50 to the maximum 10, selects it and leaves the dialog open so that
    // the user sees the change. Only the second click, with a valid value, accepts.
    d.OkButton()->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.Number->hasFocus());
    EXPECT_EQ(d.Number->text(), "10");
    EXPECT_EQ(d.Number->selectedText(), "10");
    d.OkButton()->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(KvForm, ValidateDataVisitsEnabledNumberEdits)
{
    Settings settings(true);
    // With no number edits there is nothing to refuse, so validation succeeds.
    TSampleDialog empty(false);
    EXPECT_TRUE(empty.ValidateData());

    TSampleDialog d;
    showActive(d);
    auto* second = new TNumEdit(d.ClientArea());
    second->SetValueType(AsInt);
    second->SetMaxValue(3);
    second->setText("7");
    // A child added to a window already on screen stays hidden until shown, and a hidden widget
    // cannot take the focus that is checked below.
    second->show();
    d.Number->setText("99");
    // 99 is outside 1..10, so it would be corrected if the edit were visited.
    d.Number->setEnabled(false);
    // False means that a field had to be corrected: 7 became the maximum 3, and that edit got the
    // focus with its text selected.
    EXPECT_FALSE(d.ValidateData());
    EXPECT_TRUE(second->hasFocus());
    EXPECT_EQ(second->selectedText(), "3");
    EXPECT_EQ(d.Number->text(), "99") << "the disabled edit is skipped";
}

TEST(KvForm, NotificationsArrowsAndF11)
{
    Settings settings(true);
    // F11 works only with this switch on the command line. The command line is kept globally, so
    // the test takes the switch off again further down.
    SetKvCommandLine({"ostra", "/f11"});
    TSampleDialog d;
    showActive(d);
    // AfterShow is deferred, so the events have to run before both notifications are in the list.
    QApplication::processEvents();
    EXPECT_EQ(d.Calls, QStringList({"AfterCreate", "AfterShow"}));
    EXPECT_TRUE(d.FormShowFinished());
    EXPECT_EQ(d.HelpFormName(), "SampleDialog");

    d.Number->setFocus(Qt::TabFocusReason);
    QTest::keyClick(d.Number, Qt::Key_Down);
    EXPECT_TRUE(d.Plain->hasFocus());
    QTest::keyClick(d.Plain, Qt::Key_Up);
    EXPECT_TRUE(d.Number->hasFocus());

    QTest::keyClick(d.Number, Qt::Key_F11);
    EXPECT_EQ(d.windowTitle(), "Name=SampleDialog; ID=194 - Results");
    // A second press restores the original title, so the key toggles.
    QTest::keyClick(d.Number, Qt::Key_F11);
    EXPECT_EQ(d.windowTitle(), "Results");
    SetKvCommandLine({"ostra"});
    QTest::keyClick(d.Number, Qt::Key_F11);
    EXPECT_EQ(d.windowTitle(), "Results");
}

TEST(KvForm, TranslationFromTheLanguageFile)
{
    Settings settings(true);
    QTemporaryDir dir;
    TKvLanguageRepositorySerializeXMLDoc doc;
    doc.FileIdentification().Version = "6.10";
    doc.FileIdentification().Application = "Ostra";
    doc.SetPreserveFileIdentification(true);
    doc.LanguageSerializer().SetLanguageCount(2);
    TStringsCollection c;
    c.FileName = "forms";
    // A record is three lines: search text, Dutch, English. The sample dialog has no caption
    // record of its own, so it takes the one of its base class TKvDialog. The label refers with
    // "@" to a shared record and must end up with that record's text.
    c.Strings = QStringList{IDToSearchString("TKvDialog.Caption"), "Dialoog", "Dialog",
                            IDToSearchString("TSampleDialog.Label1.Caption"), "@[*Shared.Text.For.Labels#]", "x",
                            IDToSearchString("Shared.Text.For.Labels"), "Gedeeld", "Shared"};
    doc.LanguageSerializer().AddStringsCollection(c);
    const QString file = dir.filePath("ostra.lan");
    doc.SaveToFileCompressedAndEncrypted(file);
    // Has to be in place before the dialog is shown, as the translation uses this global
    // repository.
    SetKvLanguageRepository(std::make_unique<TKvLanguageRepository>(file));

    TSampleDialog d;
    // Set after the constructor and still translated, which shows that the translation happens on
    // showing and not on creation.
    d.Plain->setToolTip("  ");
    d.Number->setToolTip("Tip");
    d.show();
    EXPECT_EQ(d.windowTitle(), "Dialoog");
    EXPECT_EQ(d.Label->text(), "Gedeeld");
    EXPECT_EQ(d.Plain->toolTip(), "  ") << "a blank text is kept";
    EXPECT_EQ(d.Number->toolTip(), "---") << "a text without a record";
    EXPECT_EQ(d.OkButton()->text(), "OK") << "the form's own texts are set after the translation";
    d.hide();
    // Left in place, the repository would translate the forms of later tests.
    SetKvLanguageRepository(nullptr);
}

TEST(KvForm, EscapeClosesDialogsOnly)
{
    Settings settings(true);
    TKvForm form;
    auto* edit = new QLineEdit(&form);
    showActive(form);
    edit->setFocus();
    // Neither key may close a plain form, as it has no OK or Cancel to stand for.
    QTest::keyClick(edit, Qt::Key_Escape);
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(form.isVisible());

    TSampleDialog d;
    showActive(d);
    d.Plain->setFocus();
    QTest::keyClick(d.Plain, Qt::Key_Escape);
    // This is the check that counts: Rejected is also the result of a dialog that was never
    // closed.
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

#include "test_kvform.moc"

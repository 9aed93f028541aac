// Tests of the window half of the base routines: message boxes through the seam and cursors.
#include "library/base/VekLib.h"
#include "library/base/KvStrings.h"
#include "library/gui/KvWinUtils.h"
#include "library/gui/VekLibGui.h"
#include "platform/gui/MessageBoxes.h"

#include <QGuiApplication>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

TEST(VekLibGui, MessageDlgCaptionsAndAnswers)
{
    TScriptedMessageBoxes boxes;
    // The kind only picks the caption. Kinds outside the known ones, such as 7 and -1, still show
    // the box, with an empty caption.
    const struct { int kind; const char* caption; } rows[] = {
        {0, "Waarschuwing"}, {1, "FOUT"}, {2, "Informatie"}, {3, "Bevestig"}, {4, "Custom"},
        {7, ""}, {-1, ""},
    };
    for (const auto& row : rows) {
        boxes.Answer(kIdOk);
        EXPECT_EQ(VekMessageDlg(nullptr, "tekst", row.kind, kMbOk, 0), kIdOk);
        EXPECT_EQ(boxes.Last().caption, row.caption) << row.kind;
        EXPECT_EQ(boxes.Last().text, "tekst");
    }

    boxes.Answer(kIdNo);
    EXPECT_EQ(VekMessageDlg(nullptr, "Opslaan?", 3, 36, 0), kIdNo);
    EXPECT_EQ(boxes.Last().flags, 36u);
    // 0 and 8 lie just outside the valid answers on either side; both must come back as a cancel.
    boxes.Answer(0);
    EXPECT_EQ(VekMessageDlg(nullptr, "x", 3, kMbYesNo, 0), kIdCancel);  // outside 1..7
    boxes.Answer(8);
    EXPECT_EQ(VekMessageDlg(nullptr, "x", 3, kMbYesNo, 0), kIdCancel);
    // The 8 was used up by the call before: each scripted answer serves one box.
    EXPECT_EQ(VekMessageDlg(nullptr, "x", 3, kMbYesNoCancel, 0), kIdYes);  // unscripted: first button
}

// The library's message boxes have captions in the interface language, Dutch at start.
TEST(VekLibGui, LibraryBoxCaptionsSpeakTheInterfaceLanguage)
{
    TScriptedMessageBoxes boxes;
    // These captions come from other texts than those of VekMessageDlg: "Fout" against "FOUT",
    // "Bevestigen" against "Bevestig". A change to one set must not be expected in the other.
    const struct {
        TMsgDlgType type;
        const char* dutch;
        const char* english;
    } rows[] = {{TMsgDlgType::mtWarning, "Waarschuwing", "Warning"},
                {TMsgDlgType::mtError, "Fout", "Error"},
                {TMsgDlgType::mtInformation, "Informatie", "Information"},
                {TMsgDlgType::mtConfirmation, "Bevestigen", "Confirm"}};
    for (const auto& row : rows) {
        KvMessageDlg("tekst", row.type, mbOK, 0);
        EXPECT_EQ(boxes.Last().caption, row.dutch);
        InterfaceLanguageIndex = 1;
        KvMessageDlg("text", row.type, mbOK, 0);
        EXPECT_EQ(boxes.Last().caption, row.english);
        // The language index is global, so it goes back to Dutch for the next row and for later
        // tests. The checks above do not stop the test on failure, so this line is still reached.
        InterfaceLanguageIndex = 0;
    }
    KvShowMessage("Exporteren gelukt");
    EXPECT_EQ(boxes.Last().caption, "Informatie");
}

TEST(VekLibGui, DispRoutinesAndOwner)
{
    TScriptedMessageBoxes boxes;
    VekDispError("fout");
    VekDispWarning("let op");
    VekDispMessage("klaar");
    // Stops the test when a box is missing, since the lines below index the list up to 2.
    ASSERT_EQ(boxes.Shown().size(), 3u);
    EXPECT_EQ(boxes.Shown()[0].caption, "FOUT");
    // The whole flags value is compared, so an extra button or option bit would fail as well.
    EXPECT_EQ(boxes.Shown()[0].flags, 0x10u);
    EXPECT_EQ(boxes.Shown()[1].caption, "Waarschuwing");
    EXPECT_EQ(boxes.Shown()[1].flags, 0x30u);
    EXPECT_EQ(boxes.Shown()[2].caption, "Informatie");
    EXPECT_EQ(boxes.Shown()[2].flags, 0x40u);
    EXPECT_EQ(boxes.Shown()[2].owner, nullptr);

    QWidget dialog;
    QWidget other;
    // This global is the owner for calls that name none; an owner passed as argument, as in the
    // VekMessageDlg call below, goes before it.
    VekMessageOwnerWindow = &dialog;
    VekDispWarning("met eigenaar");
    EXPECT_EQ(boxes.Last().owner, &dialog);
    VekMessageDlg(&other, "eigen", 0, 0, 0);
    EXPECT_EQ(boxes.Last().owner, &other);
    // The dialog is a local of this test, so the global pointer would dangle once the test
    // returns.
    VekMessageOwnerWindow = nullptr;
}

TEST(VekLibGui, ScriptedBoxesNestAndRestore)
{
    TScriptedMessageBoxes outer;
    {
        // The innermost object receives the boxes until it is destroyed, after which the outer one
        // takes over again. That outer counts one box at the end shows "binnen" never reached it.
        TScriptedMessageBoxes inner;
        VekDispMessage("binnen");
        EXPECT_EQ(inner.Shown().size(), 1u);
    }
    VekDispMessage("buiten");
    EXPECT_EQ(outer.Shown().size(), 1u);
    EXPECT_EQ(outer.Last().text, "buiten");
}

TEST(VekLibGui, CursorSetReturnsPrevious)
{
    EXPECT_EQ(VekScreenCursor(), crDefault);
    // The previous cursor is returned so that the caller can hand it back to VekCursorSet when the
    // work is done.
    const int saved = VekCursorWait();
    EXPECT_EQ(saved, crDefault);
    EXPECT_EQ(VekScreenCursor(), crHourGlass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);

    // The normal cursor is an arrow forced on the application, not the absence of an override;
    // that only comes with crDefault.
    EXPECT_EQ(VekCursorNormal(), crHourGlass);
    EXPECT_EQ(VekLastCursor, crHourGlass);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);

    // Ties a shape to a number, after which the number can be set like a built-in cursor.
    VekSetCursorShape(-23, QCursor(Qt::CrossCursor));
    VekCursorSet(-23);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);

    VekCursorSet(saved);
    // Qt keeps override cursors on a stack and returns null only when it is empty. One call clears
    // it after three settings, so the routines keep a single entry instead of piling them up.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    // A refused number must leave the state alone: the cursor is still crDefault afterwards.
    EXPECT_THROW(VekCursorSet(40000), std::out_of_range);
    EXPECT_EQ(VekScreenCursor(), crDefault);
}

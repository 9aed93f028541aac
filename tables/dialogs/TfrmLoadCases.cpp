// Load-cases dialog: shows the counts of load cases and combinations and writes them on OK.
#include "tables/dialogs/TfrmLoadCases.h"

#include "library/base/VekLib.h"
#include "library/gui/TVekNumEdit.h"
#include "model/ConstructionTypes.h"
#include "model/TConstruction.h"
#include "tables/dialogs/TUpDown.h"
#include "tables/lists/OswListSelection.h"

#include <QLabel>
#include <QPushButton>

#include <algorithm>

TSingleInstance<TfrmLoadCases> frmLoadCases;

namespace {

constexpr int kClientWidth = 306;
constexpr int kClientHeight = 145;

// A whole-number edit of at most 9 characters with its up-down control beside it.
void PlaceCount(QWidget* parent, int top, TVekNumEdit*& edit, TUpDown*& upDown, const char* editName,
                const char* upDownName)
{
    edit = new TVekNumEdit(parent);
    edit->setObjectName(QString::fromLatin1(editName));
    edit->SetValueType(AsInt);
    edit->SetMaxLength(9);
    edit->setGeometry(203, top, 41, 21);
    upDown = new TUpDown(parent);
    upDown->setObjectName(QString::fromLatin1(upDownName));
    upDown->setGeometry(244, top, 17, 21);
    upDown->SetAssociate(edit);
}

QLabel* PlaceLabel(QWidget* parent, int top, const char* name, const char* text)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(8, top + 3, 190, 15);
    return label;
}

// Sets the limits of a count's edit and up-down control and shows the value.
void ShowCount(TVekNumEdit* edit, TUpDown* upDown, int min, int max, int value)
{
    edit->SetMinValue(min);
    edit->SetMaxValue(max);
    edit->Core().InitCond = false;  // normalise the new limits on the next clamp
    upDown->SetMin(min);
    upDown->SetMax(max);
    edit->setText(QString::number(value));
}

}  // namespace

TfrmLoadCases::TfrmLoadCases(QWidget* parent) : TfrmEdit(parent)
{
    setObjectName(QStringLiteral("frmLoadCases"));
    mbNumbersRequired = false;  // an empty count stores the least count
    setWindowTitle(QStringLiteral("Belastinggevallen en combinaties"));
    SetHelpContext(kHelpContext);

    lblLoadcases = PlaceLabel(pnlProperties, 8, "lblLoadcases", "Aantal belastinggevallen");
    PlaceCount(pnlProperties, 8, edtLoadcases, udLoadcases, "edtLoadcases", "udLoadcases");
    lblLoadCombinations = PlaceLabel(pnlProperties, 41, "lblLoadCombinations", "Aantal belastingcombinaties");
    PlaceCount(pnlProperties, 41, edtLoadCombinations, udLoadCombinations, "edtLoadCombinations",
               "udLoadCombinations");
    lblLoadcases->setBuddy(edtLoadcases);
    lblLoadCombinations->setBuddy(edtLoadCombinations);

    setFixedSize(kClientWidth, kClientHeight);
}

void TfrmLoadCases::FormShow()
{
    // The caller's title is shown whole: the dialog widens for it.
    setFixedSize(std::max(kClientWidth, pnlTitle->minimumSizeHint().width() + 16), kClientHeight);
    TConstruction* c = Construction();
    if (!c)
        return;
    ListSelectionsStore(*c);
    ShowCount(edtLoadcases, udLoadcases, 1, c->CGetMaxNum(ikLoadCase), c->CGetNum(ikLoadCase));
    ShowCount(edtLoadCombinations, udLoadCombinations, 0, c->CGetMaxNum(ikLoadCombination),
              c->CGetNum(ikLoadCombination));
    edtLoadcases->setFocus(Qt::OtherFocusReason);
    edtLoadcases->selectAll();
}

void TfrmLoadCases::btnOKClick()
{
    TfrmEdit::btnOKClick();
    DoAccept();
}

void TfrmLoadCases::DoAccept()
{
    TConstruction* c = Construction();
    if (!c)
        return;
    const int cases = VekStrToInt(edtLoadcases->text().trimmed().toStdString(), 1, c->CGetMaxNum(ikLoadCase));
    const int combinations =
        VekStrToInt(edtLoadCombinations->text().trimmed().toStdString(), 0, c->CGetMaxNum(ikLoadCombination));
    c->CSetNum(ikLoadCase, cases);
    c->CSetNum(ikLoadCombination, combinations);
    ListSelectionsUpdate(*c);
}

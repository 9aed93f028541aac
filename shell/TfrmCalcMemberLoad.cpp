// Member-load calculator dialog.
#include "shell/TfrmCalcMemberLoad.h"

#include "library/base/KvNumFormat.h"
#include "library/base/VekLib.h"
#include "library/gui/TVekNumEdit.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <cmath>

// Works out a member load as an area load times a field width. The caller sets the public fields
// in internal units; each show event runs FormShow, which multiplies them by the model's unit
// factors for display. OKClick divides the entered values by the same factors, stores them with
// their product in those fields, and only then runs the base OK handling, so the caller can read
// the results afterwards.
TSingleInstance<TfrmCalcMemberLoad> frmCalcMemberLoad;

namespace {

constexpr int kFieldWidthQuantity = 28;

TVekNumEdit* MakeEdit(QWidget* parent, double min, double max)
{
    auto* e = new TVekNumEdit(parent);
    e->SetValueType(AsFixed);
    e->SetMaxDigit(2);
    e->SetMinValue(min);
    e->SetMaxValue(max);
    return e;
}

}  // namespace

TfrmCalcMemberLoad::TfrmCalcMemberLoad(QWidget* parent)
    : TfrmDialog(parent)
{
    setObjectName("frmCalcMemberLoad");
    setWindowTitle("Bereken staafbelasting");
    SetHelpContext(123);

    auto* grid = new QGridLayout(pnlMain);
    lblLoadValue = new QLabel("Belasting", pnlMain);
    lblFieldWidth = new QLabel("Veldlengte", pnlMain);
    lblLoadValueUnit = new QLabel(pnlMain);
    lblFieldWidthUnit = new QLabel(pnlMain);
    edtLoadValue = MakeEdit(pnlMain, -5e300, 5e300);
    edtFieldWidth = MakeEdit(pnlMain, 0.01, 100000000);
    grid->addWidget(lblLoadValue, 0, 0);
    grid->addWidget(edtLoadValue, 0, 1);
    grid->addWidget(lblLoadValueUnit, 0, 2);
    grid->addWidget(lblFieldWidth, 1, 0);
    grid->addWidget(edtFieldWidth, 1, 1);
    grid->addWidget(lblFieldWidthUnit, 1, 2);

    disconnect(btnOK, nullptr, this, nullptr);
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
}

TConstruction* TfrmCalcMemberLoad::Model() const
{
    return mpConstruction != nullptr ? mpConstruction : gpConstruction;
}

// The number of digits before the point decides the decimals: 1234567.891 has seven, which leaves
// 8 - 7 = 1 decimal and gives "1234567.9". From eight digits on there are none.
QString TfrmCalcMemberLoad::ValueText(double internalValue, double factor)
{
    const double v = internalValue * factor;
    // Two decimals, fewer when the whole part already takes the eight significant digits.
    int decimals = 2;
    const double mag = std::fabs(v);
    if (mag >= 1.0) {
        const int whole = static_cast<int>(std::floor(std::log10(mag))) + 1;
        decimals = std::max(0, std::min(2, 8 - whole));
    }
    QString s = QString::number(v, 'f', decimals);
    // A small negative value such as -0.001 rounds to "-0.00"; the sign is dropped so that it
    // shows as zero.
    if (s == "-0.00" || s == "-0")
        s.remove(0, 1);
    return s.replace('.', QChar(DecimalSeparator()));
}

void TfrmCalcMemberLoad::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    FormShow();
}

void TfrmCalcMemberLoad::FormShow()
{
    // Without a field width the earlier result is shown as the load with width 1, so pressing OK
    // unchanged gives the same product, apart from display rounding.
    const double width = bUsesFieldWidth ? dFieldWidth : 1.0;
    const double load = bUsesFieldWidth ? dLoadValue : dCalculatedLoadValue;
    const TConstruction* c = Model();
    double fw = 1.0;
    double fl = 1.0;
    if (c != nullptr) {
        const int q = c->GetUnitIndexMemberLoad(true, nLoadType);
        fw = c->GetUnitFactor(kFieldWidthQuantity);
        lblFieldWidthUnit->setText(QString::fromStdString(c->GetUnitName(kFieldWidthQuantity)));
        // A negative index means that this load type has no unit to show: the label is emptied and
        // the factor stays 1.
        if (q >= 0) {
            fl = c->GetUnitFactor(q);
            lblLoadValueUnit->setText(QString::fromStdString(c->GetUnitName(q)));
        } else {
            lblLoadValueUnit->clear();
        }
    }
    edtFieldWidth->setText(ValueText(width, fw));
    edtLoadValue->setText(ValueText(load, fl));
    edtLoadValue->setFocus();
}

void TfrmCalcMemberLoad::OKClick()
{
    const TConstruction* c = Model();
    double fw = 1.0;
    double fl = 1.0;
    if (c != nullptr) {
        fw = c->GetUnitFactor(kFieldWidthQuantity);
        const int q = c->GetUnitIndexMemberLoad(true, nLoadType);
        if (q >= 0)
            fl = c->GetUnitFactor(q);
    }
    // Both factors are divisors below, so a zero is replaced by 1.
    if (fw == 0.0)
        fw = 1.0;
    if (fl == 0.0)
        fl = 1.0;
    dFieldWidth = VekStrToFloat(edtFieldWidth->text().toStdString(), -5e300, 5e300) / fw;
    dLoadValue = VekStrToFloat(edtLoadValue->text().toStdString(), -5e300, 5e300) / fl;
    // If either value is practically zero the flag is false, and the next FormShow starts from the
    // product instead of the two separate values.
    bUsesFieldWidth = !VekIsEqual(dFieldWidth, 0.0, 1e-8) && !VekIsEqual(dLoadValue, 0.0, 1e-8);
    dCalculatedLoadValue = dLoadValue * dFieldWidth;
    btnOKClick();
}

// Number fields of the item dialogs.
#include "graphics/dialogs/OswEditFields.h"

#include "library/base/KvNumFormat.h"
#include "library/base/VekLib.h"
#include "library/gui/TVekNumEdit.h"
#include "model/Real48.h"
#include "model/TConstruction.h"

#include <QLabel>

#include <algorithm>
#include <cmath>

namespace {

// Makes the dialogs' number fields and converts between typed text in the user's unit and values
// in the model's unit. OswUnitFactor supplies a factor that can be divided by, OswReadValue
// divides by it, and OswStorable limits the result to what the model can hold.
TVekNumEdit* MakeEdit(QWidget* parent, const char* name, TValueTypeSet type, int digits)
{
    auto* e = new TVekNumEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->SetValueType(type);
    e->SetMaxLength(12);
    e->SetMaxDigit(digits);
    return e;
}

}  // namespace

TVekNumEdit* OswMakeIntEdit(QWidget* parent, const char* name) { return MakeEdit(parent, name, AsInt, 2); }

TVekNumEdit* OswMakeFixedEdit(QWidget* parent, const char* name) { return MakeEdit(parent, name, AsFixed, 4); }

QLabel* OswMakeLabel(QWidget* parent, const char* name, const char* text)
{
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

void OswSetEditLimits(TVekNumEdit* edit, double min, double max)
{
    edit->SetMinValue(min);
    edit->SetMaxValue(max);
    // Must follow both setters, since it concerns the limits just set.
    edit->Core().InitCond = false;  // normalise the new limits on the next clamp
}

QString OswFixed4(double value) { return QString::fromStdString(FormatFixed(value, 4)); }

int OswReadInt(const TVekNumEdit* edit, int min, int max)
{
    return VekStrToInt(edit->text().trimmed().toStdString(), min, max);
}

double OswReadValue(const TVekNumEdit* edit, double min, double max, double factor)
{
    // The limits are in the shown unit, as the clamp comes before the division: 2500 with factor
    // 1000 gives 2.5. The factor must not be 0.
    return OswStorable(VekStrToFloat(edit->text().trimmed().toStdString(), min, max) / factor);
}

double OswStorable(double value)
{
    // std::clamp would hand NaN back unchanged, so it is caught first; an infinite value ends at
    // the limit.
    if (std::isnan(value))
        return 0.0;
    const double limit = Real48::MaxValue();
    return std::clamp(value, -limit, limit);
}

double OswUnitFactor(const TConstruction* c, int quantity)
{
    const double f = c ? c->GetUnitFactor(quantity) : 1.0;
    // A factor that is 0, infinite or NaN is replaced by 1, so values are then shown unconverted.
    return std::isfinite(f) && f != 0.0 ? f : 1.0;
}

QString OswUnitBraced(const TConstruction* c, int quantity)
{
    return c ? QString::fromStdString(c->GetUnitNameBraced(quantity)) : QString();
}

double OswShowDirectionUnit(const TConstruction* c, int direction, int linearQuantity, int rotationQuantity,
                            QLabel* label)
{
    const int q = direction == 3 ? rotationQuantity : linearQuantity;
    label->setText(OswUnitBraced(c, q));
    return OswUnitFactor(c, q);
}

// Property dialog of one member load: load case, member, kind, its places (entered as fractions,
// as distances from the begin or from the end of the member), its values, and the standard
// loading or area load the values may come from.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "graphics/dialogs/TfrmEdit.h"
#include "model/TOswMemberLoad.h"

#include <QString>

#include <functional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TOswTypeChoice;
class TVekNumEdit;

// What the standard-loading picker gets and gives: the name to look for and the preset field
// width in; after OK the chosen loading's kind, value (internal unit), name, whether it is an
// area load times the field width, and the field width.
struct TOswStandardLoadingChoice {
    QString sName;
    double dFieldWidth = 0.0;
    int nLoadType = 0;
    double dValue = 0.0;
    bool bUsesFieldWidth = false;
};

class TfrmEditMemberLoad : public TfrmEdit {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 207;
    static constexpr int kPlaceHelpContext = 208;

    explicit TfrmEditMemberLoad(QWidget* parent = nullptr);
    void SetItemNr(int n) override;

    // The standard-loading picker and the member-load calculator, set by the program; false on
    // Cancel. The calculator gets the area load, the field width, the kind, whether the field
    // width is used and the current load, and gives them back with the computed load.
    static std::function<bool(QWidget* owner, TOswStandardLoadingChoice& choice)> PickStandardLoading;
    static std::function<bool(QWidget* owner, double& load, double& width, int kind, bool& uses, double& calculated)>
        CalcMemberLoad;

    // The selected kind 1..11, 1 when none is selected.
    int GetMLType() const;
    // Selects kind 1..11 and updates the units and controls for it; other values change nothing.
    void SetMLType(int kind);
    // Place mode: 0 relative, 1 absolute from the begin, 2 absolute from the end.
    int MemberLoadPlaceType() const;
    void SetMemberLoadPlaceType(int mode);

    QLabel* lblLoadCase = nullptr;
    TVekNumEdit* edtLoadCase = nullptr;
    QLabel* lblMember = nullptr;
    TVekNumEdit* edtMember = nullptr;
    QLabel* lblLoadName = nullptr;
    QLineEdit* edtLoadName = nullptr;
    TOswTypeChoice* gbSupportType = nullptr;
    QGroupBox* gbMember = nullptr;
    QLabel* lblMemberInfo = nullptr;
    QGroupBox* gbLoad = nullptr;
    QRadioButton* rbRelative = nullptr;
    QRadioButton* rbAbsoluteFromBegin = nullptr;
    QRadioButton* rbAbsoluteFromEnd = nullptr;
    QLabel* lblPlace1 = nullptr;
    QLabel* lblPlace2 = nullptr;
    TVekNumEdit* edtPlace1 = nullptr;
    TVekNumEdit* edtPlace2 = nullptr;
    QLabel* lblPlace1FromBegin = nullptr;
    QLabel* lblPlace2FromBegin = nullptr;
    TVekNumEdit* edtPlace1AbsFromBegin = nullptr;
    TVekNumEdit* edtPlace2AbsFromBegin = nullptr;
    QLabel* lblUnitPlace1FromBegin = nullptr;
    QLabel* lblUnitPlace2FromBegin = nullptr;
    QLabel* lblPlace1FromEnd = nullptr;
    QLabel* lblPlace2FromEnd = nullptr;
    TVekNumEdit* edtPlace1AbsFromEnd = nullptr;
    TVekNumEdit* edtPlace2AbsFromEnd = nullptr;
    QLabel* lblUnitPlace1FromEnd = nullptr;
    QLabel* lblUnitPlace2FromEnd = nullptr;
    QLabel* lblValue1 = nullptr;
    TVekNumEdit* edtValue1 = nullptr;
    QLabel* lblUnitValue1 = nullptr;
    QLabel* lblValue2 = nullptr;
    TVekNumEdit* edtValue2 = nullptr;
    QLabel* lblUnitValue2 = nullptr;
    QPushButton* btnStandardLoading = nullptr;
    QPushButton* btnCalcMemberLoad = nullptr;

    const TOswMemberLoad& Places() const { return FOswMemberLoad; }
    double FieldWidth() const { return FFieldWidth; }
    bool UsesFieldWidth() const { return FUsesFieldWidth; }
    double FieldLoadValue() const { return FFieldLoadValue; }

    void btnStandardLoadingClick();
    void btnCalcMemberLoadClick();
    void UpdateMemberInfo();
    // Exit handling of the member field and of the three place rows.
    void edtMemberExit();
    void RelativeRowExit();
    void FromBeginRowExit();
    void FromEndRowExit();

protected:
    void FormShow() override;
    void btnOKClick() override;
    void FormResize() override;

private:
    void UpdateKindControls();
    // The end place fields, the end value field and their labels, shown for distributed loads.
    std::vector<QWidget*> EndControls() const;
    void ShowRelativePlaces();
    void ShowPlacesFromBegin();
    void ShowPlacesFromEnd();
    void EnablePlaceFields();
    void ShowValues(double value1, double value2);
    double MaxPlace() const;

    double FLoadValueUnitFactor = 1.0;
    double FMemberLengthUnitFactor = 1.0;
    double FFieldWidth = 0.0;
    bool FUsesFieldWidth = false;
    double FFieldLoadValue = 0.0;
    TOswMemberLoad FOswMemberLoad;
};

extern TSingleInstance<TfrmEditMemberLoad> frmEditMemberLoad;

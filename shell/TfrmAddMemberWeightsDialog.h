// Dialog that adds own-weight loads of chosen members to a load case.
#pragma once

#include "library/gui/TfrmDialog.h"

class QLabel;
class QLineEdit;
class QWidget;
class TVekNumEdit;
class TConstruction;
class TfrmSelectMembers;

class TfrmAddMemberWeightsDialog : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmAddMemberWeightsDialog(QWidget* owner = nullptr);

    QWidget* SelectMemberPanel = nullptr;
    QWidget* ParametersPanel = nullptr;
    QLabel* lblLoadCase = nullptr;
    TVekNumEdit* edtLoadCase = nullptr;
    QLabel* lblLoadName = nullptr;
    QLineEdit* edtLoadName = nullptr;
    // The embedded member picker, without its buttons; its selected list gets the loads.
    TfrmSelectMembers* frmSelectMembers = nullptr;

    void SetConstruction(TConstruction* construction);
    void SetLoadCase(int loadCase);
    int LoadCase() const { return FLoadCase; }

    void FormShow();
    void OKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int FLoadCase = 1;
    TConstruction* mpConstruction = nullptr;
};

// Header and footer layout dialog of list and text printouts, and the dialog of a band's three
// free texts. Layout changes are live in the settings; Cancel puts back the layout of the moment
// the dialog was shown (the free texts and base fonts stay as their own dialogs left them).
#pragma once

#include "library/gui/TfrmDialog.h"
#include "model/OswVar.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QRadioButton;
class QTabBar;

class TfrmHeaderText : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmHeaderText(QWidget* parent = nullptr);
    QLineEdit* edtText1 = nullptr;
    QLineEdit* edtText2 = nullptr;
    QLineEdit* edtText3 = nullptr;
};

class TfrmHeader : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmHeader(QWidget* parent = nullptr);

    // Layout as it was when the dialog was shown.
    std::array<int, 3> anOrgHFVisible{};
    THeaderFooterInts anOrgHFElement{}, anOrgHFBold{}, anOrgHFItalic{}, anOrgHFUnderline{}, anOrgHFSize{};
    std::array<int, 3> anOrgHFLine{};

    QCheckBox* cbHeader = nullptr;
    QCheckBox* cbFooter = nullptr;
    QTabBar* tcSettings = nullptr;
    QGroupBox* gbSettings = nullptr;
    QListWidget* lbElements = nullptr;
    QComboBox* cbElement = nullptr;
    QCheckBox* cbBold = nullptr;
    QCheckBox* cbItalic = nullptr;
    QCheckBox* cbUnderline = nullptr;
    QRadioButton* rbNormal = nullptr;
    QRadioButton* rbSmall = nullptr;
    QRadioButton* rbLarge = nullptr;
    QRadioButton* rbNoLine = nullptr;
    QRadioButton* rbThinLine = nullptr;
    QRadioButton* rbThickLine = nullptr;
    QRadioButton* rbDoubleLine = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnFont = nullptr;
    QLabel* lblPreview = nullptr;

    // How the free texts and the font are asked (tests answer them); null restores the dialogs.
    std::function<int(TfrmHeaderText&)> RunTextDialog;
    std::function<bool(TOswFont&)> RunFontDialog;

    void FormShow();
    void FillControls();
    void WriteBack();
    void UpdatePreview();
    void BandSwitch();
    void btnEditClick();
    void btnFontClick();
    // Band (1 header, 2 footer) and element (1..7) being edited.
    int Band() const;
    int Element() const;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool bFilling_ = false;
};

TfrmHeader& frmHeader();
TfrmHeaderText& frmHeaderText();
// Shows the header and footer dialog modally; true on OK.
bool ShowHeaderFooter();

// Modal picker of a standard loading from the standard-loading library, with the field width the
// value is multiplied by when the loading is per unit of field width.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "tables/dialogs/TLibraryPickDialog.h"

#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TLibraryPickGrid;
class TVekNumEdit;

class TfrmSelectStandardLoading : public TLibraryPickDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 202;

    explicit TfrmSelectStandardLoading(QWidget* parent = nullptr);

    // In: the name to look for and the preset field width (internal unit). Out after OK: the chosen
    // loading (value in the internal unit of its quantity), whether it uses the field width, and
    // the entered field width. The caller multiplies the value by the width when bUsesFieldWidth.
    QString sStandardLoadingName;
    int nStandardLoadingLoadType = 0;
    double dStandardLoadingValue = 0.0;
    bool bUsesFieldWidth = false;
    double dFieldWidth = 0.0;
    // Search by name when the name is not blank; cleared at every close.
    bool bSearchOnName = false;

    // The current record's UsesFieldWidth.
    bool GetbUsesFieldWidth() const;
    bool FbUsesFieldWidth() const { return GetbUsesFieldWidth(); }

    TLibraryPickGrid* dbgrdStandardLoadings = nullptr;
    QLabel* lblFieldWidth = nullptr;
    TVekNumEdit* edtFieldWidth = nullptr;
    QGroupBox* grpInfo = nullptr;
    QPlainTextEdit* memInfo = nullptr;
    // Hidden controls that show the current record's Name, LoadType, Value and UsesFieldWidth;
    // each change handler takes its edit's value into the result field.
    QLineEdit* dbedtName = nullptr;
    QLineEdit* dbedtLoadType = nullptr;
    QLineEdit* dbedtValue = nullptr;
    QCheckBox* dbchkUsesFieldWidth = nullptr;

    void FormShow() override;
    void FormClose() override;
    void btnOKClick();
    void dbedtNameChange();
    void dbedtValueChange();
    void dbedtLoadTypeChange();
    void UpdateInfo();
    void UpdateControls();

private:
    void ShowRecord();
    void TakeOverRecord();
};

// The program's one instance; nullptr until the program creates it.
extern TSingleInstance<TfrmSelectStandardLoading> frmSelectStandardLoading;

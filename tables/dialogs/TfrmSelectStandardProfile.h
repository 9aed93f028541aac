// Modal picker of a standard profile from the profile library: the caller sets the current profile
// text, shows it, and reads the chosen profile back after OK.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "tables/dialogs/TLibraryPickDialog.h"

#include <QString>

class QLineEdit;
class TLibraryPickGrid;

class TfrmSelectStandardProfile : public TLibraryPickDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 212;

    explicit TfrmSelectStandardProfile(QWidget* parent = nullptr);

    // In: the name to look for (display or typed form). Out after OK: the chosen profile, its name
    // in display form, A, I and W in the model's internal units.
    QString FProfileName;
    QString FProfileDescription;
    double FProfileA = 0.0;
    double FProfileI = 0.0;
    double FProfileW = 0.0;

    const QString& ProfileName() const { return FProfileName; }
    void SetProfileName(const QString& name) { FProfileName = name; }
    const QString& ProfileDescription() const { return FProfileDescription; }
    double ProfileA() const { return FProfileA; }
    double ProfileI() const { return FProfileI; }
    double ProfileW() const { return FProfileW; }

    TLibraryPickGrid* dbgrdProfiles = nullptr;
    // Hidden edits that show the current record's Name (the key), Description, A, Ixx and Wxx;
    // each change handler takes its edit's value into the result field.
    QLineEdit* dbedtName = nullptr;
    QLineEdit* dbedtDescription = nullptr;
    QLineEdit* dbedtA = nullptr;
    QLineEdit* dbedtI = nullptr;
    QLineEdit* dbedtW = nullptr;

    void FormShow() override;
    void dbedtNameChange();
    void dbedtDescriptionChange();
    void dbedtAChange();
    void dbedtIChange();
    void dbedtWChange();

private:
    void ShowRecord();
    void TakeOverRecord();
};

// The program's one instance; nullptr until the program creates it.
extern TSingleInstance<TfrmSelectStandardProfile> frmSelectStandardProfile;

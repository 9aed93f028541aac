// Support dialog: contact data, problem description, system information, and the problem report
// that is saved, printed or mailed; also holds the hidden super-user switch.
#pragma once

#include "library/gui/TSingleInstance.h"

#include "library/gui/TfrmDialog.h"

#include <QDialog>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

// Support contact data of the selling company.
struct TOswSupportContact {
    std::string sCompany = "Tarvok";
    std::string sStreet = "Havenstraat 12";
    std::string sZipCity = "1234 AB  Ostrahaven";
    std::string sCountry = "Nederland";
    std::string sPhone = "+31 (0)10 123 45 67";
    std::string sEMail = "support@tarvok.nl";
    std::string sCompanyWeb = "https://www.tarvok.nl";
    std::string sProductWeb = "https://www.tarvok.nl/quendal";
    std::string sSupportAddresses = "support@tarvok.nl";  // separated by ";"
};
extern TOswSupportContact gSupportContact;

// "mailto:" link per RFC 6068: addresses (";"-separated) as the path, subject and body
// percent-encoded; the lines of the body joined with CR LF.
QUrl OswMailToUrl(const std::string& addresses, const std::string& subject, const std::vector<std::string>& bodyLines);

class TfrmConfirmEMail : public TfrmDialog {
    Q_OBJECT
public:
    explicit TfrmConfirmEMail(QWidget* parent = nullptr);
    void SetEMailAddress(const std::string& text);
    void SetFileName(const std::string& text);
    bool IsOpenFileLocation() const { return FIsOpenFileLocation; }
    void SetIsOpenFileLocation(bool on) { FIsOpenFileLocation = on; }

    QLabel* lblAddress = nullptr;
    QPlainTextEdit* memExplain = nullptr;
    QCheckBox* chkOpenLocation = nullptr;
    QPlainTextEdit* memFile = nullptr;
    void OKClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string FFileName;
    std::string FEMailAddress;
    bool FIsOpenFileLocation = false;
};

class TfrmSupport : public QDialog {
    Q_OBJECT
public:
    // Closing also clears the main window's status bar.
    void done(int result) override;
    explicit TfrmSupport(QWidget* parent = nullptr);

    // Seams: URL opening (desktop handler), super-user options dialog, the most recent project
    // file, applying the user rights, and the system report. Saving uses the main window's save
    // dialog (TfrmOswMain::SaveFileDialog).
    static std::function<bool(const QUrl&)> OpenUrl;
    static std::function<void(QWidget*)> ShowSuperUser;
    static std::function<std::string()> RecentFile;
    static std::function<void()> ApplyUserRights;
    static std::function<void(std::vector<std::string>&)> SysInfo;

    QTabWidget* tabContact = nullptr;
    QPlainTextEdit* memAddress = nullptr;
    QPlainTextEdit* memPostAddress = nullptr;
    QPlainTextEdit* memPhone = nullptr;
    QPlainTextEdit* memEMail = nullptr;
    QLabel* imgAddress = nullptr;
    QLabel* imgPostAddress = nullptr;
    QLabel* imgSuperUser = nullptr;
    QLabel* lblSuperUser = nullptr;
    QLabel* lnkCompany = nullptr;
    QLabel* lnkProduct = nullptr;
    QTabWidget* pgcInfo = nullptr;
    QPlainTextEdit* memSysInfo = nullptr;
    QPlainTextEdit* memProblem = nullptr;
    QPushButton* btnClose = nullptr;
    QPushButton* btnSend = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnSave = nullptr;
    TfrmConfirmEMail* frmConfirmEMail = nullptr;

    void FormShow();
    std::vector<std::string> FillReport() const;
    bool SaveReport();
    bool SendReport();
    void OpenLink(const QString& address);
    void AddressDoubleClick();
    void PostAddressDoubleClick();
    void SuperUserDoubleClick();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool FA = false;
    bool FB = false;
};

extern TSingleInstance<TfrmSupport> frmSupport;

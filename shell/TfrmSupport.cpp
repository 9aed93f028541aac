// Support dialog, mail confirmation and the problem report.
#include "shell/TfrmSupport.h"

#include "shell/OswToolIcons.h"

#include "library/base/KvFileUtils.h"
#include "library/gui/OswLib.h"
#include "library/gui/VekLibGui.h"
#include "model/OswVar.h"
#include "platform/gui/MessageBoxes.h"
#include "reports/printing/OswPrinter.h"
#include "shell/OswQtStyle.h"
#include "shell/OswSysInfo.h"
#include "shell/OswToolIcons.h"
#include "shell/OswUserRights.h"
#include "shell/TOswRegistry.h"
#include "shell/TfrmOswMain.h"
#include "shell/TfrmSuperUser.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <filesystem>
#include <fstream>

// Shows contact details and system information, takes a description of a problem and turns these
// into a text report that can be mailed, printed or saved. FormShow refills the dialog on each
// showing; the three report buttons call FillReport afresh, so edits up to that moment are
// included. Sending goes through TfrmConfirmEMail and OswMailToUrl to the user's own mail program.
// Double clicks on the pictures, caught in eventFilter, switch super-user mode and open its
// options.
TOswSupportContact gSupportContact;
TSingleInstance<TfrmSupport> frmSupport;

// Builds a mailto URL from addresses separated by ';' and from body lines that each get CR LF, the
// last one too. Each part is percent-encoded on its own, so a ',', '?' or '&' inside a text cannot
// be taken for a separator of the URL.
QUrl OswMailToUrl(const std::string& addresses, const std::string& subject, const std::vector<std::string>& bodyLines)
{
    std::string body;
    for (const std::string& l : bodyLines)
        body += l + "\r\n";
    // Addresses: each encoded on its own, joined by ","; "@" stays as it is.
    QByteArray to;
    const QStringList list = QString::fromStdString(addresses).split(';', Qt::SkipEmptyParts);
    for (const QString& a : list) {
        if (!to.isEmpty())
            to += ',';
        // "a; b" becomes "a,b": the split leaves " b" and trimmed() drops the blank, which would
        // otherwise be encoded as %20.
        to += QUrl::toPercentEncoding(a.trimmed(), "@");
    }
    const QByteArray url = "mailto:" + to + "?subject=" + QUrl::toPercentEncoding(QString::fromStdString(subject)) +
                           "&body=" + QUrl::toPercentEncoding(QString::fromStdString(body));
    // The text is encoded already; fromEncoded keeps sequences such as %0D%0A instead of encoding
    // their percent signs again.
    return QUrl::fromEncoded(url, QUrl::StrictMode);
}

// ---- TfrmConfirmEMail --------------------------------------------------------------------------

TfrmConfirmEMail::TfrmConfirmEMail(QWidget* parent)
    : TfrmDialog(parent)
{
    setObjectName("frmConfirmEMail");
    auto* lay = new QVBoxLayout(pnlMain);
    lblAddress = new QLabel(pnlMain);
    lblAddress->setAlignment(Qt::AlignCenter);
    memExplain = new QPlainTextEdit(pnlMain);
    memExplain->setReadOnly(true);
    chkOpenLocation = new QCheckBox("Open locatie van huidig project in bestandsbeheerder", pnlMain);
    memFile = new QPlainTextEdit(pnlMain);
    memFile->setReadOnly(true);
    lay->addWidget(new QLabel("E-mail adres bestemming", pnlMain));
    lay->addWidget(lblAddress);
    lay->addWidget(memExplain);
    lay->addWidget(new QLabel("Project", pnlMain));
    lay->addWidget(chkOpenLocation);
    lay->addWidget(memFile);
    disconnect(btnOK, nullptr, this, nullptr);
    connect(btnOK, &QPushButton::clicked, this, [this] { OKClick(); });
}

// Just stored here; showEvent puts the address and file name in the controls, so both setters must
// run before exec().
void TfrmConfirmEMail::SetEMailAddress(const std::string& text) { FEMailAddress = text; }
void TfrmConfirmEMail::SetFileName(const std::string& text) { FFileName = text; }

void TfrmConfirmEMail::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    SetHelpContext(182);
    setWindowTitle("Bevestig verzenden E-mail");
    lblAddress->setText(QString::fromStdString(FEMailAddress));
    memExplain->setPlainText(
        QString(" \nDit rapport zal naar \"%1\" gezonden worden. Als u de <OK> knop indrukt wordt uw default mail "
                "programma geopend met een nieuwe mail die de tekst van het rapport bevat. \n")
            .arg(QString::fromStdString(FEMailAddress)) +
        "Als u het huidige bestand ook mee wilt sturen kunt u het hokje hieronder aanvinken. Dan wordt tevens de "
        "bestandsbeheerder geopend met de locatie van het huidige bestand. \n"
        "U kunt het bestand naar de mail slepen om het als aanhangsel mee te sturen. Druk op de <Verzenden> knop in "
        "uw mail programma om uw support vraag te versturen. ");
    // Each showing starts unticked, so a choice made for an earlier mail is not carried over.
    chkOpenLocation->setChecked(false);
    std::error_code ec;
    // The overload with an error code returns false on failure instead of throwing, which leaves
    // the box disabled.
    chkOpenLocation->setEnabled(!FFileName.empty() && std::filesystem::exists(FFileName, ec));
    memFile->setPlainText(QString::fromStdString(FFileName));
    FIsOpenFileLocation = false;
}

void TfrmConfirmEMail::OKClick()
{
    btnOKClick();
    // The caller reads this flag after exec() returns; on cancel it keeps the false that showEvent
    // stored.
    FIsOpenFileLocation = chkOpenLocation->isChecked();
}

// ---- TfrmSupport -------------------------------------------------------------------------------

std::function<bool(const QUrl&)> TfrmSupport::OpenUrl = [](const QUrl& u) { return QDesktopServices::openUrl(u); };
// Runs the shared instance when there is one, otherwise a temporary dialog that lives until its
// exec() returns.
std::function<void(QWidget*)> TfrmSupport::ShowSuperUser = [](QWidget* parent) {
    if (frmSuperUser != nullptr) {
        frmSuperUser->exec();
    } else {
        TfrmSuperUser dlg(parent);
        dlg.exec();
    }
};
// An empty result means no project file is known, which disables the location box in the
// confirmation dialog.
std::function<std::string()> TfrmSupport::RecentFile = [] {
    return gRegistry != nullptr ? gRegistry->RegRFLGet(1) : std::string();
};
std::function<void()> TfrmSupport::ApplyUserRights = [] { OswMenuUpdateUserRights(); };
// Left empty, so FormShow calls OswGetSysInfo; a function set here supplies the lines instead.
std::function<void(std::vector<std::string>&)> TfrmSupport::SysInfo;

// Builds the controls once; apart from the tab title, the contact details are filled in by
// FormShow. gSupportContact.sCompany therefore has to be set before construction, the other fields
// before showing.
TfrmSupport::TfrmSupport(QWidget* parent)
    : QDialog(parent)
{
    setObjectName("frmSupport");
    setWindowTitle("Productondersteuning");
    setModal(true);
    auto* lay = new QVBoxLayout(this);

    tabContact = new QTabWidget(this);
    auto* contact = new QWidget;
    auto* cg = new QGridLayout(contact);
    auto memo = [contact] {
        auto* m = new QPlainTextEdit(contact);
        m->setReadOnly(true);
        m->setMaximumHeight(60);
        return m;
    };
    auto picture = [contact](const char* name, const char* hint) {
        auto* l = new QLabel(contact);
        l->setObjectName(QString::fromLatin1(name));
        l->setFixedSize(32, 32);
        l->setAlignment(Qt::AlignCenter);
        l->setPixmap(OswToolIcon(QString::fromLatin1(name)).pixmap(32, 32));
        l->setToolTip(hint);
        return l;
    };
    imgAddress = picture("imgAddress", "Adres van vestiging");
    imgPostAddress = picture("imgPostAddress", "Postadres van vestiging");
    QLabel* imgPhone = picture("imgPhone", "Telefoonnummer van vestiging");
    QLabel* imgEMail = picture("imgEMail", "E-mailadres van vestiging");
    memAddress = memo();
    memPostAddress = memo();
    memPhone = memo();
    memEMail = memo();
    cg->addWidget(imgAddress, 0, 0);
    cg->addWidget(memAddress, 0, 1);
    cg->addWidget(imgPostAddress, 0, 2);
    cg->addWidget(memPostAddress, 0, 3);
    cg->addWidget(imgPhone, 1, 0);
    cg->addWidget(memPhone, 1, 1);
    cg->addWidget(imgEMail, 1, 2);
    cg->addWidget(memEMail, 1, 3);
    imgSuperUser = picture("imgSuperUser", "Superuser");
    lblSuperUser = new QLabel("Superuser", contact);
    cg->addWidget(imgSuperUser, 2, 0);
    cg->addWidget(lblSuperUser, 2, 1);
    lnkCompany = new QLabel(contact);
    lnkProduct = new QLabel(contact);
    lnkCompany->setToolTip("Klik hier met de muis om de Tarvok homepage te bezoeken");
    lnkProduct->setToolTip("Klik hier met de muis om de Quendal homepage te bezoeken");
    for (QLabel* l : {lnkCompany, lnkProduct}) {
        l->setCursor(Qt::PointingHandCursor);
        l->installEventFilter(this);
    }
    cg->addWidget(new QLabel("Tarvok homepage:", contact), 3, 0, 1, 2);
    cg->addWidget(lnkCompany, 3, 2, 1, 2);
    cg->addWidget(new QLabel("Quendal homepage:", contact), 4, 0, 1, 2);
    cg->addWidget(lnkProduct, 4, 2, 1, 2);
    tabContact->addTab(contact, QString::fromStdString(gSupportContact.sCompany));
    lay->addWidget(tabContact);
    for (QLabel* l : {imgAddress, imgPostAddress, imgSuperUser})
        l->installEventFilter(this);

    pgcInfo = new QTabWidget(this);
    const QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    memSysInfo = new QPlainTextEdit;
    memSysInfo->setReadOnly(true);
    memSysInfo->setFont(fixed);
    memProblem = new QPlainTextEdit;
    memProblem->setFont(fixed);
    memProblem->setToolTip("Beschrijf in dit veld uw probleem");
    pgcInfo->addTab(memSysInfo, "Systeem info");
    pgcInfo->addTab(memProblem, "Probleem omschrijving");
    lay->addWidget(pgcInfo, 1);

    auto* buttons = new QHBoxLayout;
    btnSend = new QPushButton("&Verzenden...", this);
    btnPrint = new QPushButton("&Afdrukken...", this);
    btnSave = new QPushButton("&Opslaan als...", this);
    btnClose = new QPushButton("&Sluiten", this);
    for (QPushButton* b : {btnSend, btnPrint, btnSave, btnClose}) {
        b->setFixedSize(100, 24);
        // Push buttons in a dialog are auto-default, so a focused one would answer Enter; this
        // keeps btnClose as the default button.
        b->setAutoDefault(false);
    }
    buttons->addWidget(btnSend);
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnSave);
    buttons->addStretch();
    buttons->addWidget(btnClose);
    lay->addLayout(buttons);
    btnClose->setDefault(true);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveReport(); });
    connect(btnSend, &QPushButton::clicked, this, [this] { SendReport(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        if (!OswPrinterIsAvailable()) {
            VekDispWarning("FOUT: Deze optie is alleen beschikbaar als er een printer is ge\xC3\xAFnstalleerd.");
            return;
        }
        QStringList lines;
        for (const auto& l : FillReport())
            lines << QString::fromStdString(l);
        OswPrintTextLines(lines, OswSettingsFont(2), this);
    });
    // One confirmation dialog is reused for every mail and is deleted with this parent.
    frmConfirmEMail = new TfrmConfirmEMail(this);
    resize(640, 560);
}

// accept(), reject() and closing the window all end here, so the status text is emptied however
// the dialog ends.
void TfrmSupport::done(int result)
{
    QDialog::done(result);
    OswShowStatus("");
}

void TfrmSupport::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfrmSupport::FormShow()
{
    // A double-click sequence begun in an earlier showing does not count in this one.
    FA = false;
    FB = false;
    imgSuperUser->setVisible(gbSuperUserMode);
    lblSuperUser->setVisible(gbSuperUserMode);
    tabContact->setCurrentIndex(0);
    const TOswSupportContact& c = gSupportContact;
    const QString address = QString::fromStdString(c.sStreet + "\n" + c.sZipCity + "\n" + c.sCountry);
    memAddress->setPlainText(address);
    memPostAddress->setPlainText(address);
    memPhone->setPlainText(QString::fromStdString(c.sPhone));
    memEMail->setPlainText(QString::fromStdString(c.sEMail));
    lnkCompany->setText(QString::fromStdString(c.sCompanyWeb));
    lnkProduct->setText(QString::fromStdString(c.sProductWeb));
    // The description is not kept between showings.
    memProblem->clear();
    memSysInfo->clear();
    std::vector<std::string> lines;
    if (SysInfo)
        SysInfo(lines);
    else
        OswGetSysInfo(lines, screen());
    QStringList text;
    for (const auto& l : lines)
        text << QString::fromStdString(l);
    memSysInfo->setPlainText(text.join('\n'));
    btnSend->setEnabled(HasUserRight(gUserRights, urSend));
    pgcInfo->setCurrentWidget(memProblem);
    memProblem->setFocus();
}

// Joins the user's company data, the problem text and the system information into lines without
// line ends; OswMailToUrl and SaveReport add CR LF themselves. Contact and country are left out
// when empty, while the other company fields keep their line even if blank.
std::vector<std::string> TfrmSupport::FillReport() const
{
    std::vector<std::string> r;
    const TOswUserCompany& u = gUserCompany;
    r.push_back("      ");
    r.push_back("[============ QUENDAL PROBLEEM RAPPORT ===============]");
    r.push_back("Gebruikers gegevens:");
    r.push_back("  " + u.sNumber);
    r.push_back("  " + u.sName);
    if (!u.sContact.empty())
        r.push_back("  " + u.sContact);
    r.push_back("  " + u.sAddress);
    r.push_back("  " + u.sZip + "  " + u.sCity);
    if (!u.sCountry.empty())
        r.push_back("  " + u.sCountry);
    r.push_back("  " + u.sPhone);
    r.push_back("");
    r.push_back("[Quendal probleem omschrijving -----------------------]");
    auto addLines = [&r](const QPlainTextEdit* m) {
        // Splitting an empty text gives one empty string, which would add a blank line to the
        // report.
        if (m->toPlainText().isEmpty())
            return;
        for (const QString& l : m->toPlainText().split('\n'))
            r.push_back(l.toStdString());
    };
    addLines(memProblem);
    r.push_back("");
    addLines(memSysInfo);
    r.push_back("");
    r.push_back("[============== EINDE PROBLEEM RAPPORT ================]");
    return r;
}

// Writes the report to a temporary file beside the target and replaces the target only when the
// writing succeeded, so a failed write leaves an existing file as it was. Returns false when the
// user cancels, refuses to overwrite, or an error was reported.
bool TfrmSupport::SaveReport()
{
    const std::vector<std::string> report = FillReport();
    const auto& dialog = TfrmOswMain::SaveFileDialog;
    std::string name = dialog ? dialog(this, "Opslaan als", gsDataDirectory, "", "Tekst bestanden (*.TXT)") : "";
    if (name.empty())
        return false;
    // "report" and "report." both become "report.TXT", while "report.log" keeps its suffix. The
    // overwrite question comes after this, so that it is about the name really written.
    if (QFileInfo(QString::fromStdString(name)).suffix().isEmpty())
        name += name.back() == '.' ? "TXT" : ".TXT";
    std::error_code ec;
    if (std::filesystem::exists(name, ec)) {
        if (VekMessageDlg(this, "Wilt u het bestand \"" + name + "\" overschrijven ?", 3,
                          platform::kMbYesNo | platform::kMbIconQuestion) != platform::kIdYes)
            return false;
    }
    if (!KvFileReplaceable(name)) {
        VekDispError("Kan het bestand \"" + name + "\" niet schrijven.");
        return false;
    }
    // The inner block closes the stream after a successful write, before KvReplaceFile gets the
    // file.
    const std::string tmp = name + ".tmp~";
    {
        // Binary mode keeps each CR LF as written; text mode on Windows would add a second CR.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        for (const auto& l : report)
            out << l << "\r\n";
        // Output is buffered, so a full disk may show up no earlier than the flush; the state is
        // tested after it.
        out.flush();
        if (!out) {
            std::filesystem::remove(tmp, ec);
            VekDispError("Kan het bestand \"" + name + "\" niet schrijven.");
            return false;
        }
    }
    if (!KvReplaceFile(tmp, name)) {
        std::filesystem::remove(tmp, ec);
        VekDispError("Kan het bestand \"" + name + "\" niet schrijven.");
        return false;
    }
    return true;
}

// Asks for confirmation first and opens nothing when it is refused. The report travels as the body
// of the mail; the project file is not attached, but on request its folder is opened so the user
// can drag it into the mail.
bool TfrmSupport::SendReport()
{
    const std::vector<std::string> report = FillReport();
    const std::string file = RecentFile ? RecentFile() : std::string();
    frmConfirmEMail->SetEMailAddress(gSupportContact.sSupportAddresses);
    frmConfirmEMail->SetFileName(file);
    frmConfirmEMail->SetIsOpenFileLocation(false);
    if (frmConfirmEMail->exec() != TfrmDialog::mrOk)
        return false;
    if (OpenUrl)
        OpenUrl(OswMailToUrl(gSupportContact.sSupportAddresses, "Quendal support vraag", report));
    if (frmConfirmEMail->IsOpenFileLocation() && !file.empty() && OpenUrl)
        OpenUrl(QUrl::fromLocalFile(QFileInfo(QString::fromStdString(file)).absolutePath()));
    return true;
}

void TfrmSupport::OpenLink(const QString& address)
{
    // fromUserInput adds http to a bare host name; other schemes, such as file or mailto, are
    // ignored without a message.
    const QUrl url = QUrl::fromUserInput(address);
    if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https"))
        return;
    if (OpenUrl && !OpenUrl(url))
        VekDispError("FOUT bij starten van de standaard Web browser.");
}

// Toggles super-user mode on the third step of the sequence address, post address, address. The
// first sets FA, the second sets FB, and the third finds both set. A double click on the address
// out of turn leaves FA set and FB clear, so address, address, post address, address works too.
void TfrmSupport::AddressDoubleClick()
{
    if (FA && FB) {
        gbSuperUserMode = !gbSuperUserMode;
        imgSuperUser->setVisible(gbSuperUserMode);
        lblSuperUser->setVisible(gbSuperUserMode);
        if (ApplyUserRights)
            ApplyUserRights();
        FA = false;
    } else {
        FA = true;
    }
    FB = false;
}

// Counts only directly after the address step; at any other point, such as twice in a row, it
// clears both flags and the sequence starts over.
void TfrmSupport::PostAddressDoubleClick()
{
    if (FA && !FB) {
        FB = true;
    } else {
        FA = false;
        FB = false;
    }
}

void TfrmSupport::SuperUserDoubleClick()
{
    if (gbSuperUserMode && ShowSuperUser)
        ShowSuperUser(this);
}

// Acts on the watched labels and still passes the event to the base class, so the labels keep
// their normal handling.
bool TfrmSupport::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == imgAddress)
            AddressDoubleClick();
        else if (watched == imgPostAddress)
            PostAddressDoubleClick();
        else if (watched == imgSuperUser)
            SuperUserDoubleClick();
    } else if (event->type() == QEvent::MouseButtonRelease && (watched == lnkCompany || watched == lnkProduct)) {
        OpenLink(static_cast<QLabel*>(watched)->text());
    }
    return QDialog::eventFilter(watched, event);
}

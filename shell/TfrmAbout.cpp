// About box: icon, name, version and the OK button.
#include "shell/TfrmAbout.h"

#include "library/gui/OswLib.h"
#include "shell/OswToolIcons.h"
#include "shell/OswVersion.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>

// Builds a small information dialog from child widgets at set pixel positions. The icon, name and
// version keep the places given in the constructor, while resizeEvent places the button panel, the
// warning box and OK from the current window size. The version line joins the formatted major and
// minor numbers with the product version in brackets. OK closes the dialog through accept.
TfrmAbout::TfrmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Info"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ProgramIcon = new QLabel(this);
    ProgramIcon->setObjectName(QStringLiteral("ProgramIcon"));
    ProgramIcon->setGeometry(12, 12, 64, 64);
    ProgramIcon->setPixmap(OswProgramIcon().pixmap(64, 64));
    lblProgramName = new QLabel(QStringLiteral("Quendal"), this);
    lblProgramName->setObjectName(QStringLiteral("lblProgramName"));
    QFont f = lblProgramName->font();
    f.setPointSize(14);
    f.setBold(true);
    lblProgramName->setFont(f);
    lblProgramName->setGeometry(90, 12, 300, 28);
    std::string version = OswLibGetVersionString(gnProgramVersionMajor, gnProgramVersionMinor, 1);
    version += " (" + kOswProductVersion + ")";
    lblProgramVersion = new QLabel(QString::fromStdString(version), this);
    lblProgramVersion->setObjectName(QStringLiteral("lblProgramVersion"));
    lblProgramVersion->setGeometry(90, 44, 300, 22);
    memWarning = new QPlainTextEdit(this);
    memWarning->setObjectName(QStringLiteral("memWarning"));
    memWarning->setReadOnly(true);
    memWarning->setPlainText(QString());
    memWarning->setVisible(!memWarning->toPlainText().isEmpty());  // an empty box is not shown
    pnlButtons = new QWidget(this);
    btnOK = new QPushButton(QStringLiteral("OK"), pnlButtons);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    // isVisibleTo is used because the dialog itself is not shown yet, so isVisible would be false
    // even for a box that will appear. With an empty warning the height is 84 + 36 + 8 = 128,
    // otherwise 260.
    resize(420, memWarning->isVisibleTo(this) ? 260 : 84 + 36 + 8);
}

void TfrmAbout::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    pnlButtons->setGeometry(0, height() - 36, width(), 36);
    // At height 260 the box is 132 high and ends at 216, 8 pixels above the button panel; at 128
    // its height is 0.
    memWarning->setGeometry(12, 84, width() - 24, std::max(0, height() - 36 - 92));
    // Reads the panel's size, so the panel must be placed first.
    btnOK->setGeometry(pnlButtons->width() - 85, pnlButtons->height() - 30, 80, 24);
}

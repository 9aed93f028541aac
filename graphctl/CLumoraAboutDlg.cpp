// About box of the graph control.
#include "graphctl/CLumoraAboutDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

// Builds the whole dialog in a three-column grid: the icon spans both rows on the left, the two
// text lines stand in the middle and the OK button is on the right. Every widget has the dialog as
// parent, which deletes it.
CLumoraAboutDlg::CLumoraAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Lumora Control"));
    auto* grid = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Lumora Control, Version 1.30"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Graph control of Quendal Ostra"), this), 1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    grid->addWidget(buttons, 0, 2, Qt::AlignTop);
}

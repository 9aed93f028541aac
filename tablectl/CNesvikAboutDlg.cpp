// About box of the table control.
#include "tablectl/CNesvikAboutDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>

namespace nesvik {

// Builds a small modal-style box whose OK button closes it through accept; the labels and buttons
// have the dialog as parent, so Qt deletes them with it.
CNesvikAboutDlg::CNesvikAboutDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("About Nesvik Control"));
    auto* grid = new QGridLayout(this);
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_FileDialogDetailedView).pixmap(32, 32));
    // The icon spans both rows, which leaves the two text lines stacked beside it in column 1.
    grid->addWidget(icon, 0, 0, 2, 1, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Nesvik Control, Version 1.30"), this), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Table control of Quendal Ostra"), this), 1, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    grid->addWidget(buttons, 0, 2, Qt::AlignTop);
}

}  // namespace nesvik

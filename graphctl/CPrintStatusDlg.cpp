// Print-status dialog of the graph control.
#include "graphctl/CPrintStatusDlg.h"

#include <QLabel>
#include <QPushButton>

// Builds a small modeless window of fixed size with a sunken status text and an unused button;
// both children belong to the dialog, which deletes them.
CPrintStatusDlg::CPrintStatusDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Status"));
    setModal(false);
    // 185 × 94 dialog units of an 8-point dialog font.
    setFixedSize(278, 153);
    auto* text = new QLabel(QStringLiteral("Printing  ..."), this);
    text->setAlignment(Qt::AlignCenter);
    text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    text->setGeometry(104, 57, 70, 16);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // The name lets findChild reach the button, as no pointer to it is kept.
    cancel->setObjectName(QStringLiteral("Cancel"));
    cancel->setGeometry(93, 99, 75, 23);
    cancel->setEnabled(false);
    cancel->hide();
}

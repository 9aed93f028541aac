// Status text window.
#include "shell/TfrmStatus.h"

#include <QFrame>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmStatus* frmStatus = nullptr;

TfrmStatus::TfrmStatus(QWidget* parent) : TfrmDialog(parent)
{
    if (!frmStatus)
        frmStatus = this;
    setObjectName(QStringLiteral("frmStatus"));
    setWindowTitle(QStringLiteral("Status"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    txtStatus = new QPlainTextEdit(pnlMain);
    txtStatus->setObjectName(QStringLiteral("txtStatus"));
    txtStatus->setReadOnly(true);
    QPalette pal = txtStatus->palette();
    pal.setColor(QPalette::Base, pal.color(QPalette::Button));
    txtStatus->setPalette(pal);
    txtStatus->setGeometry(pnlMain->contentsRect());
}

TfrmStatus::~TfrmStatus()
{
    if (frmStatus == this)
        frmStatus = nullptr;
}

void TfrmStatus::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    btnOK->hide();
    btnCancel->hide();
    btnHelp->hide();
}

void TfrmStatus::resizeEvent(QResizeEvent* event)
{
    TfrmDialog::resizeEvent(event);
    txtStatus->setGeometry(pnlMain->contentsRect());
}

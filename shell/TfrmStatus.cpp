// Status text window.
#include "shell/TfrmStatus.h"

#include <QFrame>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

TfrmStatus::TfrmStatus(QWidget* parent) : TfrmDialog(parent)
{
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

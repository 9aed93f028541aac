// Status text window.
#include "shell/TfrmStatus.h"

#include <QFrame>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

// Shows text in a read-only memo that is made on demand. Memo() has FormCreate build the panels
// before it makes the memo, and ShowProgress and CloseProgress likewise call FormCreate before
// they touch the button bar. The first window made registers itself in frmStatus and clears it
// again when destroyed.
TfrmStatus* frmStatus = nullptr;

TfrmStatus::TfrmStatus(QWidget* parent) : TfrmDialog(parent, ContentOnFirstUse)
{
    if (!frmStatus)
        frmStatus = this;
    setObjectName(QStringLiteral("frmStatus"));
    setWindowTitle(QStringLiteral("Status"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

QPlainTextEdit* TfrmStatus::Memo()
{
    if (!txtStatus_) {
        FormCreate();
        txtStatus_ = new QPlainTextEdit(pnlMain);
        txtStatus_->setObjectName(QStringLiteral("txtStatus"));
        txtStatus_->setReadOnly(true);
        QPalette pal = txtStatus_->palette();
        pal.setColor(QPalette::Base, pal.color(QPalette::Button));
        txtStatus_->setPalette(pal);
        txtStatus_->setGeometry(pnlMain->contentsRect());
        // A child added to a parent that is already visible stays hidden until it is shown.
        if (pnlMain->isVisible())
            txtStatus_->show();
    }
    return txtStatus_;
}

void TfrmStatus::ShowProgress(const QString& title)
{
    FormCreate();
    pnlButtons->hide();
    setWindowTitle(title);
    Memo()->clear();
    setModal(false);
    show();
}

void TfrmStatus::CloseProgress()
{
    close();
    FormCreate();
    pnlButtons->show();
}

TfrmStatus::~TfrmStatus()
{
    if (frmStatus == this)
        frmStatus = nullptr;
}

void TfrmStatus::showEvent(QShowEvent* event)
{
    // Has the buttons made too, so the hide() calls below have something to act on.
    Memo();
    TfrmDialog::showEvent(event);
    btnOK->hide();
    btnCancel->hide();
    btnHelp->hide();
}

void TfrmStatus::resizeEvent(QResizeEvent* event)
{
    TfrmDialog::resizeEvent(event);
    // No layout holds the memo, and a resize can arrive before it is made.
    if (txtStatus_)
        txtStatus_->setGeometry(pnlMain->contentsRect());
}

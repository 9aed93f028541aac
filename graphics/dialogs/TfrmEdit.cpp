// Base item property dialog: panels, buttons, their layout and the modal results.
#include "graphics/dialogs/TfrmEdit.h"

#include "library/base/KvWin1252.h"
#include "library/gui/KvWinUtils.h"
#include "library/gui/TfrmDialog.h"
#include "library/gui/VekLibGui.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QShowEvent>

namespace {
constexpr int kTitleHeight = 26;
}  // namespace

TfrmEdit::TfrmEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmEdit"));
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(QStringLiteral("Eigenschappen"));

    pnlTitle = new QLabel(this);
    pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
    pnlTitle->setFrameShape(QFrame::Panel);
    pnlTitle->setFrameShadow(QFrame::Raised);
    pnlTitle->setAlignment(Qt::AlignCenter);
    QFont bold = pnlTitle->font();
    bold.setBold(true);
    pnlTitle->setFont(bold);

    pnlProperties = new QFrame(this);
    pnlProperties->setObjectName(QStringLiteral("pnlProperties"));

    pnlButtons = new QWidget(this);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    btnOK = new QPushButton(QStringLiteral("OK"), pnlButtons);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Annuleren"), pnlButtons);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    btnHelp = new QPushButton(QStringLiteral("&Help"), pnlButtons);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, [this] { RunButton(&TfrmEdit::btnOKClick); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { RunButton(&TfrmEdit::btnCancelClick); });
    connect(btnHelp, &QPushButton::clicked, this, [this] { btnHelpClick(); });

    resize(306, 145);
    FormResize();
}

void TfrmEdit::SetTitle(const QString& text)
{
    pnlTitle->setText(text);
}

void TfrmEdit::SetTitle(const std::string& text)
{
    SetTitle(QString::fromStdString(text));
}

void TfrmEdit::SetTitle(const char* text)
{
    SetTitle(QString::fromUtf8(text));
}

QString TfrmEdit::Title() const
{
    return pnlTitle->text();
}

void TfrmEdit::FormResize()
{
    const int w = width();
    const int h = height();
    pnlTitle->setGeometry(0, 0, w, kTitleHeight);
    pnlButtons->setGeometry(0, h - kDialogButtonBarHeight, w, kDialogButtonBarHeight);
    pnlProperties->setGeometry(0, kTitleHeight, w, qMax(0, h - kTitleHeight - kDialogButtonBarHeight));
    LayOutDialogButtons(pnlButtons, btnOK, btnCancel, btnHelp);
}

void TfrmEdit::FitToProperties(int minWidth)
{
    QSize inner = pnlProperties->sizeHint();
    if (pnlProperties->layout()) {
        pnlProperties->layout()->activate();
        inner = pnlProperties->layout()->totalSizeHint();
    }
    setFixedSize(qMax(minWidth, inner.width()), kTitleHeight + inner.height() + kDialogButtonBarHeight);
    FormResize();
}

void TfrmEdit::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TfrmEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored by the system is no new showing.
    if (event->spontaneous())
        return;
    mnModalResult = mrNone;
    FormShow();
}

void TfrmEdit::RunButton(void (TfrmEdit::*handler)())
{
    mnModalResult = mrNone;
    (this->*handler)();
    if (mnModalResult != mrNone)
        done(mnModalResult);
}

void TfrmEdit::btnOKClick()
{
    // The field that had the focus completes its exit handling first.
    btnOK->setFocus(Qt::OtherFocusReason);
    mnModalResult = mrOk;
}

bool TfrmEdit::AcceptStorableText(QLineEdit* field, const QString& fieldName)
{
    if (IsWin1252Storable(field->text().toStdString()))
        return true;
    VekDispError(Win1252RefusalMessage(fieldName.toStdString()));
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    SetModalResult(mrNone);
    return false;
}

void TfrmEdit::btnCancelClick()
{
    mnModalResult = mrCancel;
}

void TfrmEdit::reject()
{
    RunButton(&TfrmEdit::btnCancelClick);
}

void TfrmEdit::btnHelpClick()
{
    if (KvHelpFile)
        KvHelpFile->HelpJump(mnHelpContext, {});
}

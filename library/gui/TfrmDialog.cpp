// Base dialog: the panels, the three buttons and their layout.
#include "library/gui/TfrmDialog.h"

#include "library/gui/KvWinUtils.h"

#include <QFrame>
#include <QLayout>
#include <QPushButton>
#include <QResizeEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
constexpr int kButtonWidth = 80;
constexpr int kButtonHeight = 24;
constexpr int kButtonStep = 85;
}  // namespace

TfrmDialog::TfrmDialog(QWidget* parent) : TfrmDialog(parent, ContentOnFirstUse)
{
    FormCreate();
}

TfrmDialog::TfrmDialog(QWidget* parent, TContentOnFirstUse) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDialog"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(400, 300);
}

void TfrmDialog::FormCreate()
{
    if (pnlMain)
        return;
    pnlMain = new QFrame(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    pnlMain->setFrameShape(QFrame::Panel);
    pnlMain->setFrameShadow(QFrame::Sunken);
    pnlButtons = new QWidget(this);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    btnOK = new QPushButton(QStringLiteral("OK"), pnlButtons);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnOK->setAutoDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Annuleren"), pnlButtons);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    btnHelp = new QPushButton(QStringLiteral("&Help"), pnlButtons);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    btnHelp->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &TfrmDialog::btnOKClick);
    connect(btnCancel, &QPushButton::clicked, this, &TfrmDialog::btnCancelClick);
    connect(btnHelp, &QPushButton::clicked, this, &TfrmDialog::btnHelpClick);
    // The content panel takes what the button bar leaves; the window never gets smaller than
    // the content's layout needs.
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->setSpacing(0);
    frame->addWidget(pnlMain, 1);
    frame->addWidget(pnlButtons);
    pnlButtons->setFixedHeight(kDialogButtonBarHeight);
    pnlButtons->setMinimumWidth(3 * kButtonStep + 10);
    FormResize();
}

void TfrmDialog::setVisible(bool visible)
{
    // Shown with its panels and buttons, made before the window lays itself out.
    if (visible)
        FormCreate();
    QDialog::setVisible(visible);
}

QSize TfrmDialog::sizeHint() const
{
    const_cast<TfrmDialog*>(this)->FormCreate();
    QSize hint = layout()->sizeHint();
    if (const QLayout* content = pnlMain->layout())
        hint = hint.expandedTo(content->sizeHint() + QSize(0, kDialogButtonBarHeight));
    return hint;
}

bool TfrmDialog::event(QEvent* event)
{
    const bool handled = QDialog::event(event);
    // The first showing is at least as large as the contents ask, measured after the dialog's
    // own show handling filled them in (the window is not on screen yet); later ones keep the
    // size the dialog was last given.
    if (event->type() == QEvent::Show && !event->spontaneous() && !bShownOnce_) {
        bShownOnce_ = true;
        // Every tab of a page control is shown whole.
        for (QTabWidget* tabs : findChildren<QTabWidget*>())
            tabs->setUsesScrollButtons(false);
        KvGrowToContents(this);
    }
    return handled;
}

void TfrmDialog::FormResize()
{
    FormCreate();
    LayOutDialogButtons(pnlButtons, btnOK, btnCancel, btnHelp);
}

void LayOutDialogButtons(QWidget* bar, QPushButton* ok, QPushButton* cancel, QPushButton* help)
{
    const int top = bar->height() - 30;
    const int helpLeft = bar->width() - kButtonStep;
    help->setGeometry(helpLeft, top, kButtonWidth, kButtonHeight);
    cancel->setGeometry(helpLeft - kButtonStep, top, kButtonWidth, kButtonHeight);
    ok->setGeometry(helpLeft - 2 * kButtonStep, top, kButtonWidth, kButtonHeight);
}

void TfrmDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    FormResize();
}

void TfrmDialog::btnOKClick()
{
    // The field that had the focus completes its exit handling first.
    FormCreate();
    btnOK->setFocus(Qt::OtherFocusReason);
    done(mrOk);
}

void TfrmDialog::btnCancelClick()
{
    done(mrCancel);
}

void TfrmDialog::reject()
{
    btnCancelClick();
}

void TfrmDialog::btnHelpClick()
{
    if (KvHelpFile)
        KvHelpFile->HelpJump(nHelpContext, {});
}

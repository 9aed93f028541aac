// Base of the library pickers.
#include "tables/dialogs/TLibraryPickDialog.h"

#include <QLineEdit>

// Ties the pickers' FormShow and FormClose to Qt's show and close calls; the close after a failure
// is queued, so the show event finishes first, and it is skipped if the dialog is hidden by then.
void TLibraryPickDialog::showEvent(QShowEvent* event)
{
    TfrmDialog::showEvent(event);
    FormShow();
    if (FFailed)  // closes itself once it is up
        QMetaObject::invokeMethod(
            this, [this] { if (isVisible()) done(mrCancel); }, Qt::QueuedConnection);
}

void TLibraryPickDialog::done(int result)
{
    // FormClose runs while the dialog is still open, before the base class ends it with the
    // result.
    FormClose();
    TfrmDialog::done(result);
}

QLineEdit* TLibraryPickDialog::HiddenEdit(const char* name)
{
    auto* e = new QLineEdit(pnlMain);
    e->setObjectName(QString::fromLatin1(name));
    e->setVisible(false);
    return e;
}

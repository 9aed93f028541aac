// The library's base dialog.
#include "library/gui/TKvDialog.h"

#include "library/TKvProgramSettings.h"
#include "library/base/KvStrings.h"
#include "library/gui/KvFormHelp.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

// Builds a dialog with a client area above an OK, Cancel and Help panel, and gives Enter one of
// two meanings. A key passes through PreviewKeyPress before the focused control sees it, and from
// there through the base class to FormKeyDown. In Windows style, which also applies while there
// are no program settings, OK is the default button and Enter clicks a button; otherwise Enter
// moves the focus as Tab does. The captions are set anew at each show that the program starts.
bool KvWindowsStyleEnterKey()
{
    return !KvProgramSettings || KvProgramSettings->WindowsStyleEnterKey();
}

TKvDialog::TKvDialog(QWidget* owner) : TKvForm(owner)
{
    // Replaces the base form's 125; HelpButtonClick passes it to KvHelpJump.
    FHelpContext = 194;
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    resize(346, 230);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    FClientArea = new QWidget(this);
    FClientArea->setObjectName(QStringLiteral("ClientArea"));
    layout->addWidget(FClientArea, 1);

    FButtonPanel = new QWidget(this);
    FButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    FButtonPanel->setFixedHeight(41);
    auto* row = new QHBoxLayout(FButtonPanel);
    row->setContentsMargins(0, 0, 0, 0);
    // The stretch takes up the free width and keeps the buttons at the right edge.
    row->addStretch(1);
    FAlignPanel = new QWidget(FButtonPanel);
    FAlignPanel->setObjectName(QStringLiteral("AlignPanel"));
    FAlignPanel->setFixedSize(249, 41);
    row->addWidget(FAlignPanel);
    layout->addWidget(FButtonPanel);

    const auto makeButton = [this](const char* name, const char* caption, int left) {
        auto* b = new QPushButton(QString::fromLatin1(caption), FAlignPanel);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(left, 8, 73, 25);
        // In a QDialog an auto-default button takes over as default when it gets the focus.
        // Switching this off leaves that role to OK alone.
        b->setAutoDefault(false);
        return b;
    };
    FOkButton = makeButton("OkButton", "OK", 8);
    FCancelButton = makeButton("CancelButton", "Cancel", 88);
    FHelpButton = makeButton("HelpButton", "Help", 168);
    connect(FOkButton, &QPushButton::clicked, this, &TKvDialog::OkButtonClick);
    connect(FCancelButton, &QPushButton::clicked, this, &TKvDialog::CancelButtonClick);
    connect(FHelpButton, &QPushButton::clicked, this, &TKvDialog::HelpButtonClick);

    FEnterNavigation = true;
    FSuppressHelp = false;
    FOkButton->setDefault(KvWindowsStyleEnterKey());
}

void TKvDialog::showEvent(QShowEvent* event)
{
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window. Skipping it keeps the dialog where the user put it.
    if (!event->spontaneous()) {
        // Centred on the main form.
        QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
        if (main && main != this)
            move(main->geometry().center() - rect().center());
        FHelpButton->setEnabled(KvHelpFileExists());
        if (!KvDialogHelpAvailable()) {
            FHelpButton->hide();
            // Cuts the panel off at the left edge of the Help button, from 249 to 168 pixels, so
            // that OK and Cancel move right and leave no gap.
            FAlignPanel->setFixedWidth(FHelpButton->x());
        }
    }
    TKvForm::showEvent(event);
}

void TKvDialog::SetStringsForLanguage()
{
    TKvForm::SetStringsForLanguage();
    // FormShow calls this after ApplyLanguageStrings, so these captions replace the ones set
    // there.
    FOkButton->setText(QString::fromStdString(SLInterface(tslOK)));
    FCancelButton->setText(QString::fromStdString(SLInterface(tslCancel)));
    FHelpButton->setText(QString::fromStdString(SLInterface(tslHelp)));
}

void TKvDialog::FormKeyDown(int key, Qt::KeyboardModifiers shift)
{
    TKvForm::FormKeyDown(key, shift);
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Leaves out the keypad flag, which Qt sets for Enter on the numeric keypad; otherwise that
    // key would not count as unmodified.
    const Qt::KeyboardModifiers mods = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (FEnterNavigation && !KvWindowsStyleEnterKey() && enter && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        const bool forward = mods == Qt::NoModifier;
        // Posted, as the dialog manager's next-control message is.
        QMetaObject::invokeMethod(
            this, [this, forward] { focusNextPrevChild(forward); }, Qt::QueuedConnection);
    }
    if (key == Qt::Key_F1)
        FSuppressHelp = true;
}

bool TKvDialog::PreviewKeyPress(QKeyEvent* event)
{
    // The base call runs FormKeyDown, so the move to the next control is already queued when Enter
    // is swallowed below.
    TKvForm::PreviewKeyPress(event);
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    // Enter never reaches the focused control; the default button takes it.
    if (FOkButton->isDefault() && FOkButton->isVisible() && FOkButton->isEnabled()) {
        // A focused push button of this dialog goes before OK: Enter on Cancel cancels.
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        (focused && focused->window() == this ? focused : FOkButton)->click();
    }
    return true;
}

void TKvDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape presses Cancel, the dialog's cancel button.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // click() does nothing on a disabled button, so Escape has no effect while Cancel is
        // disabled.
        FCancelButton->click();
        return;
    }
    TKvForm::keyPressEvent(event);
}

void TKvDialog::OkButtonClick()
{
    // A click sent by Enter does not move the focus itself. Moving it here first lets the edited
    // field run its focus-out handling, and the test below sees whether the field took the focus
    // back.
    FOkButton->setFocus(Qt::OtherFocusReason);
    if (FOkButton->hasFocus())
        accept();
}

void TKvDialog::CancelButtonClick()
{
    reject();
}

void TKvDialog::HelpButtonClick()
{
    if (KvHelpFileExists())
        KvHelpJump(FHelpContext, FHelpPage);
}

void TKvDialog::SetIsDialog(bool value)
{
    FButtonPanel->setVisible(value);
    // The flag is changed only when it differs from what is wanted, because setWindowFlag hides
    // the window. After a real change a visible dialog must be shown again.
    if (value == windowFlags().testFlag(Qt::FramelessWindowHint))
        setWindowFlag(Qt::FramelessWindowHint, !value);
}

bool TKvDialog::GetIsDialog() const
{
    // isHidden() looks at the panel's own state; isVisible() would also give false as long as the
    // dialog itself is not on screen.
    return !FButtonPanel->isHidden();
}

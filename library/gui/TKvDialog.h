// Base of the library's dialogs: the OK, Cancel and Help button panel, button captions in the
// interface language, and the two behaviours of the Enter key.
#pragma once

#include "library/gui/TKvForm.h"

class QPushButton;

class TKvDialog : public TKvForm {
    Q_OBJECT
public:
    explicit TKvDialog(QWidget* owner = nullptr);

    void SetStringsForLanguage() override;
    void FormKeyDown(int key, Qt::KeyboardModifiers shift) override;
    // Shows or hides the button panel; without it the dialog has no border and can be embedded.
    virtual void SetIsDialog(bool value);
    virtual bool GetIsDialog() const;

    // The area above the button panel that descendants fill.
    QWidget* ClientArea() const { return FClientArea; }
    QWidget* ButtonPanel() const { return FButtonPanel; }
    QWidget* AlignPanel() const { return FAlignPanel; }
    QPushButton* OkButton() const { return FOkButton; }
    QPushButton* CancelButton() const { return FCancelButton; }
    QPushButton* HelpButton() const { return FHelpButton; }
    bool SuppressHelp() const { return FSuppressHelp; }

public slots:
    // OK only when the OK button can take the focus (a field that refuses to leave keeps it open).
    void OkButtonClick();
    void CancelButtonClick();
    void HelpButtonClick();

protected:
    bool PreviewKeyPress(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    QWidget* FClientArea;
    QWidget* FButtonPanel;
    QWidget* FAlignPanel;
    QPushButton* FOkButton;
    QPushButton* FCancelButton;
    QPushButton* FHelpButton;
    bool FSuppressHelp = false;
    bool FEnterNavigation = true;
};

// Whether Enter in a library dialog presses the default button (the program setting; on by default).
bool KvWindowsStyleEnterKey();

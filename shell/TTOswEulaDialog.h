// End-user agreement dialog: the terms in four languages and a check box that enables OK.
#pragma once

#include "library/gui/TfrmDialog.h"

class QCheckBox;
class QTabWidget;
class QTextEdit;

class TTOswEulaDialog : public TfrmDialog {
    Q_OBJECT
public:
    explicit TTOswEulaDialog(QWidget* parent = nullptr);

    QCheckBox* AcceptEulaCheckBox = nullptr;
    QTabWidget* EulaPageControl = nullptr;
    QWidget* DutchTabSheet = nullptr;
    QWidget* EnglishTabSheet = nullptr;
    QWidget* GermanTabSheet = nullptr;
    QWidget* FrenchTabSheet = nullptr;
    QTextEdit* DutchEulaRichEdit = nullptr;
    QTextEdit* EnglishEulaRichEdit = nullptr;
    QTextEdit* GermanEulaRichEdit = nullptr;
    QTextEdit* FrenchEulaRichEdit = nullptr;

    // The page shown for a language name ("Nederlands", "English", "Deutsch", "Francais").
    static int PageForLanguage(const QString& language);

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayoutEula();
};

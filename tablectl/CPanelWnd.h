// A header panel of the table control: a raised 3-D box with a background, an optional frame
// and a text of one or more lines in the two header fonts (CHeaderText markup).
#pragma once

#include "tablectl/CGrid.h"
#include "tablectl/CTableStyle.h"

#include <QString>
#include <QWidget>

namespace nesvik {

class CPanelWnd : public QWidget {
public:
    CPanelWnd(QWidget* parent, const CPanelStyle& style);

    bool CreatePanel(const TGridRect& rect, const CPanelStyle& style, const QString& text, int number);
    bool CreatePlainPanel(const TGridRect& rect);
    void InitPanel(int number, const QString& text, const CPanelStyle& style, bool enabledLook, int placement);
    void SetStyle(const CPanelStyle& style) { style_ = style; update(); }
    void SetPanelText(const QString& text);
    void SetNumber(int number) { number_ = number; }
    void SetHorizontalAlignment(int a) { horizontal_ = a; update(); }
    void SetVerticalAlignment(int a) { vertical_ = a; update(); }
    const CPanelStyle& Style() const { return style_; }
    const QString& PanelText() const { return text_; }
    int Number() const { return number_; }
    int HorizontalAlignment() const { return horizontal_; }
    int VerticalAlignment() const { return vertical_; }
    void SetEnabledLook(bool on);
    bool IsEnabledLook() const { return enabledLook_; }
    bool SetVisible(bool visible);
    bool IsVisible() const { return visible_; }
    void SetPanelRect(const TGridRect& rect);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool enabledLook_ = true;
    bool visible_ = true;
    CPanelStyle style_;
    int placement_ = 0;
    int horizontal_ = 1;
    int vertical_ = 4;
    int number_ = 0;
    QString text_;
};

}  // namespace nesvik

// Ruler band of the graph control: maps a world range onto its pixels, chooses a tick step of
// 1, 5 or 10 times a power of ten, draws ticks, labels, the unit text and an inverted marker.
#pragma once

#include "graphctl/ICanvasOwner.h"
#include "platform/gui/DrawDevice.h"

#include <QPoint>
#include <QString>

class CRuler {
public:
    using DevRect = platform::DevRect;
    using DrawDevice = platform::DrawDevice;
    using ColorRef = platform::ColorRef;

    enum Kind { Top = 1, Bottom = 2, Left = 3, Right = 4 };

    CRuler(ICanvasOwner* owner, int kind, const DevRect& rect);

    void SetRulerKind(int kind, const DevRect& rect);
    void SetRulerColorShadow(ColorRef c) { m_clrShadow = c; }
    void SetRulerColorBackground(ColorRef c);
    void SetRulerColorForeground(ColorRef c);
    void SetRulerColorFrame(ColorRef c);
    int GetRulerKind() const { return m_nKind; }
    DevRect GetKindRect() const { return m_rcKind; }
    ColorRef GetRulerColorShadow() const { return m_clrShadow; }
    ColorRef GetRulerColorBackground() const { return m_clrBackground; }
    ColorRef GetRulerColorForeground() const { return m_clrForeground; }
    ColorRef GetRulerColorFrame() const { return m_clrFrame; }
    void SetRulerVisible(bool on) { m_bVisible = on; }
    bool GetRulerVisible() const { return m_bVisible; }
    void SetMarkerOn(bool on) { m_bMarkerOn = on; }
    bool GetMarkerOn() const { return m_bMarkerOn; }
    void SetRulerReversed(bool on) { m_bReversed = on; }
    bool GetRulerReversed() const { return m_bReversed; }
    // World values at the band's first and last pixel; recomputes the ticks.
    void SetRange(double start, double end);
    // Only ticks and labels with values in [min, max] are drawn.
    void SetTickRange(double min, double max);
    void DrawMarker(DrawDevice* dc, const QPoint& clientPoint);
    QString GetUnit() const { return m_sUnit; }
    QString SetUnit(const QString& unit)
    {
        m_sUnit = unit;
        return m_sUnit;
    }
    // "" for an empty unit, "(e) unit" with a non-zero exponent, else the unit.
    static QString FormatUnitLabel(int exponent, const QString& unit);
    void DrawPrint(DrawDevice* dc, const DevRect& printRect, const DevRect& clipRect);
    void SetRulerRect(const DevRect& rect);
    DevRect GetRulerRect() const { return m_rcBand; }
    // bandFill: a solid brush the band was just filled with by the copy operation; when it is the
    // ruler's own, the band is not filled again.
    void DrawRuler(DrawDevice* dc, const platform::Brush* bandFill = nullptr);
    void RestoreClip(DrawDevice* dc, const DevRect& rect);

    // Flags the control writes directly.
    bool m_bPhysicalSpacing = false;
    bool m_bLabelsBeyondTicks = false;
    bool m_bExponentNotation = true;

    // Results of the tick computation.
    double GetStep() const { return m_dStep; }
    double GetMinorStep() const { return m_dMinorStep; }
    int GetExponent() const { return m_nExponent; }
    double GetFactor() const { return m_dFactor; }
    int GetTickCount() const { return m_nTickCount; }
    double GetFirstTick() const { return m_dFirstTick; }
    double GetLastTick() const { return m_dLastTick; }
    double GetUnitsPerPixel() const { return m_dUnitsPerPixel; }
    int GetMinTickDistance() const { return m_nMinTickDistance; }
    bool IsHorizontal() const { return m_bHorizontal; }
    // A tick label as drawn.
    QString FormatTickLabel(double value) const;
    // Pixel offset of a world value along the band.
    int ValueToPixel(double value) const;

private:
    static DevRect BandFromKind(int* kind, const DevRect& rect, int size);
    void ComputeTicks();
    bool InTickRange(double v) const { return v >= m_dTickMin && v <= m_dTickMax; }
    void Line(DrawDevice* dc, int x1, int y1, int x2, int y2);

    ICanvasOwner* m_pOwner;
    int m_nKind = Top;
    bool m_bHorizontal = true;
    DevRect m_rcBand;
    DevRect m_rcKind;
    QPoint m_ptCorner;
    int m_nCrossLo = 0, m_nCrossHi = 0;
    ColorRef m_clrBackground, m_clrForeground, m_clrFrame, m_clrShadow;
    platform::Pen m_pen;
    platform::Brush m_brushFill, m_brushFrame;
    platform::LogFont m_font;
    bool m_bVisible = true;
    bool m_bMarkerOn = true;
    bool m_bReversed = false;
    QString m_sUnit = QStringLiteral("mm");
    int m_nResX = 96, m_nResY = 96;
    double m_dFontRatio = 1.0;
    double m_dStart = 0.0, m_dEnd = 10.0;
    double m_dTickMin = 0.0, m_dTickMax = 10.0;
    int m_nSubdivisions = 10;
    int m_nMinTickDistance = 40;

    int m_nPixStart = 0, m_nPixEnd = 0, m_nLength = 0;
    double m_dUnitsPerPixel = 1.0;
    int m_nTickCount = 1;
    double m_dFirstTick = 0.0, m_dLastTick = 0.0;
    double m_dStep = 1.0, m_dMinorStep = 1.0;
    int m_nExponent = 0;
    double m_dFactor = 1.0;
    int m_nOuter = 0, m_nMajorEnd = 0, m_nMinorStart = 0, m_nMinorEnd = 0;
};

// Canvas engine of the graph control: world-to-pixel transform, view and limits, scales, drawing
// state and primitives, grid, raster grid, snap, cross-hair, mouse zoom modes and scrolling.
#pragma once

#include "graphctl/CWorldPoint.h"
#include "graphctl/CWorldRect.h"
#include "graphctl/ICanvasOwner.h"
#include "platform/gui/DrawDevice.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <vector>

// A value strictly between -0.00001 and 0.00001 counts as nearly zero.
constexpr double kNearlyZero = 0.00001;
inline bool IsNearlyZero(double v) { return v > -kNearlyZero && v < kNearlyZero; }

// Millimetres per inch as the canvas converts them.
constexpr double kInchPerMm = 0.039370079;

class CGraphCanvas {
public:
    using DevRect = platform::DevRect;
    using DrawDevice = platform::DrawDevice;
    using ColorRef = platform::ColorRef;

    static constexpr int kRasterSettings = 50;

    // Canvas rectangle in client pixels; the cursors of the rectangle-zoom and point-zoom modes.
    CGraphCanvas(ICanvasOwner* owner, const DevRect& canvasRect, int cursorZoomRect,
                 int cursorZoomPoint);
    ~CGraphCanvas() = default;
    CGraphCanvas(const CGraphCanvas&) = delete;
    CGraphCanvas& operator=(const CGraphCanvas&) = delete;

    // Drawing state.
    void SetColorBackground(ColorRef c);
    void SetColorForeground(ColorRef c);
    void SetColorGrid(ColorRef c);
    void SetColorBorder(ColorRef c);
    void SetColorSpare(ColorRef c) { m_clrSpare = c; }
    ColorRef GetColorBackground() const { return m_clrBackground; }
    ColorRef GetColorForeground() const { return m_clrForeground; }
    ColorRef GetColorGrid() const { return m_clrGrid; }
    ColorRef GetColorBorder() const { return m_clrBorder; }
    ColorRef GetColorSpare() const { return m_clrSpare; }
    void SetLineStyle(int style);
    void SetLineWidth(int width);
    void SetTextAlign(int align) { m_nTextAlign = align; }
    void SetDrawFont(const platform::LogFont& font) { m_fontDraw = font; }
    const platform::LogFont& GetDrawFont() const { return m_fontDraw; }
    void ApplyDrawPen();
    int GetLineStyle() const { return m_nLineStyle; }
    int GetLineWidth() const { return m_nLineWidth; }
    int GetTextAlign() const { return m_nTextAlign; }

    // Cross-hair, cursors, clipping, flags.
    void SetCrossHair(bool on);
    // On a canvas not drawn yet: there is no cross-hair to remove or to draw.
    void InitCrossHair(bool on) { m_bCrossHairOn = on; }
    bool GetCrossHair() const { return m_bCrossHairOn; }
    void ChangeCursor(int mode, int cursor);
    bool SetClipWorld(bool on)
    {
        m_bClipWorld = on;
        return m_bClipWorld;
    }
    bool GetClipWorld() const { return m_bClipWorld; }
    void SetGridOn(bool on) { m_bGridOn = on; }
    bool GetGridOn() const { return m_bGridOn; }
    void SetDeformOn(bool on) { m_bDeform = on; }
    bool GetDeformOn() const { return m_bDeform; }
    void SetSnapOn(bool on) { m_bSnapOn = on; }
    bool GetSnapOn() const { return m_bSnapOn; }
    void SetYReversed(bool on) { m_bYReversed = on; }
    bool GetYReversed() const { return m_bYReversed; }
    bool IsZoomPending() const { return m_bZoomPending; }
    bool IsZoomCanceled() const { return m_bZoomCanceled; }
    bool IsMouseBusy() const { return m_bMouseBusy; }
    int GetZoomMode() const { return m_nZoomMode; }
    int GetCursorMode() const { return m_nCursorMode; }

    // Geometry.
    DevRect GetCanvasRect() const { return m_rcTransform; }
    DevRect GetCanvasRectStored() const { return m_rcCanvas; }
    QPoint GetCanvasOrigin() const { return m_ptOrigin; }
    CWorldRect GetView() const { return m_View; }
    CWorldRect GetLimits() const { return m_Limits; }
    CWorldRect SetView(const CWorldRect& view);
    CWorldRect SetLimits(const CWorldRect& limits);
    CWorldPoint GetViewOrigin() const { return {m_View.x1, m_View.y1}; }
    CWorldPoint GetLimitsOrigin() const { return {m_Limits.x1, m_Limits.y1}; }
    double SetScale(double s);
    double SetScaleX(double s);
    double SetScaleY(double s);
    double GetScaleX() const { return m_dScaleX; }
    double GetScaleY() const { return m_dScaleY; }
    int GetResolutionX() const { return m_nResX; }
    int GetResolutionY() const { return m_nResY; }
    // The screen's resolution, also during an output pass (fonts are kept in screen pixels and
    // scaled by the font ratio on output).
    int GetScreenResolutionY() const { return m_bPrintState && m_Saved.resY > 0 ? m_Saved.resY : m_nResY; }
    double GetFontRatio() const { return m_dFontRatio; }

    // Transforms; pixels relative to the canvas origin, world-to-pixel truncated toward zero.
    double ScreenToWorldX(int px) const;
    double ScreenToWorldY(int py) const;
    double ScreenToWorldDx(int dx) const;
    double ScreenToWorldDy(int dy) const;
    CWorldRect ScreenToWorldRect(int left, int top, int right, int bottom) const;
    CWorldPoint ScreenToWorldPoint(int px, int py) const;
    int WorldToScreenX(double x) const;
    int WorldToScreenY(double y) const;
    int WorldToScreenDx(double d) const;
    int WorldToScreenDy(double d) const;
    DevRect WorldToScreenRect(double x1, double y1, double x2, double y2) const;
    QPoint WorldToScreenPoint(double x, double y) const;

    // Scrolling (Part of the mouse and scroll-bar handling of the control).
    void ScrollByX(double dx);
    void ScrollByY(double dy);
    void ScrollByPixelX(int px) { ScrollByX(ScreenToWorldX(px)); }
    void ScrollByPixelY(int py) { ScrollByY(ScreenToWorldY(py)); }
    void ScrollToX(double x);
    void ScrollToY(double y);
    void ScrollToPixelX(int px) { ScrollToX(ScreenToWorldX(px)); }
    void ScrollToPixelY(int py) { ScrollToY(ScreenToWorldY(py)); }
    void ScrollTo(const CWorldPoint& p);
    void ScrollToPixel(int px, int py) { ScrollTo(ScreenToWorldPoint(px, py)); }

    // Containment tests, edges included.
    bool IsInLimitsX(double x) const { return m_Limits.x1 <= x && x <= m_Limits.x2; }
    bool IsInLimitsY(double y) const { return m_Limits.y1 <= y && y <= m_Limits.y2; }
    bool IsInLimits(double x, double y) const { return IsInLimitsX(x) && IsInLimitsY(y); }
    bool IsInViewX(double x) const { return m_View.x1 <= x && x <= m_View.x2; }
    bool IsInViewY(double y) const { return m_View.y1 <= y && y <= m_View.y2; }
    bool IsInView(double x, double y) const { return IsInViewX(x) && IsInViewY(y); }
    bool IsInCanvasX(int x) const { return m_rcTransform.left <= x && x <= m_rcTransform.right; }
    bool IsInCanvasY(int y) const { return m_rcTransform.top <= y && y <= m_rcTransform.bottom; }
    bool IsInCanvas(int x, int y) const { return IsInCanvasX(x) && IsInCanvasY(y); }
    static CWorldRect NormalizeWorldRect(CWorldRect r);
    static DevRect NormalizeRect(const DevRect& r) { return r.normalized(); }

    // Zoom modes.
    double GetZoomFactor() const { return m_dZoomFactor; }
    void SetZoomFactor(double f) { m_dZoomFactor = f; }
    CWorldRect ZoomRect();
    CWorldRect ZoomPoint();
    void ZoomCancel();
    void CharTyped();

    // Output passes.
    int BeginDraw(DrawDevice* dc);
    int EndDraw();
    void BeginOutput(DrawDevice* dc, const DevRect* rect);
    void EndOutput();
    DrawDevice* GetDC() const { return m_pDC; }
    bool IsPrinting() const { return m_bPrinting; }
    void SetPrinting(bool on) { m_bPrinting = on; }
    int GetROP2() const;
    int SetROP2(int mode);
    int GetBkMode() const;
    int SetBkMode(int mode);
    int SetFillStyle(int style);
    int GetFillStyle() const;
    int SetHatchStyle(int style, ColorRef color);
    int GetHatchStyle() const;
    ColorRef GetHatchColor() const;

    // Primitives: world form (world units) and pixel form (pixels from the canvas origin).
    void WDrawLineTo(double x, double y) { WDrawLine(x, y); }
    void DrawLineTo(int x, int y) { DrawLine(x, y); }
    void WDrawArc(const CWorldRect& r, const CWorldPoint& start, const CWorldPoint& end);
    void DrawArc(const DevRect& r, const QPoint& start, const QPoint& end);
    void WDrawSetPos(double x, double y);
    void DrawSetPos(int x, int y);
    void WDrawLine(double x, double y);
    void DrawLine(int x, int y);
    void WDrawPoint(double x, double y);
    void DrawPoint(int x, int y);
    void WDrawOval(const CWorldRect& r);
    void DrawOval(const DevRect& r);
    void WDrawImage(const CWorldRect& r, const QImage& image);
    void DrawImage(const DevRect& r, const QImage& image);
    void WDrawPie(const CWorldRect& r, const CWorldPoint& start, const CWorldPoint& end);
    void DrawPie(const DevRect& r, const QPoint& start, const QPoint& end);
    void WDrawPolygon(const CWorldPoint* pts, int count);
    void DrawPolygon(QPoint* pts, int count);
    void WDrawPolyLine(const CWorldPoint* pts, int count);
    void WDrawPolyLine(const double* xs, const double* ys, int count);
    void DrawPolyLine(QPoint* pts, int count);
    void WDrawRect(const CWorldRect& r);
    void DrawRect(const DevRect& r);
    void WDrawFocusRect(const CWorldRect& r);
    void DrawFocusRect(const DevRect& r);
    void WDrawDragRect(int thickness, const CWorldRect& newRect, const CWorldRect& oldRect);
    void DrawDragRect(int thickness, const DevRect& newRect, const DevRect& oldRect);
    void WDrawRoundedRect(const CWorldRect& r, double cornerW, double cornerH);
    void DrawRoundedRect(const DevRect& r, int cornerW, int cornerH);
    // length < 0: the whole text.
    void WDrawText(double x, double y, const QString& text, int length = -1);
    void DrawText(int x, int y, const QString& text, int length = -1);
    void DrawPointSized(int x, int y, int diameter);
    void ClipToRect(DrawDevice* dc, const DevRect& r, int mode);
    int GetTextWidth(const QString& text) const;
    int GetTextHeight(const QString& text) const;
    double WGetTextWidth(const QString& text) const;
    double WGetTextHeight(const QString& text) const;
    // Millimetre raster for printed drawings; rect and origin in pixels from the canvas origin.
    void DrawRasterGrid(const DevRect& rect, const QPoint& origin, int index);

    // Grid and snap. A step that is zero, negative or not finite is refused (old step kept).
    bool SetGrid(double x, double y);
    bool SetGridX(double step);
    bool SetGridY(double step);
    double GetGridX() const { return m_dGridX; }
    double GetGridY() const { return m_dGridY; }
    CWorldPoint GetGridOrigin() const { return m_wpGridOrigin; }
    void SetGridOrigin(const CWorldPoint& p) { m_wpGridOrigin = p; }
    CWorldPoint GetGridStart() const { return m_wpGridStart; }
    CWorldRect SnapRect(const CWorldRect& r) const;
    CWorldPoint Snap(const CWorldPoint& p) const;
    CWorldPoint GetMouseWorld() const { return m_wpMouse; }
    QPoint GetCrossHairPos() const { return m_ptCrossHair; }
    void ClampView();
    void DrawZoomBand(const DevRect& r);
    void DrawCrossHair(DrawDevice* dc);
    void ToggleCrossHair();
    void RecomputeView();
    // The dot grid, drawn by EndOutput on screen.
    void DrawGrid();

    // Raster grid settings (index 0 to 49): 0, or -2 for a bad index or a value of 0 or less.
    int SetRasterGridLineWidth(int index, int thin, int thick);
    int GetRasterGridLineWidth(int index, int* thin, int* thick) const;
    int SetRasterGridX(int index, int small, int large);
    int SetRasterGridY(int index, int small, int large);
    int GetRasterGridX(int index, int* small, int* large) const;
    int GetRasterGridY(int index, int* small, int* large) const;
    void SetPrintRasterGridOn(bool on) { m_bPrintRasterOn = on; }
    bool GetPrintRasterGridOn() const { return m_bPrintRasterOn; }

    // Print scales (1:N denominators) and the print state of BeginOutput on a printer.
    static constexpr int kMaxNiceScales = 49;
    double NiceScale(double x) const;
    // Scales 1:N at which the limits fill the rectangle x1..x2, y1..y2 (pixels of dc); 0 for an
    // axis whose limits extent is 0.
    void MinPrintScale(const DrawDevice* dc, int x1, int y1, int x2, int y2, double* scaleX,
                       double* scaleY) const;
    double GetPrintScaleMinX(const DrawDevice* dc, int x1, int y1, int x2, int y2, bool nice) const;
    double GetPrintScaleMinY(const DrawDevice* dc, int x1, int y1, int x2, int y2, bool nice) const;
    double SetPrintScaleX(double n);
    double SetPrintScaleY(double n);
    double GetPrintScaleX() const;
    double GetPrintScaleY() const;
    int SetPrintScaling(int mode);
    int GetPrintScaling() const { return m_nPrintScaling; }
    // -1 for a count outside 1 to 49 (or no values), -2 for a value below 1, not finite or below
    // its predecessor; the table is then unchanged.
    int SetNiceScales(const double* values, int count);
    int GetNiceScales(double* values, int* count) const;
    double GetNiceBase() const { return m_dNiceBase; }

    void SetCanvasRect(const DevRect& r);
    void PaintBackground(DrawDevice* dc);
    // Mouse, in client pixels; button 0 left, 1 right. ButtonUp returns 1 when it ended a zoom.
    void ButtonDown(const QPoint& p, int button);
    void MouseMove(const QPoint& p);
    int ButtonUp(const QPoint& p, int button);
    void UpdateCursor();

    static DevRect MakePixelRect(const QPoint& p1, const QPoint& p2);

private:
    struct RasterSetting {
        int smallX = 1, largeX = 10, smallY = 1, largeY = 10, thin = 1, thick = 3;
    };

    void ComputeScaleBounds();
    void BeginPrintState(const DrawDevice* dc, const DevRect& rect);
    void EndPrintState();
    void ScrollView();
    void SetMouseWorld(const QPoint& clientPoint);
    void DrawTextImpl(int x, int y, const QString& text, int length);
    void InvertFrame(DrawDevice* dc, const DevRect& r, int thickness);

    ICanvasOwner* m_pOwner;
    DevRect m_rcCanvas;
    DevRect m_rcTransform;
    QPoint m_ptOrigin;
    std::vector<QPoint> m_polyPoints;  // device points of the last world polyline
    std::vector<double> m_polyPixels;  // its unrounded pixel x and y values
    int m_nResX = 96;
    int m_nResY = 96;
    CWorldRect m_View;
    CWorldRect m_Limits;
    double m_dScaleX = 1.0, m_dScaleY = 1.0;
    double m_dMinScaleX = 2.0, m_dMaxScaleX = 1000.0, m_dMinScaleY = 2.0, m_dMaxScaleY = 1000.0;
    bool m_bYReversed = false;
    bool m_bDeform = false;
    bool m_bPrinting = false;
    double m_dFontRatio = 1.0;
    CWorldPoint m_wpPrevViewOrigin;

    ColorRef m_clrBackground;
    ColorRef m_clrForeground;
    ColorRef m_clrGrid;
    ColorRef m_clrBorder;
    ColorRef m_clrSpare;
    int m_nLineStyle = platform::PS_SOLID;
    int m_nLineWidth = 1;
    int m_nTextAlign = 0;
    int m_nHatchStyle = 0;
    platform::LogFont m_fontDraw;
    bool m_bClipWorld = true;
    DrawDevice* m_pDC = nullptr;
    DevRect m_rcSavedClip;
    bool m_bOutputIsDraw = false;

    platform::Brush m_brushFill;
    platform::Brush m_brushBorder;
    platform::Pen m_penDraw;
    platform::Pen m_penGrid;
    platform::Pen m_penCrossHair;
    platform::Pen m_penRasterThin, m_penRasterMedium, m_penRasterThick;

    bool m_bGridOn = false;
    bool m_bSnapOn = false;
    double m_dGridX = 1.0, m_dGridY = 1.0;
    CWorldPoint m_wpGridOrigin;
    CWorldPoint m_wpGridStart;
    int m_nGridMinX = 4, m_nGridMinY = 4;

    bool m_bCrossHairOn = true;
    QPoint m_ptCrossHair;
    DevRect m_rcCrossHair;
    CWorldPoint m_wpMouse;

    int m_nZoomMode = 0;
    int m_nCursorMode = 0;
    int m_hCursors[3] = {0, 0, 0};
    bool m_bMouseBusy = false;
    bool m_bZoomPending = false;
    bool m_bZoomCanceled = false;
    QPoint m_ptZoomAnchor, m_ptZoomCorner;
    int m_nMinZoomW = 5, m_nMinZoomH = 5;
    double m_dZoomFactor = 2.0;

    bool m_bPrintRasterOn = true;

    // Print scales and the screen state saved during a print pass.
    int m_nPrintScaling = 0;
    double m_dPrintScaleX = 100.0, m_dPrintScaleY = 100.0;
    double m_adNiceScales[kMaxNiceScales + 1] = {1, 2, 5, 10, 20, 25, 50, 100, 150, 200, 250, 500, 1000,
                                                  1500, 2000, 2500, 5000, 10000};
    int m_nNiceCount = 17;
    double m_dNiceBase = 10000.0;
    struct SavedScreenState {
        int resX, resY;
        DevRect canvasRect, transformRect;
        QPoint origin;
        CWorldRect view;
        CWorldPoint gridStart;
        bool deform;
    };
    bool m_bPrintState = false;
    SavedScreenState m_Saved{};
    RasterSetting m_Raster[kRasterSettings];
};

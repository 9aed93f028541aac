// The graph control object: dispatch members, events, persisted properties, its window with the
// retained picture, layout of rulers and canvas, scroll bars and the drawing cycle.
#pragma once

#include "graphctl/CDxfWriter.h"
#include "graphctl/CGraphCanvas.h"
#include "graphctl/CRuler.h"
#include "graphctl/ICanvasOwner.h"
#include "graphctl/LumoraMembers.h"
#include "platform/core/Component.h"
#include "platform/core/ControlModule.h"
#include "platform/core/FontObject.h"
#include "platform/core/PropExchange.h"
#include "platform/gui/DrawDevice.h"

#include <QImage>
#include <QPointer>

#include "graphctl/CLumoraWnd.h"

#include <array>
#include <atomic>
#include <memory>
#include <vector>

class CLumoraCtrl final : public platform::IDispatch,
                          public platform::IEventSource,
                          public platform::IPersistProps,
                          public platform::IControlWindow,
                          public ICanvasOwner {
public:
    using DevRect = platform::DevRect;
    using DrawDevice = platform::DrawDevice;
    using OleColor = platform::OleColor;
    using OleHandle = platform::OleHandle;

    CLumoraCtrl();
    virtual ~CLumoraCtrl();
    CLumoraCtrl(const CLumoraCtrl&) = delete;
    CLumoraCtrl& operator=(const CLumoraCtrl&) = delete;

    // IUnknown
    platform::HRESULT QueryInterface(const platform::Guid& iid, void** out) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    // IDispatch
    platform::HRESULT Invoke(platform::DispId id, platform::InvokeKind kind, const platform::Variant* args,
                             int argCount, platform::Variant* result) override;
    platform::HRESULT GetIdOfName(const char* name, platform::DispId* id) override;
    // IEventSource
    platform::HRESULT Advise(platform::IDispatch* sink, std::uint32_t* cookie) override;
    platform::HRESULT Unadvise(std::uint32_t cookie) override;
    // IPersistProps
    platform::HRESULT InitNew() override;
    platform::HRESULT Load(const std::uint8_t* data, std::uint32_t size) override;
    platform::HRESULT Save(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t* size) override;
    // IControlWindow
    platform::HRESULT CreateControlWindow(QWidget* parent, QWidget** window) override;
    platform::HRESULT DestroyControlWindow() override;
    platform::HRESULT SetUserMode(bool runMode) override;
    // ICanvasOwner
    DrawDevice* GetWindowDC() override;
    void ReleaseWindowDC(DrawDevice* dc) override;
    void ScrollWindow(int dx, int dy, const DevRect& rect) override;
    void InvalidateWindow(bool erase) override;
    void ShowCursor(int cursor) override;
    int WindowLogPixelsX() const override;
    int WindowLogPixelsY() const override;

    // Properties: getters from the member table, setters with their side effects.
#define LUMORA_GETTER(id, name, type, flags) \
    type Get##name() const { return m_##name; }
    LUMORA_PROPERTIES(LUMORA_GETTER)
#undef LUMORA_GETTER
    void SetHasHScrollBar(bool v);
    void SetIsGridOn(bool v);
    void SetHasVScrollBar(bool v);
    void SetHasHRuler(bool v);
    void SetHasVRuler(bool v);
    void SetIsDeformOn(bool v);
    void SetIsSnapOn(bool v);
    void SetIsYReversed(bool v);
    void SetCursorType(std::int16_t v);
    void SetZoomFactor(double v);
    void SetHRulerUnit(QString v);
    void SetVRulerUnit(QString v);
    void SetWViewTop(double v);
    void SetWViewLeft(double v);
    void SetWViewBottom(double v);
    void SetWViewRight(double v);
    void SetWLimitsTop(double v);
    void SetWLimitsLeft(double v);
    void SetWLimitsBottom(double v);
    void SetWLimitsRight(double v);
    void SetGridX(double v);
    void SetGridY(double v);
    void SetColorRulerBackground(OleColor v);
    void SetColorCanvasForeground(OleColor v);
    void SetColorRulerForeground(OleColor v);
    void SetColorCanvasBackground(OleColor v);
    void SetColorGrid(OleColor v);
    void SetColorCanvasBorder(OleColor v);
    void SetLineWidth(std::int32_t v);
    void SetLineStyle(std::int32_t v);
    void SetTextAlign(std::int32_t v);
    void SetFontDrawRotation(std::int32_t v);
    void SetFontDraw(platform::IUnknown* font);
    void SetFont(platform::IUnknown* font);

    // Methods of the member table.
#define LUMORA_DECLARE(id, name, ret, params, args) ret name params;
    LUMORA_METHODS(LUMORA_DECLARE)
#undef LUMORA_DECLARE

    // Events of the member table, fired synchronously to every sink.
#define LUMORA_FIRE(id, name, params, args) \
    void Fire##name params { FireEventArgs(id LUMORA_ARGS args); }
    LUMORA_EVENTS(LUMORA_FIRE)
#undef LUMORA_FIRE

    // The drawing cycle: draws the control into dc (bounds: the whole control, invalid: the part
    // to repaint). Nothing happens while another pass runs.
    void OnDraw(DrawDevice* dc, const DevRect& bounds, const DevRect& invalid);
    void OnSize(int width, int height);
    void LayoutControl(const DevRect& client);
    void UpdateScrollBars();
    void UpdateViewProperties();
    void UpdateScreenViewProperties();
    void RedrawHRuler();
    void RedrawVRuler();
    void ApplyView();
    void ApplyLimits();
    void ShowHScrollBar(bool show);
    void ShowVScrollBar(bool show);
    void SetHRulerUnitText(const QString& text);
    void SetVRulerUnitText(const QString& text);
    void ApplyCursorType(std::int16_t type);
    // Pushes the canvas view on the zoom stack; with limit only below the stack limit.
    void PushZoomView(bool withLimit);
    // The property stream exchange (save, load or defaults).
    void DoPropExchange(platform::PropExchange& px);

    // Mouse, keyboard and scroll bars of the window (client pixels; button 0 left, 1 right).
    void OnLButtonDown(const QPoint& p);
    void OnLButtonUp(const QPoint& p);
    void OnRButtonUp(const QPoint& p);
    void OnMouseMove(const QPoint& p);
    void OnChar(int ch);
    bool OnSetCursor();
    void OnScroll(bool vertical, int code, int position);
    // Stock mouse and key events with the button and shift states of the window.
    void FireStockMouse(platform::DispId id, int button, int shift, const QPoint& p);

    // Printing: the printable rectangle of a device, and a render request of a container.
    DevRect GetPrintRect(const DrawDevice* dc) const;
    void RenderRequest(DrawDevice* dc, const DevRect& target);

    // For the window and tests.
    CGraphCanvas* Canvas() const { return m_pCanvas.get(); }
    CRuler* HRuler() const { return m_pHRuler.get(); }
    CRuler* VRuler() const { return m_pVRuler.get(); }
    CLumoraWnd* Window() const { return m_pWnd; }
    const QImage& ScreenImage();
    bool IsDrawing() const { return m_pDrawDC != nullptr; }
    bool IsModified() const { return m_bModified; }
    DevRect ClientRect() const { return m_rcClient; }
    // Paints the window: runs the drawing cycle on the retained picture when it is out of date.
    void PaintWindow();
    // The window's client size changed (or its scroll bars came or went).
    void WindowResized(int width, int height);

private:
    // The member call itself; Invoke keeps its exceptions inside the library.
    platform::HRESULT InvokeMember(platform::DispId id, platform::InvokeKind kind, const platform::Variant* args,
                                   int argCount, platform::Variant* result);

    friend class CLumoraWnd;

    template <class... A>
    void FireEventArgs(platform::DispId id, const A&... a)
    {
        std::array<platform::Variant, sizeof...(A)> v{platform::DispArg<std::decay_t<A>>::make(a)...};
        FireEvent(id, v.data(), static_cast<int>(v.size()));
    }
    void FireEvent(platform::DispId id, const platform::Variant* args, int count);
    void InitDefaults();
    void SetupControl();
    void RefreshColorTable();
    void StoreMetric(int index, std::int16_t value);
    bool HasWindow() const { return m_pWnd != nullptr; }
    void SetModified() { m_bModified = true; }
    void RepaintNow();
    // The picture takes the window's client size when it is next drawn on or shown; not while
    // a device draws on it.
    void ResizePicture();
    void ApplyPendingResize();
    // A blank picture becomes white: before anything but a whole paint pass draws on it or shows it.
    void WhitenBlankPicture();
    // True when the rulers are left to the next paint (the picture is drawn anew there).
    bool RulerWaitsForPaint();
    platform::ColorRef Color(OleColor c) const;
    platform::LogFont DrawFontFromProperties() const;
    void OnFontDrawChanged();
    void SyncFontObjects();
    // The printer branch of the drawing cycle.
    void DrawPrinterOutput(DrawDevice* dc);
    // Fills outer without the part that hole covers.
    static void FillAround(DrawDevice* dc, const DevRect& outer, const DevRect& hole, const platform::Brush& brush);
    // The drawing device of an automation handle; the default printer's for 0 (made into
    // owned when it had to be created).
    DrawDevice* QueryDevice(OleHandle handle, std::unique_ptr<DrawDevice>* owned) const;
    // Routing of the drawing methods into the DXF writer.
    void DxfOval(const CWorldRect& r);
    void DxfArc(const CWorldRect& r, const CWorldPoint& start, const CWorldPoint& end, bool pie);
    void DxfPixelArc(int rx1, int ry1, int rx2, int ry2, int sx, int sy, int ex, int ey, bool pie);
    void DxfRoundedRect(const CWorldRect& r, int ovalW, int ovalH);
    void DxfText(double x, double y, const QString& text);
    void DxfPixelPolyline(const std::int32_t* xs, const std::int32_t* ys, int n, bool closed);

    std::atomic<std::uint32_t> m_nRefs{1};
    platform::EventSinks m_Sinks;

    // Persisted properties (named after the property).
#define LUMORA_FIELD(id, name, type, flags) type m_##name{};
    LUMORA_PROPERTIES(LUMORA_FIELD)
#undef LUMORA_FIELD
    platform::FontDesc m_fontDraw;
    platform::FontDesc m_fontStock;
    platform::FontObject* m_pFontDrawObj = nullptr;  // the FontDraw holder's font (m_FontDraw)
    platform::FontObject* m_pFontObj = nullptr;      // the stock Font (m_Font)
    std::unique_ptr<CDxfWriter> m_pDxfWriter;
    std::int32_t m_nExtentX = 0, m_nExtentY = 0;  // HIMETRIC

    std::unique_ptr<CGraphCanvas> m_pCanvas;
    std::unique_ptr<CRuler> m_pHRuler, m_pVRuler;
    std::vector<CWorldRect> m_ZoomStack;  // earlier views, newest last
    DrawDevice* m_pDrawDC = nullptr;
    DevRect m_rcTarget;
    DevRect m_rcClient;
    QPoint m_ptMouse;
    CWorldPoint m_wpCurrent;
    platform::ColorRef m_ColorTable[8] = {};
    std::int16_t m_Metrics[7] = {};
    QString m_sVersion;
    std::int16_t m_nPrintRuler = 0;
    std::int16_t m_nPrintBehaviour = 0;
    std::int16_t m_nHScrollState = 0, m_nVScrollState = 0;
    bool m_bAutoScrollBars = true;
    bool m_bHScrollShown = false, m_bVScrollShown = false;
    bool m_bHRulerShown = true, m_bVRulerShown = true;
    bool m_bDxfWriting = false;
    bool m_bUserMode = true;
    bool m_bModified = false;
    platform::Pen m_pen;
    platform::Brush m_brushRuler;

    QPointer<CLumoraWnd> m_pWnd;
    QImage m_imgScreen;                              // the retained picture of the window
    std::unique_ptr<DrawDevice> m_pWindowDC;         // shared by nested GetWindowDC calls
    int m_nWindowDCRefs = 0;
    DrawDevice* m_pPaintDC = nullptr;                // the picture's device during a paint pass
    bool m_bPictureStale = true;
    // The picture's pixels are not set yet: white until a paint pass sets them all.
    bool m_bPictureBlank = false;
    // InvalidateWindow asked the window for a paint that has not come yet (a request Qt drops,
    // for a hidden window or one without updates, is followed by a paint when it shows again).
    bool m_bPaintAsked = false;
    bool m_bResizePending = false;                   // the picture is to take the window's size
    int m_nSizeDepth = 0;
};

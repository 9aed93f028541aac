// The table control object: interfaces, events, persistent properties and their change
// handling, and the engine defaults.
#include "tablectl/CNesvikCtrl.h"

#include "platform/gui/ControlException.h"
#include "platform/gui/SysColor.h"
#include "platform/gui/VirtualKeys.h"
#include "tablectl/CCellGrid.h"
#include "tablectl/CHeaderText.h"
#include "tablectl/CIndexGrid.h"
#include "tablectl/CNesvikWnd.h"
#include "tablectl/CPanelWnd.h"
#include "tablectl/NesvikIds.h"
#include "tablectl/NesvikModule.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

using platform::HRESULT;
using platform::OleColor;

namespace {

// The default extent of a new control: 400 × 250 pixels at 96 pixels per inch, in HIMETRIC.
constexpr std::int32_t kDefaultExtentX = 10583;
constexpr std::int32_t kDefaultExtentY = 6615;
constexpr std::int16_t kDefaultMinRows = 0;
constexpr std::int16_t kDefaultIndexMode = 1;
constexpr std::int16_t kDefaultIndexJustification = 2;

// System colour indexes used by the defaults.
constexpr int kWindow = 5, kWindowText = 8, kWindowFrame = 6, kBtnFace = 15, kBtnText = 18, kGrayText = 17;

// The size is held in ten-thousandths of a point, so 8 points are stored as 80000.
platform::FontDesc Font(const char* name, int points)
{
    platform::FontDesc f;
    f.name = QString::fromLatin1(name);
    f.sizeCy = std::int64_t(points) * 10000;
    return f;
}

OleColor Sys(int index) { return OleColor{platform::sysColor(index)}; }

}  // namespace

static QFont QtFont(const platform::FontDesc& d)
{
    QFont f(d.name);
    // Qt accepts only point sizes above zero, so an empty or damaged description falls back to 1
    // point.
    f.setPointSizeF(std::max(d.pointSize(), 1.0));
    // The weight is rounded to the nearest hundred and held within 100 to 900: 449 gives 400, 450
    // gives 500, and 0 gives 100.
    f.setWeight(QFont::Weight(std::clamp((d.weight + 50) / 100 * 100, 100, 900)));
    f.setItalic(d.italic);
    f.setUnderline(d.underline);
    f.setStrikeOut(d.strikethrough);
    return f;
}

static QColor ToQColor(OleColor c) { return nesvik::ColorOf(c); }

// The reference count starts at 1, so the creator owns the new object. The engine is given its
// view, events, clipboard and messages before anything resets it, and the property defaults are
// filled in before SyncFontObjects builds the font objects from them.
CNesvikCtrl::CNesvikCtrl()
{
    nesvik::LockModule();
    m_Engine.SetView(this);
    m_Engine.SetEvents(this);
    m_Engine.SetClipboard(&m_Clipboard);
    m_Engine.SetMessages(&m_Messages);
    platform::PropExchange px = platform::PropExchange::forReset();
    DoPropExchange(px);
    SyncFontObjects();
    ResetEngineState();
}

// The order matters: child windows go while the engine still has its columns, then the control
// window, then the engine's contents, and the module lock last. The control window is held through
// a QPointer, which is already null if a Qt parent deleted it earlier.
CNesvikCtrl::~CNesvikCtrl()
{
    DestroyChildWindows();
    if (m_pWnd) {
        m_pWnd->Detach();
        delete m_pWnd.data();
    }
    // View and events are disconnected before the reset, so the engine cannot call back into an
    // object that is being destroyed.
    m_Engine.SetView(nullptr);
    m_Engine.SetEvents(nullptr);
    m_Engine.ResetEngine();  // the columns and their editors go before the windows' owner
    m_Sinks.clear();
    // The change notice captures this control. A host may still hold a reference to the font
    // object, so the notice is removed before the control gives up its own.
    for (platform::FontObject* f : m_pFontObjs) {
        f->clearNotice();
        f->Release();
    }
    nesvik::UnlockModule();
}

// Puts the engine and the non-persistent state back to their start values. It runs in the
// constructor and again in CreateChildWindows. The row limit set here is provisional there,
// because ApplyWindowProperties hands over the stored properties afterwards.
void CNesvikCtrl::ResetEngineState()
{
    m_Engine.ResetEngine();
    m_Engine.SetMaxRows(1000);
    m_Engine.TSetCaptionOfDialogs(nesvik::kDefaultDialogCaption);
    m_bPendingIndexApply = true;
    m_bTableEnabled = true;
    m_bKeypadDecimalLocal = true;
    m_bLaidOut = false;
    m_IndexTexts.clear();
    m_nIndexTextCount = 0;
    m_Colors.fill(QColor(0, 0, 0));
    // Only colours 0, 1 and 4 get system colours here. Colours 2 and 3 stay at the black of the
    // fill until ApplyWindowProperties or their property setters replace them.
    SetColor(0, nesvik::SystemColor(kWindow));
    SetColor(1, nesvik::SystemColor(kWindowText));
    SetColor(4, nesvik::SystemColor(kWindowFrame));
    m_Attributes.fill(0);
    // QApplication::style() needs an application object, so 17 pixels serve as the scroll bar size
    // when there is none.
    const int bar = QApplication::instance() ? QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 17;
    // CreateChildWindows reads entry 3, here 40, as the height of the header band and entry 4,
    // here 60, as the width of the index column.
    const std::int16_t attributes[kAttributes] = {0, std::int16_t(bar), std::int16_t(bar), 40, 60, 18};
    for (int i = 0; i < kAttributes; ++i)
        SetAttribute(i, attributes[i]);
    for (auto& w : m_HostWindows)
        w = nullptr;
    for (int i = 0; i < nesvik::kHostButtonCount; ++i) {
        m_Engine.SetHostButton(0, i, false, 0);
        m_Engine.SetHostButton(1, i, false, 0);
    }
    m_Engine.SetDeleteRowOnAllColumnsBlank(true);
}

// ---- IUnknown ----

HRESULT CNesvikCtrl::QueryInterface(const platform::Guid& iid, void** out)
{
    // The shared helper below is handed only the other four interfaces, so the property page
    // interface is answered here. The reference added belongs to the caller, who must release it.
    if (out && iid == platform::IID_ISpecifyPropertyPages) {
        *out = static_cast<platform::ISpecifyPropertyPages*>(this);
        AddRef();
        return platform::S_OK;
    }
    return platform::queryControlInterface(iid, nesvik::DIID_DNesvik, static_cast<platform::IDispatch*>(this),
                                           static_cast<platform::IEventSource*>(this),
                                           static_cast<platform::IPersistProps*>(this),
                                           static_cast<platform::IControlWindow*>(this), out);
}

// The full number of pages is reported even when fewer fit: a capacity of 2 writes two ids and
// sets count to 3. A capacity of 0 with null pages is valid and just asks for the count.
HRESULT CNesvikCtrl::GetPages(platform::Guid* pages, int capacity, int* count)
{
    static constexpr platform::Guid kPages[] = {nesvik::CLSID_NesvikPropPage, nesvik::CLSID_StockFontPage,
                                                nesvik::CLSID_StockColorPage};
    constexpr int n = int(std::size(kPages));
    if (!count || (capacity > 0 && !pages))
        return platform::E_POINTER;
    for (int i = 0; i < std::min(capacity, n); ++i)
        pages[i] = kPages[i];
    *count = n;
    return platform::S_OK;
}

std::uint32_t CNesvikCtrl::AddRef() { return ++m_nRefs; }

std::uint32_t CNesvikCtrl::Release()
{
    // The new count is kept in a local because no member may be read once the object has deleted
    // itself.
    const std::uint32_t n = --m_nRefs;
    if (n == 0)
        delete this;
    return n;
}

// ---- IDispatch: generated from the member table ----

HRESULT CNesvikCtrl::Invoke(platform::DispId id, platform::InvokeKind kind, const platform::Variant* argv, int argc,
                            platform::Variant* result)
{
    // No exception crosses the library boundary: it is shown and the call fails.
    try {
        return InvokeMember(id, kind, argv, argc, result);
    } catch (...) {
        platform::ReportControlException("Nesvik", std::current_exception(), static_cast<int>(id),
                                         static_cast<int>(kind), argc);
    }
    return platform::DISP_E_EXCEPTION;
}

// The member table expands into one case per id, so two members with the same id do not compile.
// Adding a member to the table is enough to make it callable here and findable in GetIdOfName.
HRESULT CNesvikCtrl::InvokeMember(platform::DispId id, platform::InvokeKind kind, const platform::Variant* argv,
                                  int argc, platform::Variant* result)
{
    if (argc > 0 && !argv)
        return platform::E_POINTER;
    switch (id) {
// The setter lambda takes auto*, so its body is compiled only where invokeProperty uses it. This
// lets a property without a Set function stand in the table if its flags keep the setter out of
// use.
#define NESVIK_INVOKE_PROPERTY(pid, name, type, flags)                                                    \
    case pid:                                                                                             \
        return platform::invokeProperty<flags, type>(                                                     \
            this, kind, argv, argc, result, [](CNesvikCtrl* c) { return c->Get##name(); },               \
            [](auto* c, type v) { c->Set##name(v); });
        NESVIK_PROPERTIES(NESVIK_INVOKE_PROPERTY)
#undef NESVIK_INVOKE_PROPERTY
#define NESVIK_INVOKE_METHOD(mid, name, ret, params, names)                                               \
    case mid:                                                                                             \
        static_assert(std::is_same_v<decltype(&CNesvikCtrl::name), ret(CNesvikCtrl::*) params>,           \
                      "member table and control differ: " #name);                                         \
        if (kind == platform::InvokeKind::PropertyPut)                                                    \
            return platform::DISP_E_MEMBERNOTFOUND;                                                       \
        return platform::invokeMember(this, &CNesvikCtrl::name, argv, argc, result);
        NESVIK_METHODS(NESVIK_INVOKE_METHOD)
#undef NESVIK_INVOKE_METHOD
    default: return platform::DISP_E_MEMBERNOTFOUND;
    }
}

// The names are made by the preprocessor from the same table that InvokeMember uses, so a name
// found here leads to an id that is handled there. The array is static and is built on the first
// call.
HRESULT CNesvikCtrl::GetIdOfName(const char* name, platform::DispId* id)
{
    static const platform::DispName entries[] = {
#define NESVIK_NAME_P(pid, name, type, flags) {#name, pid},
#define NESVIK_NAME_M(mid, name, ret, params, names) {#name, mid},
        NESVIK_PROPERTIES(NESVIK_NAME_P) NESVIK_METHODS(NESVIK_NAME_M)
#undef NESVIK_NAME_P
#undef NESVIK_NAME_M
    };
    return platform::findDispId(entries, std::size(entries), name, id);
}

// ---- Events ----

HRESULT CNesvikCtrl::Advise(platform::IDispatch* sink, std::uint32_t* cookie) { return m_Sinks.advise(sink, cookie); }

HRESULT CNesvikCtrl::Unadvise(std::uint32_t cookie) { return m_Sinks.unadvise(cookie); }

// The generated Fire functions all end here, by way of FireEventArgs. The arguments lie in an
// array on that function's stack, so they are valid only until this call returns.
void CNesvikCtrl::FireEvent(platform::DispId id, const platform::Variant* args, int count)
{
    // A handler that throws is reported; the command that fired goes on.
    m_Sinks.fire(static_cast<platform::IDispatch*>(this), id, args, count,
                 [](std::exception_ptr error, platform::DispId event, int argCount) {
                     platform::ReportControlException("Nesvik", error, static_cast<int>(event), argCount, 0);
                 });
}

void CNesvikCtrl::FireCellRangeError()
{
    // The engine counts rows and columns from 0 and the events from 1, so a cursor at row 0,
    // column 2 is reported as 1, 3.
    FireCellRangeError(std::int16_t(m_Engine.GetCurrentRow() + 1), std::int16_t(m_Engine.GetCurrentColumn() + 1));
}

void CNesvikCtrl::FireAfterOptionColumnChanged()
{
    FireAfterOptionColumnChanged(std::int16_t(m_Engine.GetCurrentRow() + 1),
                                 std::int16_t(m_Engine.GetCurrentColumn() + 1));
}

void CNesvikCtrl::FireStockMouse(platform::DispId id, const QMouseEvent* event, QPoint point)
{
    // After a release, Qt's buttons() no longer contains the button that went up, so id -607
    // reports event->button() alone. The other ids report the buttons held down, joined with the
    // one that caused the event.
    const Qt::MouseButtons b = id == -607 ? Qt::MouseButtons(event->button()) : event->buttons() | event->button();
    const std::int16_t button = platform::stockButtons(b);
    const std::int16_t shift = platform::stockShift(event->modifiers());
    FireEventArgs(id, button, shift, std::int32_t(point.x()), std::int32_t(point.y()));
}

// ---- Persistence ----

HRESULT CNesvikCtrl::InitNew()
{
    platform::PropExchange px = platform::PropExchange::forReset();
    DoPropExchange(px);
    SyncFontObjects();
    // The cell grid exists only for a window created in user mode. Without it the new defaults
    // just wait in the members until CreateControlWindow applies them.
    if (m_pCellGrid) {
        ApplyWindowProperties();
        m_bPendingIndexApply = true;
    }
    SetColorCellBackground(m_ColorCellBackground);
    return platform::S_OK;
}

HRESULT CNesvikCtrl::Load(const std::uint8_t* data, std::uint32_t size)
{
    const HRESULT r =
        platform::loadPropertyStream(data, size, [this](platform::PropExchange& px) { DoPropExchange(px); });
    if (r == platform::E_POINTER)
        return r;
    // Failures other than a null pointer get here too, since the exchange may have replaced some
    // font descriptions before it stopped, and the font objects have to agree with them.
    SyncFontObjects();
    if (r == platform::S_OK) {
        // A window that exists already takes the loaded values as its creation would.
        if (m_pCellGrid) {
            ApplyWindowProperties();
            m_bPendingIndexApply = true;
        }
        SetColorCellBackground(m_ColorCellBackground);
    }
    return r;
}

// Hands the stored property values to the engine, the styles and the panels. The colour numbers
// must match those in the cell colour setters further down: 0 background, 1 foreground, 2
// disabled, 3 read-only, 4 border.
void CNesvikCtrl::ApplyWindowProperties()
{
    m_Engine.SetActionOnBlanks(m_ActionOnBlanks);
    m_Engine.SetMinRows(m_MinRows);
    m_Engine.SetMaxRows(m_MaxRows);
    ApplyFonts();
    SetColor(1, ToQColor(m_ColorCellForeground));
    SetColor(0, ToQColor(m_ColorCellBackground));
    SetColor(4, ToQColor(m_ColorCellBorder));
    SetColor(2, ToQColor(m_ColorCellDisabledForeground));
    SetColor(3, ToQColor(m_ColorCellReadOnlyForeground));
    ApplyHeaderColors(true);
    ApplyHeaderColors(false);
}

void CNesvikCtrl::ApplyPendingIndexColumn()
{
    // The request stays pending until the control is in user mode and has its grids, so calling
    // this too early loses nothing.
    if (!m_bPendingIndexApply || !m_bUserMode || !m_pCellGrid)
        return;
    // The flag is cleared before the setters run, so a drawing that they bring about finds nothing
    // left to apply. Justification goes first because the mode setter may rebuild the row header
    // texts with it.
    m_bPendingIndexApply = false;
    SetIndexColumnJustification(m_IndexColumnJustification);
    SetIndexColumnMode(m_IndexColumnMode);
}

HRESULT CNesvikCtrl::Save(std::uint8_t* buffer, std::uint32_t capacity, std::uint32_t* size)
{
    const HRESULT r = platform::savePropertyStream([this](platform::PropExchange& px) { DoPropExchange(px); }, buffer,
                                                   capacity, size);
    // Any other result leaves the flag set, so a failed save still counts as unsaved changes.
    if (r == platform::S_OK)
        m_bModified = false;
    return r;
}

// Reset, load and save all run through this one list, which keeps them in step. The calls pass no
// names, so a value is known only by its position: moving, inserting or removing a line changes
// the layout of saved data.
void CNesvikCtrl::DoPropExchange(platform::PropExchange& px)
{
    std::uint32_t version = 0x00010000;
    px.exULong(version, 0x00010000);
    px.exLong(m_nExtentX, kDefaultExtentX);
    px.exLong(m_nExtentY, kDefaultExtentY);
    px.exFont(m_fontCell, Font("MS Sans Serif", 8), false);
    px.exFont(m_fontRowHeader, Font("MS Sans Serif", 10), false);
    px.exFont(m_font1ColumnHeader, Font("MS Sans Serif", 10), false);
    px.exFont(m_font2ColumnHeader, Font("Symbol", 10), false);
    px.exColor(m_ColorRowHeaderBackground, Sys(kBtnFace));
    px.exColor(m_ColorRowHeaderForeground, Sys(kBtnText));
    px.exColor(m_ColorRowDisabledFore, Sys(kWindowFrame));
    px.exColor(m_ColorColumnHeaderBackground, Sys(kBtnFace));
    px.exColor(m_ColorColumnHeaderForeground, Sys(kBtnText));
    px.exColor(m_ColorColumnDisabledFore, Sys(kWindowFrame));
    px.exColor(m_ColorCellBackground, Sys(kWindow));
    px.exColor(m_ColorCellForeground, Sys(kWindowText));
    px.exColor(m_ColorCellBorder, Sys(kWindowFrame));
    px.exColor(m_ColorCellDisabledForeground, Sys(kGrayText));
    px.exColor(m_ColorCellReadOnlyForeground, OleColor{0x808000});
    px.exShort(m_ActionOnBlanks, nesvik::kDefaultActionOnBlanks);
    px.exShort(m_MinRows, kDefaultMinRows);
    px.exShort(m_MaxRows, std::int16_t(nesvik::kDefaultMaxRows));
    px.exShort(m_IndexColumnMode, kDefaultIndexMode);
    px.exShort(m_IndexColumnJustification, kDefaultIndexJustification);
    // Enabled is not part of the exchanged values. A reset turns it back on, while a load leaves
    // it as it was.
    if (px.mode() == platform::PropExchange::Mode::Reset)
        m_Enabled = true;
}

// The first call creates the four font objects and later calls update them in place, so references
// that a host already holds stay attached to the control.
void CNesvikCtrl::SyncFontObjects()
{
    // Both arrays follow the slot order of m_pFontObjs: row header, cell, column header 1, column
    // header 2. The font setters use the same slots by number, so a change of order must be made
    // in all of them.
    platform::FontDesc* descs[4] = {&m_fontRowHeader, &m_fontCell, &m_font1ColumnHeader, &m_font2ColumnHeader};
    // These property fields only borrow the pointers. The one owned reference sits in m_pFontObjs
    // and is released in the destructor.
    platform::IUnknown** fields[4] = {&m_FontRowHeader, &m_FontCell, &m_Font1ColumnHeader, &m_Font2ColumnHeader};
    for (int i = 0; i < 4; ++i) {
        if (!m_pFontObjs[i]) {
            platform::FontDesc* d = descs[i];
            // The notice runs long after this loop, so it captures pointers to members and not to
            // the local arrays. It reaches the font object through its slot because the object
            // does not exist yet when the lambda is made.
            platform::FontObject** holder = &m_pFontObjs[i];
            m_pFontObjs[i] = platform::FontObject::create(*d, [this, d, holder] {
                *d = (*holder)->font();
                ApplyFonts();
                InvalidateControl();
                SetModified();
            });
        } else {
            m_pFontObjs[i]->setQuietly(*descs[i]);
        }
        *fields[i] = m_pFontObjs[i];
    }
    ApplyFonts();
}

// The styles always take the fonts, but header panels and layout follow only once the cell grid
// exists. That makes the method usable from the constructor, before there is a window.
void CNesvikCtrl::ApplyFonts()
{
    m_CellStyle.SetFont1(QtFont(m_fontCell));
    m_RowHeaderStyle.SetFont1(QtFont(m_fontRowHeader));
    // Row headers have a single font property, so it fills both font places of their style.
    m_RowHeaderStyle.SetFont2(QtFont(m_fontRowHeader));
    m_ColumnHeaderStyle.SetFont1(QtFont(m_font1ColumnHeader));
    m_ColumnHeaderStyle.SetFont2(QtFont(m_font2ColumnHeader));
    if (m_pCellGrid) {
        SetColumnHeaderStyle();
        SetRowHeaderStyle();
        LayoutChildren(m_rcClient);
    }
}

void CNesvikCtrl::SetFontProperty(platform::FontObject* holder, platform::FontDesc& desc, platform::IUnknown* font)
{
    platform::FontDesc d;
    // An object that yields no font description leaves the property and its font object unchanged.
    if (!platform::fontOf(font, &d))
        return;
    desc = d;
    holder->setQuietly(d);
    // Outside user mode there are no child windows to restyle, and DrawDesignPreview reads the
    // stored descriptions directly.
    if (!m_bUserMode)
        return;
    ApplyFonts();
    SetModified();
    InvalidateControl();
}

void CNesvikCtrl::SetFontRowHeader(platform::IUnknown* f) { SetFontProperty(m_pFontObjs[0], m_fontRowHeader, f); }
void CNesvikCtrl::SetFontCell(platform::IUnknown* f) { SetFontProperty(m_pFontObjs[1], m_fontCell, f); }
void CNesvikCtrl::SetFont1ColumnHeader(platform::IUnknown* f) { SetFontProperty(m_pFontObjs[2], m_font1ColumnHeader, f); }
void CNesvikCtrl::SetFont2ColumnHeader(platform::IUnknown* f) { SetFontProperty(m_pFontObjs[3], m_font2ColumnHeader, f); }
// These four methods forward to the property setters, so both ways of setting a font have the same
// checks and effects.
void CNesvikCtrl::SetFont1ColumnHeader1(platform::IUnknown* f) { SetFont1ColumnHeader(f); }
void CNesvikCtrl::SetFont2ColumnHeader1(platform::IUnknown* f) { SetFont2ColumnHeader(f); }
void CNesvikCtrl::SetFontCell1(platform::IUnknown* f) { SetFontCell(f); }
void CNesvikCtrl::SetFontRowHeader1(platform::IUnknown* f) { SetFontRowHeader(f); }

// ---- Colour properties ----

void CNesvikCtrl::ApplyHeaderColors(bool column)
{
    nesvik::CTableStyle& s = column ? m_ColumnHeaderStyle : m_RowHeaderStyle;
    s.SetStyleColor(1, ToQColor(column ? m_ColorColumnHeaderForeground : m_ColorRowHeaderForeground));
    s.SetStyleColor(0, ToQColor(column ? m_ColorColumnHeaderBackground : m_ColorRowHeaderBackground));
    // Style colour 2 repeats the background, so it has to be set along with colour 0 whenever the
    // background changes.
    s.SetStyleColor(2, ToQColor(column ? m_ColorColumnHeaderBackground : m_ColorRowHeaderBackground));
    s.SetStyleColor(3, ToQColor(column ? m_ColorColumnDisabledFore : m_ColorRowDisabledFore));
    if (column)
        SetColumnHeaderStyle();
    else
        SetRowHeaderStyle();
    SetModified();
    InvalidateControl();
}

// The member keeps the colour as the host gave it, which is the value that gets saved, while
// SetColor receives the converted colour used for drawing.
#define NESVIK_CELL_COLOUR(name, index)        \
    void CNesvikCtrl::Set##name(OleColor v)    \
    {                                          \
        m_##name = v;                          \
        SetColor(index, ToQColor(v));          \
        SetModified();                         \
        InvalidateControl();                   \
    }
NESVIK_CELL_COLOUR(ColorCellBackground, 0)
NESVIK_CELL_COLOUR(ColorCellForeground, 1)
NESVIK_CELL_COLOUR(ColorCellDisabledForeground, 2)
NESVIK_CELL_COLOUR(ColorCellReadOnlyForeground, 3)
NESVIK_CELL_COLOUR(ColorCellBorder, 4)
#undef NESVIK_CELL_COLOUR

void CNesvikCtrl::SetColorColumnHeaderForeground(OleColor v) { m_ColorColumnHeaderForeground = v; ApplyHeaderColors(true); }
void CNesvikCtrl::SetColorColumnHeaderBackground(OleColor v) { m_ColorColumnHeaderBackground = v; ApplyHeaderColors(true); }
void CNesvikCtrl::SetColorColumnDisabledFore(OleColor v) { m_ColorColumnDisabledFore = v; ApplyHeaderColors(true); }
void CNesvikCtrl::SetColorRowHeaderForeground(OleColor v) { m_ColorRowHeaderForeground = v; ApplyHeaderColors(false); }
void CNesvikCtrl::SetColorRowHeaderBackground(OleColor v) { m_ColorRowHeaderBackground = v; ApplyHeaderColors(false); }
void CNesvikCtrl::SetColorRowDisabledFore(OleColor v) { m_ColorRowDisabledFore = v; ApplyHeaderColors(false); }

// ---- Short properties ----

void CNesvikCtrl::SetActionOnBlanks(std::int16_t v)
{
    m_ActionOnBlanks = v;
    m_Engine.SetActionOnBlanks(v);
    SetModified();
}

void CNesvikCtrl::SetMinRows(std::int16_t v)
{
    m_MinRows = v;
    m_Engine.SetMinRows(v);
    SetModified();
}

void CNesvikCtrl::SetMaxRows(std::int16_t v)
{
    m_MaxRows = v;
    m_Engine.SetMaxRows(v);
    SetModified();
    InvalidateControl();
}

void CNesvikCtrl::SetIndexColumnMode(std::int16_t v)
{
    m_IndexColumnMode = v;
    // 0 hides the index column and the corner, and 1 and 2 show them. Any other value is stored as
    // well but leaves their visibility as it is.
    if (v == 0) {
        if (m_pIndexGrid)
            m_pIndexGrid->SetVisible(false);
        if (m_pCorner)
            m_pCorner->SetVisible(false);
    } else if (v == 1 || v == 2) {
        if (m_pIndexGrid) {
            // The texts are renewed before the grid is shown, so it does not appear with those of
            // an earlier mode.
            SetRowHeaderTexts();
            m_pIndexGrid->SetVisible(true);
        }
        if (m_pCorner)
            m_pCorner->SetVisible(true);
    }
    LayoutChildren(m_rcClient);
    Refresh();
    SetModified();
}

void CNesvikCtrl::SetIndexColumnJustification(std::int16_t v)
{
    m_IndexColumnJustification = v;
    if (m_pIndexGrid)
        SetRowHeaderTexts();
    Refresh();
    SetModified();
}

void CNesvikCtrl::SetEnabled(bool v)
{
    // Unlike the other setters, this one does not mark the control as modified, because Enabled is
    // not saved.
    m_Enabled = v;
    // Disabling a Qt widget disables its children too. EnableTable then brings the table's own
    // state into line, also when no window exists.
    if (m_pWnd)
        m_pWnd->setEnabled(v);
    EnableTable(v);
    Refresh();
}

// ---- Window ----

QWidget* CNesvikCtrl::Window() const { return m_pWnd.data(); }

// A second call creates nothing: it returns the existing window and ignores the parent. In user
// mode the grids, stored properties and first layout follow at once, otherwise only the bare
// window is made.
HRESULT CNesvikCtrl::CreateControlWindow(QWidget* parent, QWidget** window)
{
    if (!m_pWnd) {
        m_pWnd = new nesvik::CNesvikWnd(this, parent);
        m_Messages.SetOwner(m_pWnd);
        // Converts HIMETRIC to pixels at 96 per inch. The default width of 10583 comes to 399.99,
        // which the added 0.5 turns into 400 where a plain cast would give 399.
        const int w = int(m_nExtentX * 96.0 / 2540.0 + 0.5), h = int(m_nExtentY * 96.0 / 2540.0 + 0.5);
        m_pWnd->resize(std::max(w, 1), std::max(h, 1));
        if (m_bUserMode) {
            const int r = std::max(m_Engine.GetMinRows(), 0);
            // This size is provisional, so that the grids have a valid area to start from. OnSize
            // below brings in the real one.
            m_rcClient = QRect(0, 0, 200, 200);
            CreateChildWindows();
            // The rows are set after CreateChildWindows, because the engine reset in there would
            // discard them.
            m_Engine.SetRowCount(r);
            ApplyWindowProperties();
            SetColorCellBackground(m_ColorCellBackground);
            OnSize(m_pWnd->ClientRect().width(), m_pWnd->ClientRect().height());
            // The event comes after properties and layout, so a handler finds a table it can fill.
            // The enabled state is applied last and read only then, so it also covers what the
            // handler has added or changed.
            FireCreate();
            m_bTableEnabled = true;
            EnableTable(m_Enabled);
        }
    }
    if (window)
        *window = m_pWnd;
    return platform::S_OK;
}

HRESULT CNesvikCtrl::DestroyControlWindow()
{
    // The QPointer is also null when a Qt parent has already deleted the window, and then there is
    // nothing left to do.
    if (!m_pWnd)
        return platform::S_FALSE;
    // Handlers run while the grids, columns and data still exist, so they can read the contents a
    // last time.
    FireDestroy();
    DestroyChildWindows();
    m_pWnd->Detach();
    delete m_pWnd.data();
    m_pWnd = nullptr;
    return platform::S_OK;
}

HRESULT CNesvikCtrl::SetUserMode(bool runMode)
{
    // Only the flag changes here. CreateControlWindow consults it when deciding on child windows,
    // so the mode must be set before the window is created.
    m_bUserMode = runMode;
    return platform::S_OK;
}

void CNesvikCtrl::CreateChildWindows()
{
    // The reset below wipes the engine's row minimum, so it is carried across. The other
    // properties, and the contents of the three styles cleared here, come back when the caller
    // runs ApplyWindowProperties.
    const int minRows = m_Engine.GetMinRows();
    ResetEngineState();
    m_Engine.SetMinRows(minRows);
    SetIndexTextCount(0);
    m_CellStyle = nesvik::CTableStyle();
    m_CellStyle.SetStyleColor(0, nesvik::SystemColor(kWindow));
    m_ColumnHeaderStyle = nesvik::CTableStyle();
    m_RowHeaderStyle = nesvik::CTableStyle();
    const QRect c = m_rcClient;
    const int header = m_Attributes[3], index = m_Attributes[4];
    // QRect::right() and bottom() name the last pixel inside, hence the + 1. With a 200 by 200
    // client, header 40 and index 60, the band is 62, 2, 200, 42, the index column 2, 42, 62, 200,
    // and the cells fill 62, 42, 200, 200.
    const nesvik::TGridRect band{2 + index, 2, c.right() + 1, 2 + header};
    const nesvik::TGridRect column{2, 2 + header, 2 + index, c.bottom() + 1};
    m_pHeaderGrid = new nesvik::CPassiveGrid(this, m_pWnd, band, 1, 1);
    m_pIndexGrid = new nesvik::CIndexGrid(this, m_pWnd, column, 1, 1);
    m_pIndexGrid->SetExtendOnRelease(true);
    m_pCellGrid = new nesvik::CCellGrid(m_pWnd, this, {band.left, column.top, band.right, column.bottom}, 1, 1);
    m_pCellGrid->SetMouseEditing(true);
    m_pCellGrid->SetCellMargin(QPoint(2, 1));
    nesvik::CPanelStyle cornerStyle;
    cornerStyle.SetFont1(m_ColumnHeaderStyle.GetFont1());
    cornerStyle.SetFont2(m_ColumnHeaderStyle.GetFont2());
    m_pCorner = new nesvik::CPanelWnd(m_pWnd, cornerStyle);
    m_pCorner->CreatePlainPanel({c.left(), c.top(), c.left() + index + 2, c.top() + header + 2});
    // Qt leaves a child hidden when it is created after its parent has been shown, so each one is
    // shown explicitly.
    for (QWidget* w : {static_cast<QWidget*>(m_pHeaderGrid), static_cast<QWidget*>(m_pIndexGrid),
                       static_cast<QWidget*>(m_pCellGrid), static_cast<QWidget*>(m_pCorner)})
        w->show();
    LayoutChildren(m_rcClient);
}

// Can be called repeatedly: the pointers are set to null at the end, deleting null does nothing,
// and the destructor calls this again after DestroyControlWindow.
void CNesvikCtrl::DestroyChildWindows()
{
    // While the open edit is being ended, IsClosingEditors() tells grids and editors that the
    // close comes from this teardown.
    m_bClosingEditors = true;
    m_Engine.EndEdit(false);
    m_bClosingEditors = false;
    // The columns' editors are children of the cell grid: they go with the columns first.
    for (std::int32_t i = m_Engine.GetNumColumns() - 1; i >= 0; --i)
        if (nesvik::CColumn* col = m_Engine.GetColumn(i))
            col->SetEditor(nullptr);
    delete m_pCellGrid;
    delete m_pIndexGrid;  // with the row-header panels
    delete m_pHeaderGrid;  // with the column-header panels
    delete m_pCorner;
    m_pCellGrid = nullptr;
    m_pIndexGrid = nullptr;
    m_pHeaderGrid = nullptr;
    m_pCorner = nullptr;
    // The panels were deleted along with their grids, so the arrays hold dangling pointers at this
    // point. Clearing them keeps Refresh away from freed panels.
    m_ColumnPanels.fill(nullptr);
    m_RowPanels.fill(nullptr);
}

void CNesvikCtrl::InvalidateControl()
{
    if (m_pWnd)
        m_pWnd->update();
}

// update() only queues a repaint, so several property changes in a row cost little. The null tests
// allow calls before the child windows exist and in design mode.
void CNesvikCtrl::Refresh()
{
    InvalidateControl();
    for (QWidget* w : {static_cast<QWidget*>(m_pCellGrid), static_cast<QWidget*>(m_pHeaderGrid),
                       static_cast<QWidget*>(m_pIndexGrid), static_cast<QWidget*>(m_pCorner)})
        if (w)
            w->update();
    for (nesvik::CPanelWnd* p : m_ColumnPanels)
        if (p)
            p->update();
    for (nesvik::CPanelWnd* p : m_RowPanels)
        if (p)
            p->update();
}

void CNesvikCtrl::DoClick() { FireClick(); }

// Draws straight from the property members, because in design mode there are no grids or panels to
// do it.
void CNesvikCtrl::DrawDesignPreview(QPainter& p, const QRect& bounds)
{
    p.fillRect(bounds, Qt::white);
    p.setPen(m_Enabled ? Qt::black : Qt::gray);
    // drawRect paints its right and bottom lines one pixel beyond the rectangle, so it is shrunk
    // by one to keep the frame inside.
    p.drawRect(bounds.adjusted(0, 0, -1, -1));
    const QFont f1 = QtFont(m_font1ColumnHeader), f2 = QtFont(m_font2ColumnHeader), row = QtFont(m_fontRowHeader);
    const QFont cell = QtFont(m_fontCell);
    const QString t1 = QStringLiteral("Font 1 Columnheader"), t2 = QStringLiteral("Font 2 Columnheader");
    const int h1 = QFontMetrics(f1).height(), h2 = QFontMetrics(f2).height();
    // H holds two text lines with gaps of 2 pixels. With heights 13 and 16 it is 35: the first
    // line starts at 2, the second at 17 and ends at 33.
    const int W = QFontMetrics(row).horizontalAdvance(QStringLiteral("Font Rowheader")) + 4, H = h1 + h2 + 6;
    // R and B lie one past the last pixel, which is why the bands below subtract 1 again when they
    // build their corner points.
    const int L = bounds.left(), T = bounds.top(), R = bounds.right() + 1, B = bounds.bottom() + 1;
    auto band = [&](QRect r, OleColor back, OleColor fore) {
        p.fillRect(r, ToQColor(back));
        p.setPen(ToQColor(fore));
        p.drawRect(r.adjusted(0, 0, -1, -1));
    };
    band(QRect(QPoint(W, T), QPoint(R - 1, T + H - 1)), m_ColorColumnHeaderBackground, m_ColorColumnHeaderForeground);
    band(QRect(QPoint(L, H), QPoint(L + W - 1, B - 1)), m_ColorRowHeaderBackground, m_ColorRowHeaderForeground);
    band(QRect(QPoint(W, H), QPoint(R - 1, B - 1)), m_ColorCellBackground, m_ColorCellForeground);
    auto text = [&](const QFont& f, OleColor c, int x, int y, const QString& s) {
        p.setFont(f);
        p.setPen(ToQColor(c));
        // drawText expects the baseline, so the ascent is added to let callers give the top of the
        // text.
        p.drawText(x, y + QFontMetrics(f).ascent(), s);
    };
    text(f1, m_ColorColumnHeaderForeground, W + 2, 2, t1);
    text(nesvik::SymbolFontShown(f2), m_ColorColumnHeaderForeground, W + 2, h1 + 4, t2);
    text(row, m_ColorRowHeaderForeground, L + 2, H + 2, QStringLiteral("Font Rowheader"));
    text(cell, m_ColorCellForeground, W + 2, H + 2, QStringLiteral("Font Cells"));
}

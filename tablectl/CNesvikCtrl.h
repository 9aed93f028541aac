// The table control object: its dispatch members, events and persistent properties, the
// attributes, colours, styles, host buttons and index texts, and the view of the table engine:
// the child windows, their layout, cell painting, in-place editors and scrolling.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/ControlModule.h"
#include "platform/core/FontObject.h"
#include "platform/core/PropExchange.h"
#include "tablectl/CGrid.h"
#include "tablectl/CTableStyle.h"
#include "tablectl/NesvikMembers.h"
#include "tablectl/NesvikQtServices.h"
#include "tablectl/engine/CNesvikEngine.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMouseEvent;
class QPainter;

namespace nesvik {
class CCellGrid;
class CIndexGrid;
class CPassiveGrid;
class CPanelWnd;
class CNesvikWnd;
}  // namespace nesvik

class CNesvikCtrl final : public platform::IDispatch,
                          public platform::IEventSource,
                          public platform::IPersistProps,
                          public platform::IControlWindow,
                          public platform::ISpecifyPropertyPages,
                          public nesvik::INesvikView,
                          public nesvik::INesvikEvents {
public:
    using OleColor = platform::OleColor;
    static constexpr int kColumnPanels = 20;  // column-header panels: the most visible columns
    static constexpr int kRowPanels = 50;     // row-header panels: the most visible rows
    static constexpr int kAttributes = 6;
    static constexpr int kColors = 5;
    static constexpr int kIndexTextSlot = 40;  // bytes of an index text slot, its zero included

    CNesvikCtrl();
    virtual ~CNesvikCtrl();
    CNesvikCtrl(const CNesvikCtrl&) = delete;
    CNesvikCtrl& operator=(const CNesvikCtrl&) = delete;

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
    // ISpecifyPropertyPages: the control's own page, then the stock font and colour pages.
    platform::HRESULT GetPages(platform::Guid* pages, int capacity, int* count) override;

    // Properties.
#define NESVIK_GETTER(id, name, type, flags) \
    type Get##name() const { return m_##name; }
    NESVIK_PROPERTIES(NESVIK_GETTER)
#undef NESVIK_GETTER
    void SetActionOnBlanks(std::int16_t v);
    void SetMinRows(std::int16_t v);
    void SetMaxRows(std::int16_t v);
    void SetIndexColumnMode(std::int16_t v);
    void SetIndexColumnJustification(std::int16_t v);
    void SetFontRowHeader(platform::IUnknown* font);
    void SetFontCell(platform::IUnknown* font);
    void SetFont1ColumnHeader(platform::IUnknown* font);
    void SetFont2ColumnHeader(platform::IUnknown* font);
    void SetColorCellBackground(OleColor v);
    void SetColorCellForeground(OleColor v);
    void SetColorCellBorder(OleColor v);
    void SetColorColumnHeaderForeground(OleColor v);
    void SetColorRowHeaderForeground(OleColor v);
    void SetColorRowHeaderBackground(OleColor v);
    void SetColorColumnHeaderBackground(OleColor v);
    void SetColorCellDisabledForeground(OleColor v);
    void SetColorColumnDisabledFore(OleColor v);
    void SetColorRowDisabledFore(OleColor v);
    void SetColorCellReadOnlyForeground(OleColor v);
    void SetEnabled(bool v);

    // Methods of the member table.
#define NESVIK_DECLARE(id, name, ret, params, args) ret name params;
    NESVIK_METHODS(NESVIK_DECLARE)
#undef NESVIK_DECLARE

    // Events of the member table, fired synchronously to every sink.
#define NESVIK_FIRE(id, name, params, args) \
    void Fire##name params { FireEventArgs(id NESVIK_ARGS args); }
    NESVIK_EVENTS(NESVIK_FIRE)
#undef NESVIK_FIRE
    // The events that carry the cursor cell.
    void FireCellRangeError();
    void FireAfterOptionColumnChanged();
    void FireStockMouse(platform::DispId id, const QMouseEvent* event, QPoint point);

    // ---- Attributes, colours, buttons and index texts ----
    void SetAttribute(int index, std::int16_t value);
    std::int16_t GetAttribute(int index);
    void SetColor(int index, const QColor& colour);
    QColor GetColor(int index);
    std::int32_t MinimumWidth() const { return m_nMinWidth; }
    std::int32_t MinimumHeight() const { return m_nMinHeight; }
    // Host buttons: a window of the host that is enabled with the table and runs the command of
    // its index when an action code equals its command code.
    void SetButton(int index, QWidget* window, std::int32_t command);
    QWidget* GetButton(int index);
    bool IsButtonEnabled(int index);
    bool IsButtonEnabled(int index, bool enable);
    // The second set of host buttons, registered by reference instead of window.
    void SetPButton(int index, std::intptr_t reference, std::int32_t command);
    std::intptr_t GetPButton(int index);
    bool IsButtonVisible(int index, std::optional<bool> flag = std::nullopt);
    std::int16_t SetIndexText(int row, const std::string& text);
    std::string GetIndexText(int row) const;
    bool SetIndexTextCount(int n);

    // ---- Window, layout and painting ----
    void LayoutChildren(const QRect& client);
    void MeasureSizes();
    void LayoutColumnHeaders(const nesvik::TGridRect& band);
    void SetColumnHeaderTexts();
    void SetRowHeaderTexts();
    int MeasureIndexColumn(const QFont& font1, const QFont& font2);
    void SetColumnHeaderStyle();
    void SetRowHeaderStyle();
    bool EnableTable(bool on);
    bool IsTableEnabled() const { return m_bTableEnabled; }
    void PaintCells(QPainter& painter, const QRect& update);
    void SetCaretEditing(bool on) { m_Engine.SetCaretEditing(on); }
    bool GetCaretEditing() const { return m_Engine.GetCaretEditing(); }
    void UpdateHorzScrollBar();
    void UpdateScrollPositions();
    void OnScroll(bool vertical, int code, int position);
    void OnWheel(int delta);
    void OnSize(int width, int height);
    void OnKeyDown(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat, const QString& text);
    void OnKeyUp(int qtKey, Qt::KeyboardModifiers modifiers, bool autoRepeat);
    void OnFocus(bool in);
    void TakeFocus();
    bool IsUserMode() const { return m_bUserMode; }
    // At the first drawing after the defaults or a property load: the index column's
    // justification and mode go through their change handling.
    void ApplyPendingIndexColumn();
    // Design mode: a preview of the colours and fonts, without child windows.
    void DrawDesignPreview(QPainter& painter, const QRect& bounds);

    // ---- For the grids and editors ----
    void DoAction(int code, void* argument = nullptr) { m_Engine.DoAction(code, argument); }
    // The decimal separator of the cells, which the grid and the editors take when typed, and
    // what the keypad's decimal key types: that separator, or '.' with the keypad flag off.
    static QChar DecimalPoint();
    QChar KeypadDecimalCharacter() const;
    void ControlBeep() { m_Engine.ControlBeep(); }
    std::int32_t GetNumRows() const { return m_Engine.GetNumRows(); }
    std::int32_t GetNumColumns() const { return m_Engine.GetNumColumns(); }
    std::int32_t GetVisibleRows() const { return m_Engine.GetVisibleRows(); }
    std::int32_t GetVisibleColumns() const { return m_Engine.GetVisibleColumns(); }
    bool IsRegionSelected() const { return m_Engine.IsRegionSelected(); }
    bool IsEditing() const { return m_Engine.IsEditing(); }
    bool IsClosingEditors() const { return m_bClosingEditors; }
    nesvik::CNesvikEngine& Engine() { return m_Engine; }
    QWidget* Window() const;
    nesvik::CCellGrid* CellGrid() const { return m_pCellGrid; }
    nesvik::CIndexGrid* IndexGrid() const { return m_pIndexGrid; }
    nesvik::CPassiveGrid* HeaderGrid() const { return m_pHeaderGrid; }
    nesvik::CPanelWnd* ColumnPanel(int i) const { return i >= 0 && i < kColumnPanels ? m_ColumnPanels[std::size_t(i)] : nullptr; }
    nesvik::CPanelWnd* RowPanel(int i) const { return i >= 0 && i < kRowPanels ? m_RowPanels[std::size_t(i)] : nullptr; }
    // The editor window open now, or null.
    QWidget* OpenEditorWindow() const;
    bool IsModified() const { return m_bModified; }
    const nesvik::CTableStyle& ColumnHeaderStyle() const { return m_ColumnHeaderStyle; }

    // INesvikView
    void InvalidateCells(std::int32_t firstRow, std::int32_t lastRow, std::int32_t firstColumn,
                         std::int32_t lastColumn) override;
    void InvalidateGrid(std::int32_t fromRow, bool columns) override;
    void RedrawCells(bool regionOnly) override;
    void Relayout() override;
    void UpdateScrollBars() override;
    void RowsChanged(std::int32_t numRows) override;
    void ScrollRows(std::int32_t oldTopRow, std::int32_t newTopRow) override;
    void ScrollColumns(std::int32_t oldLeftColumn, std::int32_t newLeftColumn) override;
    void SetCursorCell(std::int32_t row, std::int32_t column) override;
    void ShowCellCursor(nesvik::TColumnType type) override;
    void HideCellCursor() override;
    void InvalidateCursorCell() override;
    void OpenEditor(std::int32_t row, std::int32_t column, nesvik::TColumnType type, std::int32_t character) override;
    void CloseEditors() override;
    void ReadEditor(nesvik::TColumnType type, nesvik::TEditorValue& value) override;
    bool EditorInRange(nesvik::TColumnType type) override;
    std::int32_t DigitsWidth() override;
    // INesvikEvents
    void Change(nesvik::TChange code) override { FireChange(std::int16_t(code)); }
    void CursorMove(std::int32_t row, std::int32_t column) override
    {
        FireCursorMove(std::int16_t(row), std::int16_t(column));
    }
    void SetButtonStates() override { FireTSetButtonStates(); }
    void BeforePaste(std::int32_t row, std::int32_t column) override
    {
        FireBeforePaste(std::int16_t(row), std::int16_t(column));
    }
    void AfterPaste(std::int32_t row, std::int32_t column) override
    {
        FireAfterPaste(std::int16_t(row), std::int16_t(column));
    }

private:
    platform::HRESULT InvokeMember(platform::DispId id, platform::InvokeKind kind, const platform::Variant* args,
                                   int argCount, platform::Variant* result);
    friend class nesvik::CNesvikWnd;

    template <class... A>
    void FireEventArgs(platform::DispId id, const A&... a)
    {
        std::array<platform::Variant, sizeof...(A)> v{platform::DispArg<std::decay_t<A>>::make(a)...};
        FireEvent(id, v.data(), static_cast<int>(v.size()));
    }
    void FireEvent(platform::DispId id, const platform::Variant* args, int count);
    void DoPropExchange(platform::PropExchange& px);
    void SyncFontObjects();
    void ApplyFonts();
    void CreateChildWindows();
    void DestroyChildWindows();
    void ResetEngineState();
    // The persistent properties handed to the engine, the styles and the panels (window
    // creation, and a load into a window that exists).
    void ApplyWindowProperties();
    void SetModified() { m_bModified = true; }
    void InvalidateControl();
    nesvik::CColumn* ColumnAt(int oneBased) const;
    QWidget* EditorOf(int column, nesvik::TColumnType type);
    // The editor window a column holds already, or null.
    QWidget* HeldEditor(int column) const;
    void DrawCell(QPainter& painter, int visibleRow, int visibleColumn, int row, int column);
    bool RowRangeOk(std::int16_t row, std::int16_t count) const;
    void ApplyHeaderColors(bool column);
    void DoLayout(const QRect& client);
    void ShowHorzScrollBar(bool show);
    void SetCellGridColumns();
    void SetFontProperty(platform::FontObject* holder, platform::FontDesc& desc, platform::IUnknown* font);

    std::atomic<std::uint32_t> m_nRefs{1};
    platform::EventSinks m_Sinks;

    // Persistent properties (named after the property).
#define NESVIK_FIELD(id, name, type, flags) type m_##name{};
    NESVIK_PROPERTIES(NESVIK_FIELD)
#undef NESVIK_FIELD
    platform::FontDesc m_fontRowHeader, m_fontCell, m_font1ColumnHeader, m_font2ColumnHeader;
    platform::FontObject* m_pFontObjs[4] = {};  // row header, cell, column header 1, column header 2
    std::int32_t m_nExtentX = 0, m_nExtentY = 0;

    nesvik::CNesvikEngine m_Engine;
    nesvik::TQtNesvikClipboard m_Clipboard;
    nesvik::TQtNesvikMessages m_Messages;

    bool m_bUserMode = true;
    bool m_bModified = false;
    bool m_bKeypadDecimalLocal = true;
    bool m_bPendingIndexApply = true;
    bool m_bTableEnabled = true;
    bool m_bClosingEditors = false;
    bool m_bLaidOut = false;
    bool m_bHorzBarShown = true;

    std::array<std::int16_t, kAttributes> m_Attributes{};
    std::int32_t m_nMinWidth = 0, m_nMinHeight = 0;
    std::array<QColor, kColors> m_Colors;
    std::array<QPointer<QWidget>, std::size_t(nesvik::kHostButtonCount)> m_HostWindows;
    std::array<std::intptr_t, std::size_t(nesvik::kHostButtonCount)> m_HostReferences{};
    std::vector<std::string> m_IndexTexts;  // one slot per row; capacity in blocks of 10
    int m_nIndexTextCount = 0;

    nesvik::CTableStyle m_CellStyle, m_ColumnHeaderStyle, m_RowHeaderStyle;
    QRect m_rcClient{0, 0, 200, 200};
    int m_nHeaderBandWidth = 0;
    nesvik::TGridRect m_rcBand;
    bool m_bInLayout = false;
    bool m_bRelayoutPending = false;

    QPointer<nesvik::CNesvikWnd> m_pWnd;
    nesvik::CCellGrid* m_pCellGrid = nullptr;
    nesvik::CPassiveGrid* m_pHeaderGrid = nullptr;
    nesvik::CIndexGrid* m_pIndexGrid = nullptr;
    nesvik::CPanelWnd* m_pCorner = nullptr;
    std::array<nesvik::CPanelWnd*, kColumnPanels> m_ColumnPanels{};
    std::array<nesvik::CPanelWnd*, kRowPanels> m_RowPanels{};
};

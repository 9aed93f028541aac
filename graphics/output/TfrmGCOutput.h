// A drawing window: the results of the calculated project as the normal-force, shear-force or
// moment diagram of the whole frame, the deformed shape, all four at once, or one member's
// overview with its own diagrams, for one load case or combination.
#pragma once

#include "graphics/OswFrameCtrl.h"
#include "graphics/OswResultDraw.h"
#include "graphics/TOswGraphicCommands.h"

#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTreeWidget;
class QTreeWidgetItem;
class TArdenoCtrl;
class TConstruction;
class TLumoraCtrl;
class TfrmPopupInfo;

// What a drawing window asks of the main window.
struct TGCOutputHooks {
    std::function<void(int nPanel, const QString& text)> StatusText;  // panels 0..3
    std::function<void(bool, bool, bool, bool, bool)> EnableZoomButtons;
    std::function<void(bool bDxf, bool bWmf)> EnableExportButtons;
    std::function<void(bool bPrint, bool bPreview)> EnablePrintWindowButtons;
    std::function<void(bool, bool, bool, bool, bool)> EnableEditButtons;  // undo, redo, cut, copy, paste
    std::function<bool()> SelectMembers;  // the member selection dialog; true on OK
    std::function<bool()> InputDeformOn;  // the graphical input window's "Vervormd" setting
    TFrameOutput Output;                  // print, preview, copy and metafile services
};

// The value in a drawing window's Tag: byte 1 the slot 1..10, byte 2 the plot kind.
struct TFormTag {
    int nSlot = 0;
    int nPlotKind = 255;
    int Pack() const { return (nSlot & 0xFF) | ((nPlotKind & 0xFF) << 8); }
};

class TfrmGCOutput : public QWidget, public TOswGraphicCommands {
public:
    static constexpr int kPanes = 4;
    // Plot kinds: the absolute indexes of the plot tree's nodes.
    enum : int { pkMember = 0, pkHeading = 1, pkAxial = 2, pkShear = 3, pkMoment = 4, pkAll = 5, pkDeformation = 6 };

    // A window on the model cell (normally &gpConstruction); the control library must be registered.
    explicit TfrmGCOutput(TConstruction** model, QWidget* parent = nullptr);
    ~TfrmGCOutput() override;

    static TGCOutputHooks Hooks;

    // Stores the slot and selects the plot kind, which lays the window out, then fills the loads.
    void Open(int nSlot, int nPlotKind);
    TFormTag Tag() const { return tag_; }
    int PlotKind() const { return tag_.nPlotKind; }

    // Entry points of the main window.
    void UpdateComboLoadcase();
    void SynchronizeGraphProperties();
    // Takes the world limits from the model, synchronises the panes and repaints them.
    void RefreshFromModel(bool bDeformOn);
    void sbZoomExtentsClick() override;
    void sbZoomRectClick() override;
    void sbZoomInClick() override;
    void sbZoomOutClick() override;
    void sbZoomBackClick() override;
    void sbPrintClick() override;
    void sbPreviewClick() override;
    // The framed drawing on the clipboard; a failure is reported in an error box.
    void DoCopy() override;
    // The framed drawing as a placeable metafile: the frame control's code, negative on failure.
    int ExportWMF(const std::string& fileName, bool placeable) override;
    // Pane 1's drawing as DXF: 0, or -1 when the file could not be written.
    int DXFWriteFile(const std::string& fileName) override;
    void UnitsUpdate() override;
    void FormActivate() override;

    void SelectPlotKind(int nKind);  // selects the tree node (tvPlotChange follows)
    void MemberNrChange();
    void ZoomMember(int nMember);
    // Shows the value of the plotted diagram at world point (dX, dY) of a member in the popup;
    // (nX, nY) place the popup in the frame's pixels.
    void DisplayMemberValue(int nMember, double dX, double dY, int nX, int nY);
    // Repaints the four panes.
    void RefreshPanes();

    // Parts, for the main window and for tests.
    TLumoraCtrl* Pane(int n) const { return panes_.at(static_cast<std::size_t>(n - 1)).get(); }
    QComboBox* cbLoadcase = nullptr;
    QLineEdit* edtMember = nullptr;
    QSpinBox* udMember = nullptr;
    QPushButton* btnSelectMembers = nullptr;
    QTreeWidget* tvPlot = nullptr;
    QGroupBox* grpMemberValues = nullptr;
    QPlainTextEdit* txtMemberValues = nullptr;
    std::array<QLabel*, kPanes> lblDraw{};
    QLabel* txtLabel = nullptr;
    TArdenoCtrl* CtlFrDraw = nullptr;  // the frame control holding the panes
    QWidget* CtlGrLegend = nullptr;    // hidden; drawn in the legend area of outputs
    QMenu* mnuDraw = nullptr;
    TfrmPopupInfo* frmPopupInfo = nullptr;
    int mnLoadNum = 1;
    int mnMemberNr = 1;
    bool mbPrinting = false;    // during a print and a copy
    bool mbPreviewing = false;  // during a preview

    // The lines of the member overview: 0 "Beginknoop ...", 1..8 the end forces and extremes.
    static std::vector<std::string> MemberValueLines(const TConstruction& c, int nLoadNum, int nMember);

protected:
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    TConstruction* Model() const { return model_ ? *model_ : nullptr; }
    bool ProjectOpen() const;
    int MemberCount() const;
    void CreatePanes();
    void tvPlotChange(int nKind);
    void LayoutPanes();
    void ResetLimits();
    void ButtonsEnable();
    void ShowStatusLookup();
    void ShowStatus(const QString& s);
    void ShowTip(const QString& text, int x, int y);
    // Prepares a print or preview: pane 1's limits narrowed to its view for single-pane kinds
    // (back when the guard goes), legend, tip hidden, pane labels empty, orientation, title block.
    std::unique_ptr<TPrintLimitsGuard> BeforePrint();
    void SetPaneLabels(bool bShown);
    void CtlGrLegendPaint(platform::DrawDevice& dc, const platform::DevRect& r);
    void PaintPane(int n);
    void DrawMemberOverview(TLumoraCtrl& ctrl);
    void SetLoadNum(int n);
    void cbLoadcaseChange(int index);
    void Pane1MouseDown(int button, int x, int y);
    void Pane1MouseMove();
    void Pane1MouseUp(int button, int x, int y);
    int MemberUnderMouse();
    // The mouse's world point in status panels 0 and 1; the window's own texts in panels 3 and 2.
    void ShowMouseLocation(TLumoraCtrl& pane);
    void RestoreStatus();
    // Moves the zoom window's marker to its target's view.
    void UpdateZoomWindow();

    TConstruction** model_;
    TFormTag tag_;
    std::array<std::unique_ptr<TLumoraCtrl>, kPanes> panes_;
    std::array<bool, kPanes> mbPainting_{};
    std::array<TDiagramCache, kPanes> diagrams_;  // the panes' diagram outlines until the results change
    QSplitter* splitter_ = nullptr;
    QWidget* pnlTools_ = nullptr;
    QAction* mnuMember_ = nullptr;
    QAction* mnuSeparator_ = nullptr;
    QAction* mnuToolbar_ = nullptr;
    std::array<QAction*, 5> mnuZoom_{};
    int FMemberNrMenu_ = 0;
    QString msStatus1_, msStatus2_;
    bool mbMouseDown1_ = false;
    bool mbFirstTime_ = true;
    bool mbResizingPanel_ = false;
    bool mbMemberNrChanged_ = true;
    bool mbClosing_ = false;
    bool mbUpdatingLoads_ = false;
    bool mbZooming_ = false;
};


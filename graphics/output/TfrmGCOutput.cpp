// The drawing window: plot tree, load list, member panel, four graph panes and the value popup.
#include "graphics/output/TfrmGCOutput.h"

#include "graphctl/TLumoraCtrl.h"
#include "graphics/dialogs/OswGInputForms.h"
#include "graphics/OswDrawLib.h"
#include "graphics/OswResultDraw.h"
#include "graphics/OswSense.h"
#include "graphics/OswZoom.h"
#include "library/base/KvNumFormat.h"
#include "library/base/VekLib.h"
#include "library/gui/KvWinUtils.h"
#include "library/gui/OswLib.h"
#include "library/gui/OswLibGraph.h"
#include "library/gui/VekLibGui.h"
#include "model/OswMemberDetail.h"
#include "model/OswMirror.h"
#include "model/TConstruction.h"
#include "platform/gui/DrawDevice.h"
#include "platform/gui/RenderEvent.h"
#include "platform/gui/SysColor.h"
#include "platform/gui/TArdenoCtrl.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QSplitter>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

// Shows the results of a calculated construction in four drawing panes, and lets the user choose
// plot, load and member, zoom, query values with the mouse, print, copy and export. The tree, the
// load list and the member panel each end in one piece of state: tag_.nPlotKind, mnLoadNum and
// mnMemberNr. The panes call PaintPane through their OnPaint callback, and it reads that state to
// decide what to draw. Pane 1 leads: limits and grid are set there and copied to the others by
// SynchronizeGraphProperties. Open comes after construction, because it selects the first plot and
// fills the load list. Several flags stop painting, layout, zooming and list filling from
// re-entering each other.
TGCOutputHooks TfrmGCOutput::Hooks;

namespace {

// The button values that the panes pass to OnMouseDown and OnMouseUp.
constexpr int kLeftButton = 1, kRightButton = 2;
// Indexed by plot kind, for the window title and the tree. The empty entry belongs to the tree's
// heading, which is no plot and never reaches the title.
const char* const kCaptionNames[7] = {"Staafoverzicht", "", "Normaalkrachtenlijn", "Dwarskrachtenlijn",
                                      "Momentenlijn", "Alle lijnen", "Vervorming"};
// In pane order: deformation, shear, axial, moment. The function tables in PaintPane follow the
// same order for panes 2 to 4, so a change here needs the same change there. The plot kinds
// themselves run axial, shear, moment.
const char* const kPaneLabels[4] = {"Vervorming", "Dwarskracht", "Normaalkracht", "Moment"};

// True for the kinds that use all four panes. Many methods branch on this: with a multi-pane kind
// the zoom menu is disabled, and limits and zoom extents apply to every pane instead of pane 1
// alone.
bool IsMultiPane(int kind) { return kind == TfrmGCOutput::pkMember || kind == TfrmGCOutput::pkAll; }

// The frame control of a drawing window: the window lays the panes out after each resize
// (in place of the control's own filling with a single child).
class TDrawFrame : public TArdenoCtrl {
public:
    using TArdenoCtrl::TArdenoCtrl;
    std::function<void()> OnResize;

protected:
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        // Empty until the constructor assigns it, so a resize before that lays out nothing.
        if (OnResize) OnResize();
    }
};

// Screen size of the legend control, which gives its size on paper.
constexpr int kLegendWidth = 480, kLegendHeight = 40;

}  // namespace

// ---- Creation ----

TfrmGCOutput::TfrmGCOutput(TConstruction** model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("frmGCOutput"));
    setWindowTitle(QStringLiteral("Teken venster"));
    setProperty("HelpContext", 152);
    resize(764, 468);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlTools2"));
    top->setFixedHeight(30);
    auto* topLay = new QHBoxLayout(top);
    topLay->setContentsMargins(4, 2, 4, 2);
    auto* pnlMember = new QWidget(top);
    pnlMember->setObjectName(QStringLiteral("pnlMember"));
    pnlMember->setToolTip(QStringLiteral("Kies staaf"));
    auto* memberLay = new QHBoxLayout(pnlMember);
    memberLay->setContentsMargins(0, 0, 0, 0);
    auto* lblMember = new QLabel(QStringLiteral("Staaf"), pnlMember);
    lblMember->setObjectName(QStringLiteral("lblMember"));
    edtMember = new QLineEdit(QStringLiteral("1"), pnlMember);
    edtMember->setObjectName(QStringLiteral("edtMember"));
    edtMember->setFixedWidth(50);
    udMember = new QSpinBox(pnlMember);
    udMember->setObjectName(QStringLiteral("udMember"));
    udMember->setRange(1, 1);
    // Too narrow to show a number: the box serves as a pair of arrows, and edtMember beside it
    // shows the value.
    udMember->setFixedWidth(18);
    memberLay->addWidget(lblMember);
    memberLay->addWidget(edtMember);
    memberLay->addWidget(udMember);
    btnSelectMembers = new QPushButton(QStringLiteral("&Selecteer staven..."), top);
    btnSelectMembers->setObjectName(QStringLiteral("btnSelectMembers"));
    cbLoadcase = new QComboBox(top);
    cbLoadcase->setObjectName(QStringLiteral("cbLoadcase"));
    cbLoadcase->setToolTip(QStringLiteral("Kies belastinggeval of combinatie"));
    cbLoadcase->setFixedWidth(500);
    topLay->addWidget(pnlMember);
    topLay->addWidget(btnSelectMembers);
    topLay->addStretch(1);
    topLay->addWidget(cbLoadcase);

    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("pnlDraw"));
    pnlTools_ = new QWidget(splitter_);
    pnlTools_->setObjectName(QStringLiteral("pnlTools"));
    auto* toolsLay = new QVBoxLayout(pnlTools_);
    toolsLay->setContentsMargins(0, 0, 0, 0);
    tvPlot = new QTreeWidget(pnlTools_);
    tvPlot->setObjectName(QStringLiteral("tvPlot"));
    tvPlot->setHeaderHidden(true);
    auto* member = new QTreeWidgetItem(tvPlot, {QStringLiteral("Staaf")});
    member->setData(0, Qt::UserRole, pkMember);
    auto* frame = new QTreeWidgetItem(tvPlot, {QStringLiteral("Constructie")});
    // The heading can be clicked like any other item, but tvPlotChange ignores its kind and keeps
    // the current plot.
    frame->setData(0, Qt::UserRole, pkHeading);
    // Relies on the plot kinds from pkAxial to pkDeformation being consecutive, and on each being
    // a valid index in kCaptionNames.
    for (int k = pkAxial; k <= pkDeformation; ++k) {
        auto* item = new QTreeWidgetItem(frame, {QString::fromUtf8(k == pkAll ? "Alle lijnen" : kCaptionNames[k])});
        item->setData(0, Qt::UserRole, k);
    }
    tvPlot->expandAll();
    toolsLay->addWidget(tvPlot);
    auto* frameCtrl = new TDrawFrame(splitter_);
    CtlFrDraw = frameCtrl;
    splitter_->addWidget(pnlTools_);
    splitter_->addWidget(CtlFrDraw);
    // Only the frame control, at index 1, has a stretch factor, so it takes the extra width when
    // the window grows.
    splitter_->setStretchFactor(1, 1);
    // 138 pixels, wider when the plot names need it.
    const int treeWidth = std::max(138, KvTreeWidthForTexts(*tvPlot));
    // The two sizes add up to the window's initial width of 764. With names that need 160 pixels
    // the tree gets 160 and the drawing 604; with short names it is 138 and 626.
    splitter_->setSizes({treeWidth, 764 - treeWidth});

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    lay->addWidget(top);
    lay->addWidget(splitter_, 1);

    QWidget* client = CtlFrDraw;
    grpMemberValues = new QGroupBox(QStringLiteral("Staafgegevens"), client);
    grpMemberValues->setObjectName(QStringLiteral("grpMemberValues"));
    grpMemberValues->setAutoFillBackground(true);  // covers the overview texts of pane 1 on screen
    auto* grpLay = new QVBoxLayout(grpMemberValues);
    txtMemberValues = new QPlainTextEdit(grpMemberValues);
    txtMemberValues->setObjectName(QStringLiteral("txtMemberValues"));
    txtMemberValues->setReadOnly(true);
    txtMemberValues->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    grpLay->addWidget(txtMemberValues);
    grpMemberValues->hide();
    txtMemberValues->setMouseTracking(true);
    txtMemberValues->installEventFilter(this);

    mnuDraw = new QMenu(this);
    mnuMember_ = mnuDraw->addAction(QString());
    mnuMember_->setCheckable(true);
    mnuSeparator_ = mnuDraw->addSeparator();
    mnuToolbar_ = mnuDraw->addAction(QStringLiteral("Keuze paneel"));
    mnuToolbar_->setCheckable(true);
    mnuToolbar_->setChecked(true);
    QMenu* zoom = mnuDraw->addMenu(QStringLiteral("Zoom"));
    mnuZoom_[0] = zoom->addAction(QStringLiteral("Zoom totale wereld"), this, [this] { sbZoomExtentsClick(); });
    mnuZoom_[1] = zoom->addAction(QStringLiteral("Zoom gebied"), this, [this] { sbZoomRectClick(); });
    mnuZoom_[2] = zoom->addAction(QStringLiteral("Zoom in om punt"), this, [this] { sbZoomInClick(); });
    mnuZoom_[3] = zoom->addAction(QStringLiteral("Zoom uit om punt"), this, [this] { sbZoomOutClick(); });
    mnuZoom_[4] = zoom->addAction(QStringLiteral("Zoom naar vorige stand"), this, [this] { sbZoomBackClick(); });
    // When the window sits inside another widget, that container has to close; closing only this
    // widget would leave it behind empty.
    mnuDraw->addAction(QStringLiteral("Sluiten"), this, [this] {
        if (parentWidget()) parentWidget()->close();
        else close();
    });
    // Inverts the setting stored in the model and does not look at the action's own check mark,
    // which Pane1MouseDown sets anew each time. FMemberNrMenu_ is the member that was under the
    // mouse when the right button went down, so moving on into the menu does not change the
    // target.
    connect(mnuMember_, &QAction::triggered, this, [this] {
        TConstruction* c = Model();
        if (!c || FMemberNrMenu_ < 1) return;
        CSetDrawMemberDiagram(*c, FMemberNrMenu_, !CGetDrawMemberDiagram(*c, FMemberNrMenu_));
        RefreshPanes();
    });
    connect(mnuToolbar_, &QAction::toggled, pnlTools_, &QWidget::setVisible);

    // The panes are created after this, as children of the prepared frame control. The labels and
    // the tip come later still, which places them above the panes in Qt's stacking order.
    OswFrameCtrlInit(*CtlFrDraw, Hooks.Output.Orientation());
    frameCtrl->OnResize = [this] { LayoutPanes(); };
    CreatePanes();
    // Paper gets no group box. There the texts that DrawMemberOverview draws in pane 1 take over,
    // built from the same MemberValueLines.
    TArdenoCtrl::SetScreenOnly(grpMemberValues);

    for (int i = 0; i < kPanes; ++i) {
        lblDraw[static_cast<std::size_t>(i)] = new QLabel(QString::fromUtf8(kPaneLabels[i]), client);
        lblDraw[static_cast<std::size_t>(i)]->setAutoFillBackground(true);
        lblDraw[static_cast<std::size_t>(i)]->hide();
        TArdenoCtrl::SetScreenOnly(lblDraw[static_cast<std::size_t>(i)]);
    }
    txtLabel = new QLabel(client);
    txtLabel->setObjectName(QStringLiteral("txtLabel"));
    txtLabel->setFrameShape(QFrame::Box);
    txtLabel->setStyleSheet(QStringLiteral("background-color: #ffffe1; font: 12px \"MS Sans Serif\";"));
    txtLabel->hide();
    TArdenoCtrl::SetScreenOnly(txtLabel);
    frmPopupInfo = new TfrmPopupInfo(this);

    CtlGrLegend = new QWidget(this);
    CtlGrLegend->setObjectName(QStringLiteral("CtlGrLegend"));
    CtlGrLegend->resize(kLegendWidth, kLegendHeight);
    CtlGrLegend->hide();
    // The legend has no paint method of its own: eventFilter catches its render event and calls
    // CtlGrLegendPaint.
    CtlGrLegend->installEventFilter(this);
    OswFrameSetLegend(*CtlFrDraw, CtlGrLegend);  // every output shows the load in its legend

    connect(tvPlot, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) tvPlotChange(item->data(0, Qt::UserRole).toInt());
    });
    connect(cbLoadcase, &QComboBox::currentIndexChanged, this, [this](int i) { cbLoadcaseChange(i); });
    // A step of the arrows raises mbMemberNrChanged_ before it changes the text, so the
    // textChanged handler below applies the new member at once. Typing does not raise the flag; a
    // typed number is applied at editingFinished, so that typing 12 does not first jump to member
    // 1.
    connect(udMember, &QSpinBox::valueChanged, this, [this](int v) {
        mbMemberNrChanged_ = true;
        edtMember->setText(QString::number(v));
    });
    connect(edtMember, &QLineEdit::textChanged, this, [this] {
        if (!mbMemberNrChanged_) return;
        mbMemberNrChanged_ = false;
        MemberNrChange();
    });
    connect(edtMember, &QLineEdit::editingFinished, this, [this] { MemberNrChange(); });
    // The hook returns whether the selection changed the drawing; only then are the panes redrawn.
    connect(btnSelectMembers, &QPushButton::clicked, this, [this] {
        if (Hooks.SelectMembers && Hooks.SelectMembers()) RefreshPanes();
    });
}

TfrmGCOutput::~TfrmGCOutput()
{
    // The panes go before the base class closes the window: nothing may reach them after this.
    mbClosing_ = true;
    // QWidget's destructor deletes the child widgets after this class's own members are gone. A
    // signal sent during that time would run a handler on destroyed members, so these connections
    // are cut first.
    edtMember->disconnect(this);
    udMember->disconnect(this);
    cbLoadcase->disconnect(this);
    for (auto& p : panes_)
        if (p) p->OnPaint = nullptr;
}

// Creates the panes with neutral settings and connects their callbacks. Every pane starts hidden
// except pane 1. The limits of 0 to 10 only give each pane a valid world until ResetLimits or
// ZoomMember sets the real ones. Throws when a control cannot be created, which makes the
// construction of the window fail.
void TfrmGCOutput::CreatePanes()
{
    QWidget* client = CtlFrDraw;
    const TConstruction* c = Model();
    const bool yUp = c ? c->GetProbSpec().bDrawYAxisUp : true;
    for (int n = 1; n <= kPanes; ++n) {
        auto ctrl = TLumoraCtrl::Create(client);
        if (!ctrl) throw std::runtime_error("FOUT: het tekenelement kan niet gemaakt worden");
        TLumoraCtrl& g = *ctrl;
        g.SetGridX(1), g.SetGridY(1);
        g.SetWLimitsBottom(10), g.SetWLimitsRight(10), g.SetWLimitsTop(0), g.SetWLimitsLeft(0);
        g.SetIsYReversed(yUp);
        g.SetIsGridOn(false), g.SetIsSnapOn(false);
        g.SetIsDeformOn(Hooks.InputDeformOn && Hooks.InputDeformOn());
        g.SetHRulerUnit(QStringLiteral("m")), g.SetVRulerUnit(QStringLiteral("m"));
        g.SetHasHRuler(false), g.SetHasVRuler(false);
        g.SetColorCanvasBackground(OswOleColor(OswLibGetColor(11)));
        g.SetColorGrid(OswOleColor(OswLibGetColor(12)));
        OswGraphInit(g);  // printed at one of the program's nice scales; the plot kind may print the view
        g.SetClipWorld(false);
        // n is captured by value: the callback outlives the loop, and n is how PaintPane knows
        // which drawing belongs to the pane.
        g.OnPaint = [this, n] { PaintPane(n); };
        g.OnMouseMove = [this, n](auto, auto, auto, auto) {
            if (n == 1) {
                Pane1MouseMove();
            } else if (!mbClosing_) {
                ShowMouseLocation(*Pane(n));
                RestoreStatus();
            }
        };
        g.OnMouseDown = [this, n](auto button, auto, auto x, auto y) {
            if (n == 1) Pane1MouseDown(button, x, y);
            // A click lands on the pane and not on this widget, so the window is activated
            // explicitly. ButtonsEnable passes its state to the shared buttons only for the active
            // window.
            if (!isActiveWindow()) activateWindow();
        };
        g.OnMouseUp = [this, n](auto button, auto, auto x, auto y) {
            if (n == 1) Pane1MouseUp(button, x, y);
            else ShowStatusLookup();
        };
        if (n == 1) {
            // Only pane 1 reports view changes, since it is the pane that the zoom commands and
            // the zoom window work on. Before the first paint the zoom window is left alone,
            // because paintEvent still has to zoom to the limits and updates it afterwards.
            g.OnViewChanged = [this] {
                ButtonsEnable();
                if (!mbFirstTime_) UpdateZoomWindow();
            };
            g.OnAfterScroll = [this] { UpdateZoomWindow(); };
            g.OnAfterZoom = [this] { UpdateZoomWindow(); };
        }
        g.Window()->hide();
        panes_[static_cast<std::size_t>(n - 1)] = std::move(ctrl);
    }
    Pane(1)->Window()->show();
}

// Needs a tree that is already filled, as the constructor leaves it. The kind is chosen before the
// load list is read, so the first member text may still use the previous load number.
void TfrmGCOutput::Open(int nSlot, int nPlotKind)
{
    tag_.nSlot = nSlot;
    // Gives the tag a kind that differs from every real plot. tvPlotChange returns early when the
    // requested kind equals the current one, and would otherwise skip the whole setup for the
    // first plot.
    tag_.nPlotKind = 1;
    SelectPlotKind(nPlotKind);
    UpdateComboLoadcase();
}

bool TfrmGCOutput::ProjectOpen() const { return Model() && Model()->CProjectIsOpen(); }
int TfrmGCOutput::MemberCount() const { return Model() ? Model()->CGetNum(ikMember) : 0; }

// ---- Plot kind and layout ----

void TfrmGCOutput::SelectPlotKind(int nKind)
{
    QTreeWidgetItemIterator it(tvPlot);
    for (; *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == nKind) {
            tvPlot->setCurrentItem(*it);
            return;
        }
}

// Switches the window to another plot: title, limits, visible panes, print settings, menu and
// status text. Ignores the heading, numbers out of range and the kind that is already shown.
void TfrmGCOutput::tvPlotChange(int nKind)
{
    if (nKind == tag_.nPlotKind || nKind < 0 || nKind > pkDeformation || nKind == pkHeading) return;
    // PaintPane and the print methods read the kind while they run. Changing it halfway would mix
    // two plots in one picture.
    if (mbPrinting || mbPainting_[0] || mbPainting_[1] || mbPainting_[2] || mbPainting_[3]) return;
    // Set before the rest, because ButtonsEnable, sbZoomExtentsClick, ShowStatusLookup and
    // LayoutPanes all read the new kind from the tag.
    tag_.nPlotKind = nKind;
    frmPopupInfo->hide();
    setWindowTitle(QStringLiteral("Tekenvenster %1: ").arg(tag_.nSlot) + QString::fromUtf8(kCaptionNames[nKind]));
    for (auto& p : panes_)
        p->SetPrintRuler(0);
    Pane(1)->ZoomClearStack();
    // Hidden until the end of the method, so the steps between the two layouts are not shown one
    // by one.
    CtlFrDraw->hide();
    // The member overview takes its limits from the chosen member, in ZoomMember; the other kinds
    // use those of the whole construction.
    if (nKind != pkMember) ResetLimits();
    ButtonsEnable();
    btnSelectMembers->setEnabled(nKind != pkMember && nKind != pkDeformation);
    if (!IsMultiPane(nKind)) {
        if (Hooks.EnableExportButtons) Hooks.EnableExportButtons(true, true);
        Pane(1)->SetPrintScaling(1);
        Pane(1)->Window()->show();
        for (int n = 2; n <= kPanes; ++n)
            Pane(n)->Window()->hide();
        for (QLabel* l : lblDraw)
            l->hide();
        grpMemberValues->hide();
        sbZoomExtentsClick();
        // The zoom to the limits is part of opening the plot, so it must not remain as a step to
        // go back to. ButtonsEnable follows because it reads the depth of this stack.
        Pane(1)->ZoomClearStack();
        ButtonsEnable();
        // Deformation reads entry 5 of the table; the other single-pane kinds read the entry with
        // their own number.
        const int ruler = nKind == pkDeformation ? 5 : nKind;
        Pane(1)->SetPrintRuler(static_cast<std::int16_t>(ganPrintRuler[static_cast<std::size_t>(ruler)]));
    } else {
        if (Hooks.EnableExportButtons) Hooks.EnableExportButtons(false, true);
        for (auto& p : panes_)
            p->SetPrintScaling(0);
        grpMemberValues->setVisible(nKind == pkMember);
        Pane(1)->Window()->show();
        // In the member overview the group box lies over pane 1, so its label only shows with all
        // lines together.
        lblDraw[0]->setVisible(nKind == pkAll);
        for (int n = 2; n <= kPanes; ++n) {
            Pane(n)->Window()->show();
            lblDraw[static_cast<std::size_t>(n - 1)]->show();
        }
        SynchronizeGraphProperties();
        sbZoomExtentsClick();
    }
    // The parent is pnlMember, so this enables or disables the label, the edit field and the
    // arrows together.
    edtMember->parentWidget()->setEnabled(nKind == pkMember);
    if (nKind == pkMember) {
        udMember->setMaximum(std::max(1, MemberCount()));
        MemberNrChange();
    }
    ShowStatusLookup();
    CtlFrDraw->show();
    // A change of kind does not resize the frame control, so OnResize cannot be relied on to place
    // the panes. Pane 1 in particular switches between a quarter and the full area here.
    LayoutPanes();
}

// Places the panes for the current kind and, with four panes, also renews their zoom.
// mbResizingPanel_ blocks nested calls, which the hide and show in ZoomMember could cause, and
// makes PaintPane skip panes that are only half arranged.
void TfrmGCOutput::LayoutPanes()
{
    if (mbResizingPanel_ || !panes_[0]) return;
    mbResizingPanel_ = true;
    QWidget* client = CtlFrDraw;
    const int kind = tag_.nPlotKind;
    if (IsMultiPane(kind)) {
        const int w = client->width(), h = client->height();
        // The second column and row take what is left, so an odd pixel is not lost: a width of 801
        // gives 400 and 401.
        const int w1 = w / 2, h1 = h / 2;
        const QRect r[4] = {QRect(1, 1, w1, h1), QRect(w1, 1, w - w1, h1), QRect(1, h1, w1, h - h1),
                            QRect(w1, h1, w - w1, h - h1)};
        for (int n = 1; n <= kPanes; ++n) {
            Pane(n)->Window()->setGeometry(r[n - 1]);
            lblDraw[static_cast<std::size_t>(n - 1)]->move(r[n - 1].topLeft() + QPoint(4, 4));
            // Raised after the pane, so the label stays visible on top of it. The group box is
            // raised after the loop for the same reason, and so covers pane 1 as well as its
            // label.
            lblDraw[static_cast<std::size_t>(n - 1)]->raise();
        }
        grpMemberValues->setGeometry(r[0]);
        grpMemberValues->raise();
        SynchronizeGraphProperties();
        if (kind == pkAll) sbZoomExtentsClick();
        else ZoomMember(mnMemberNr);
        mbResizingPanel_ = false;
    } else {
        Pane(1)->Window()->setGeometry(1, 1, client->width() - 1, client->height() - 1);
        mbResizingPanel_ = false;
    }
}

// Takes the world limits of the whole construction for pane 1 only; the other panes get them from
// SynchronizeGraphProperties. Top receives Y1 and Bottom Y2, the same order as in ZoomMember,
// where Top is the smaller y. Without a model the limits stay as they are.
void TfrmGCOutput::ResetLimits()
{
    const TConstruction* c = Model();
    if (!c) return;
    TLumoraCtrl& p = *Pane(1);
    p.SetWLimitsLeft(c->CGetLimitsX1());
    p.SetWLimitsRight(c->CGetLimitsX2());
    p.SetWLimitsTop(c->CGetLimitsY1());
    p.SetWLimitsBottom(c->CGetLimitsY2());
}

// Makes panes 2 to 4 follow pane 1 in grid, limits, axis direction, deformation flag, rulers and
// colours. Code that changes one of these sets it on pane 1 and then calls this. The current zoom
// is not copied, so callers zoom the panes themselves.
void TfrmGCOutput::SynchronizeGraphProperties()
{
    TLumoraCtrl& p = *Pane(1);
    p.SetColorCanvasBackground(OswOleColor(OswLibGetColor(11)));
    for (int n = 2; n <= kPanes; ++n) {
        TLumoraCtrl& q = *Pane(n);
        q.SetGridX(p.GridX()), q.SetGridY(p.GridY());
        q.SetWLimitsBottom(p.WLimitsBottom()), q.SetWLimitsRight(p.WLimitsRight());
        q.SetWLimitsTop(p.WLimitsTop()), q.SetWLimitsLeft(p.WLimitsLeft());
        q.SetIsYReversed(p.IsYReversed()), q.SetIsGridOn(p.IsGridOn()), q.SetIsSnapOn(p.IsSnapOn());
        q.SetIsDeformOn(p.IsDeformOn());
        q.SetHRulerUnit(p.HRulerUnit()), q.SetVRulerUnit(p.VRulerUnit());
        q.SetHasHRuler(p.HasHRuler()), q.SetHasVRuler(p.HasVRuler());
        q.SetColorCanvasBackground(p.ColorCanvasBackground()), q.SetColorGrid(p.ColorGrid());
    }
    // The canvas's own colour, a system colour resolved as the control resolves it.
    const QColor bg = platform::toQColor(platform::translateColor(OswOleColor(OswLibGetColor(11))));
    // The labels fill their own background, so without the canvas colour they would stand out as
    // blocks on the drawing.
    for (QLabel* l : lblDraw) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, bg);
        l->setPalette(pal);
    }
}

// Call this after the model or its results have changed. The cached diagrams go first, since they
// were made from the old results and the repaint would otherwise find them. The limits are set on
// pane 1 before they are copied to the other panes.
void TfrmGCOutput::RefreshFromModel(bool bDeformOn)
{
    for (TDiagramCache& d : diagrams_)
        d.Clear();
    CtlFrDraw->hide();
    Pane(1)->SetIsDeformOn(bDeformOn);
    if (tag_.nPlotKind != pkMember) ResetLimits();
    SynchronizeGraphProperties();
    CtlFrDraw->show();
    // The overview texts of the new results, and the member panes zoomed to where the member now lies.
    if (tag_.nPlotKind == pkMember) MemberNrChange();
    RefreshPanes();
}

void TfrmGCOutput::RefreshPanes()
{
    for (auto& p : panes_)
        if (p->Window()->isVisible()) p->Refresh();
}

// ---- Painting ----

void TfrmGCOutput::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Read at every show, so a changed gaFont[5] reaches the text box the next time the window
    // appears.
    txtMemberValues->setFont(QFont(QString::fromStdString(gaFont[5].Name), gaFont[5].Size));
    LayoutPanes();
}

void TfrmGCOutput::paintEvent(QPaintEvent* e)
{
    QWidget::paintEvent(e);
    const TConstruction* c = Model();
    if (c) {
        const TProbSpec& h = c->GetProbSpec();
        // The axis direction and grid are taken from the model at each repaint of the window, so
        // changed settings need no separate call. A step below 1e-8 counts as not set, and the
        // pane keeps the grid it had.
        for (auto& p : panes_) {
            p->SetIsYReversed(h.bDrawYAxisUp);
            if (std::fabs(h.dGridXStep) >= 1e-8) p->SetGridX(h.dGridXStep);
            if (std::fabs(h.dGridYStep) >= 1e-8) p->SetGridY(h.dGridYStep);
        }
    }
    // Runs once. Clearing the stack after the zoom leaves no earlier view to go back to, and from
    // here on pane 1's view changes reach the zoom window.
    if (mbFirstTime_) {
        Pane(1)->ZoomLimits();
        Pane(1)->ZoomClearStack();
        ButtonsEnable();
        mbFirstTime_ = false;
        if (frmZoom) frmZoom->UpdateZoomCanvas();
    }
}

// Draws pane n, counted from 1, for the current kind, load and member. Returns at once during a
// layout or when the same pane is already being painted, as drawing may trigger another paint. A
// project that is not open or not calculated leaves the pane without a drawing.
void TfrmGCOutput::PaintPane(int n)
{
    const std::size_t i = static_cast<std::size_t>(n - 1);
    if (mbResizingPanel_ || mbPainting_[i] || (n == 1 && mbClosing_)) return;
    mbPainting_[i] = true;
    TLumoraCtrl& g = *Pane(n);
    // On output the device's resolution sizes symbols and lines.
    OswSizeForCanvas(g, g.Window()->logicalDpiX(), g.Window()->logicalDpiY());
    TConstruction* c = Model();
    const int kind = tag_.nPlotKind;
    try {
        const TCanvasPenGuard pen(g);
        if (c && c->CProjectIsOpen() && c->CGetProjectCalculated()) {
            // Wraps the drawings of the whole construction: each starts with line style 0 and the
            // standard background, and gets the current load number.
            auto whole = [&](auto draw) {
                g.SetLineStyle(0);
                g.SetColorCanvasBackground(OswOleColor(OswLibGetColor(11)));
                draw(*c, g, mnLoadNum);
            };
            // Binds a diagram kind to the cache of this pane. Each pane has its own cache, so with
            // all lines together the three diagrams do not push each other out. RefreshFromModel
            // and UpdateComboLoadcase clear them.
            auto diagram = [&](TDiagramKind k) {
                return [this, i, k](TConstruction& m, TLumoraCtrl& ctrl, int nLoadNr) {
                    return CDrawDiagram(m, ctrl, nLoadNr, k, diagrams_[i]);
                };
            };
            // The number can be out of range, for example when the model has no members or has
            // lost some since the last MemberNrChange.
            const bool memberOk = mnMemberNr >= 1 && mnMemberNr <= MemberCount();
            if (n == 1) {
                switch (kind) {
                case pkMember:
                    if (memberOk) DrawMemberOverview(g);
                    break;
                case pkAxial: whole(diagram(TDiagramKind::dkAxial)); break;
                case pkShear: whole(diagram(TDiagramKind::dkShear)); break;
                case pkMoment: whole(diagram(TDiagramKind::dkMoment)); break;
                // With all lines together pane 1 shows the deformation, just as in the single
                // deformation plot.
                case pkAll:
                case pkDeformation: whole(CDrawDeformation); break;
                default: break;
                }
            } else if (kind == pkMember && memberOk) {
                static const decltype(&CDrawShearPerMember) perMember[3] = {CDrawShearPerMember, CDrawAxialPerMember,
                                                                             CDrawMomentPerMember};
                // Panes 2, 3 and 4 use entries 0, 1 and 2: shear, axial, moment, as in
                // kPaneLabels.
                perMember[n - 2](*c, g, mnLoadNum, mnMemberNr);
            } else if (kind == pkAll) {
                static const TDiagramKind frame[3] = {TDiagramKind::dkShear, TDiagramKind::dkAxial,
                                                      TDiagramKind::dkMoment};
                whole(diagram(frame[n - 2]));
            }
        }
    } catch (const std::exception&) {
        // A failed lookup leaves the pane as far as it was drawn; the next repaint tries again.
    }
    // Reached after a caught exception too. If the flag stayed set, the pane would never paint
    // again and tvPlotChange would refuse every other plot.
    mbPainting_[i] = false;
}

std::vector<std::string> TfrmGCOutput::MemberValueLines(const TConstruction& c, int L, int m)
{
    char buf[120];
    std::snprintf(buf, sizeof buf, "Beginknoop = %d; eindknoop = %d.", c.CGetMemberStartNode(m),
                  c.CGetMemberEndNode(m));
    std::vector<std::string> lines{buf};
    // The number q picks both the unit factor and the unit name: 17 for N, 18 for V and 19 for M.
    // N and V at the start and M at the end are shown with the opposite sign of the stored value,
    // so a stored N1 of -12.5 with factor 1 reads 12.50.
    struct Row {
        const char* format;
        double value;
        int q;
    } rows[] = {
        {"N begin = %8.2f (%s)", -c.CGetLMemForceN1(L, m), 17}, {"N eind  = %8.2f (%s)", c.CGetLMemForceN2(L, m), 17},
        {"V begin = %8.2f (%s)", -c.CGetLMemForceD1(L, m), 18}, {"V eind  = %8.2f (%s)", c.CGetLMemForceD2(L, m), 18},
        {"M begin = %8.2f (%s)", c.CGetLMemForceT1(L, m), 19},  {"M eind  = %8.2f (%s)", -c.CGetLMemForceT2(L, m), 19},
        {"M max.  = %8.2f (%s)", c.CGetMaxMMaxValue(L, m), 19}, {"M min.  = %8.2f (%s)", c.CGetMaxMMinValue(L, m), 19},
    };
    for (const Row& r : rows)
        lines.push_back(OswValueUnitText(r.format, r.value * c.GetUnitFactor(r.q), c.GetUnitName(r.q)));
    return lines;
}

// PaintPane has already checked that there is a model and that the member number is valid; this
// method relies on both.
void TfrmGCOutput::DrawMemberOverview(TLumoraCtrl& g)
{
    const TConstruction& c = *Model();
    OswChangeFontDraw(g, gaFont[4]);
    g.SetColorCanvasForeground(platform::OleColor{0});
    // Measured while gaFont[4] is set and kept for all lines, so the spacing does not change with
    // the switch to gaFont[5] further on.
    double s = g.WGetTextHeight(QStringLiteral("Wq09"));
    double y0 = g.WLimitsTop();
    // With a reversed y axis the upper edge of the pane lies at WLimitsBottom and text runs down
    // towards smaller y, so the step becomes negative.
    if (g.IsYReversed()) {
        y0 = g.WLimitsBottom();
        s = -s;
    }
    const double x = g.WLimitsLeft();
    const std::vector<std::string> lines = MemberValueLines(c, mnLoadNum, mnMemberNr);
    g.WDrawText(x, y0 + s, QStringLiteral("Staaf %1; ").arg(mnMemberNr) + QString::fromStdString(c.CGetLoadNumTitle(mnLoadNum)));
    g.WDrawText(x, y0 + 2 * s, QString::fromStdString(lines[0]));
    OswChangeFontDraw(g, gaFont[5]);
    // The title is at 1 step and the nodes at 2. The values start at k + 3 = 4, which leaves row 3
    // empty as a separation.
    for (std::size_t k = 1; k < lines.size(); ++k)
        g.WDrawText(x, y0 + static_cast<double>(k + 3) * s, QString::fromStdString(lines[k]));
}

// ---- Member overview ----

void TfrmGCOutput::MemberNrChange()
{
    if (mbClosing_) return;
    txtMemberValues->clear();
    const int count = MemberCount();
    int m = VekStrToInt(edtMember->text().toStdString(), INT32_MIN, INT32_MAX);
    // With 12 members, 0 becomes 1 and 99 becomes 12. Without members the number stays 1, and the
    // test on count below then leaves the text box empty.
    if (m <= 0) m = 1;
    if (m > count) m = std::max(1, count);
    mnMemberNr = m;
    if (const TConstruction* c = Model(); c && c->CProjectIsOpen() && m <= count) {
        QStringList text;
        for (const std::string& l : MemberValueLines(*c, mnLoadNum, m))
            text << QString::fromStdString(l);
        txtMemberValues->setPlainText(text.join(QLatin1Char('\n')));
    }
    // Without the blocker the corrected text would send textChanged again, from inside the handler
    // that may have called this method.
    const QSignalBlocker block(edtMember);
    edtMember->setText(QString::number(m));
    ZoomMember(mnMemberNr);
}

// Sets the world limits around one member and zooms all panes to them. Does nothing without a
// model or for a number out of range; mbZooming_ stops a nested call.
void TfrmGCOutput::ZoomMember(int nMember)
{
    const TConstruction* c = Model();
    if (!c || nMember < 1 || nMember > MemberCount() || mbZooming_) return;
    mbZooming_ = true;
    CtlFrDraw->hide();
    TLocalMemberData g;
    c->SetLocalMember(nMember, g);
    double dx = g.dDX, dy = g.dDY;
    // A member without length would give an empty rectangle, so a size of 1 by 1 is assumed for
    // the margin, which then becomes 0.2.
    if (std::fabs(dx) < 1e-8 && std::fabs(dy) < 1e-8) dx = dy = 1;
    // The margin is 20% of the larger extent and applies in both directions, so a horizontal
    // member still gets some height. From (0,0) to (4,0) it is 0.8: x runs from -0.8 to 4.8 and y
    // from -0.8 to 0.8. The limits add twice the margin, which gives -2.4 to 6.4 and -2.4 to 2.4.
    const double mg = std::max(0.2 * std::fabs(dx), 0.2 * std::fabs(dy));
    // The sign of dx tells which end is on the left, so a member drawn from right to left still
    // gives xmin below xmax. The next line does the same for y.
    const double xmin = (dx >= 0 ? g.dX1 : g.dX2) - mg, xmax = (dx >= 0 ? g.dX2 : g.dX1) + mg;
    const double ymin = (dy >= 0 ? g.dY1 : g.dY2) - mg, ymax = (dy >= 0 ? g.dY2 : g.dY1) + mg;
    TLumoraCtrl& p = *Pane(1);
    p.SetWLimitsLeft(xmin - 2 * mg);
    p.SetWLimitsRight(xmax + 2 * mg);
    p.SetWLimitsTop(ymin - 2 * mg);
    p.SetWLimitsBottom(ymax + 2 * mg);
    for (auto& q : panes_)
        q->ZoomInRect(xmin, ymin, xmax, ymax);
    SynchronizeGraphProperties();
    sbZoomExtentsClick();
    CtlFrDraw->show();
    mbZooming_ = false;
}

void TfrmGCOutput::UnitsUpdate()
{
    // The text box holds finished text with the units in it, so new units only appear when that
    // text is built again.
    if (tag_.nPlotKind == pkMember) MemberNrChange();
}

// ---- Loads ----

void TfrmGCOutput::UpdateComboLoadcase()
{
    for (TDiagramCache& d : diagrams_)
        d.Clear();
    // Clearing and filling the list sends currentIndexChanged; the flag makes cbLoadcaseChange
    // ignore those intermediate selections. The load number is therefore set explicitly at the
    // end.
    mbUpdatingLoads_ = true;
    cbLoadcase->setEnabled(false);
    if (const TConstruction* c = Model(); c && c->CProjectIsOpen()) {
        const int cases = c->CGetNum(ikLoadCase), combis = c->CGetNum(ikLoadCombination);
        // With one load case and no combinations there is nothing to choose.
        cbLoadcase->setEnabled(!(cases == 1 && combis == 0));
        cbLoadcase->clear();
        for (int k = 1; k <= cases; ++k)
            cbLoadcase->addItem(QStringLiteral("BG %1 : ").arg(k) + QString::fromStdString(c->CGetLoadingName(k)));
        // The names of combinations come after nine places for load cases, so combination 1 is
        // read at 10.
        for (int k = 1; k <= combis; ++k)
            cbLoadcase->addItem(QStringLiteral("BC %1 : ").arg(k) +
                                QString::fromStdString(c->CGetLoadingName(9 + k)));
    }
    int index = Model() ? Model()->LoadNumToIndex(mnLoadNum) - 1 : 0;
    // When the list has shrunk, the last entry is taken: index 4 in a list of three becomes 2. An
    // empty list gives -1, and the load number then stays as it was.
    if (index >= cbLoadcase->count()) index = cbLoadcase->count() - 1;
    cbLoadcase->setCurrentIndex(index);
    if (Model() && index >= 0) SetLoadNum(Model()->IndexToLoadNum(index + 1));
    mbUpdatingLoads_ = false;
}

// Load numbers start at 1, so zero and negative values fall back to the first load.
void TfrmGCOutput::SetLoadNum(int n) { mnLoadNum = n <= 0 ? 1 : n; }

void TfrmGCOutput::cbLoadcaseChange(int index)
{
    if (mbUpdatingLoads_ || index < 0 || !Model()) return;
    // The list counts from 0 and the model's load index from 1. The load number is a third
    // numbering, which the model translates.
    const int n = Model()->IndexToLoadNum(index + 1);
    if (n == mnLoadNum) return;
    SetLoadNum(n);
    if (tag_.nPlotKind == pkMember) MemberNrChange();
    RefreshPanes();
}

// ---- Mouse ----

int TfrmGCOutput::MemberUnderMouse()
{
    TConstruction* c = Model();
    if (!c || !c->CProjectIsOpen()) return 0;
    static TSense local;
    const TSense& sense = gSense ? *gSense : local;
    TRect r;
    return sense.SenseMember(c, *Pane(1), -1, r);
}

void TfrmGCOutput::Pane1MouseMove()
{
    if (mbClosing_) return;
    TLumoraCtrl& p = *Pane(1);
    ShowMouseLocation(p);
    const int m = MemberUnderMouse();
    ShowTip(m > 0 ? QStringLiteral("Staaf %1").arg(m) : QString(), p.SMouseLocationX(), p.SMouseLocationY());
    RestoreStatus();
}

void TfrmGCOutput::ShowMouseLocation(TLumoraCtrl& pane)
{
    if (!Hooks.StatusText) return;
    Hooks.StatusText(0, QString::fromStdString(KvFormat("x: %.2f", {pane.WMouseLocationX()})));
    Hooks.StatusText(1, QString::fromStdString(KvFormat("y:%.2f", {pane.WMouseLocationY()})));
}

// Puts the stored hint back in the status bar, msStatus1_ in field 3 and msStatus2_ in field 2.
// The mouse handlers call it at each move; fields 0 and 1 hold the coordinates.
void TfrmGCOutput::RestoreStatus()
{
    if (!Hooks.StatusText) return;
    Hooks.StatusText(3, msStatus1_);
    Hooks.StatusText(2, msStatus2_);
}

void TfrmGCOutput::UpdateZoomWindow()
{
    if (frmZoom && !mbClosing_) frmZoom->UpdateZoomRect(false);
}

// Shows the tip near position x, y of pane 1, or hides it for an empty text or when hints are off.
void TfrmGCOutput::ShowTip(const QString& text, int x, int y)
{
    if (!gbShowHints || text.isEmpty()) {
        txtLabel->hide();
        return;
    }
    txtLabel->setText(text);
    txtLabel->adjustSize();
    const QRect pane = Pane(1)->Window()->geometry();
    // Placed 16 pixels right of and 32 below the mouse, so (100,50) gives (116,82). A tip that
    // would cross the right or lower edge is moved back until it just fits.
    int lx = x + 16, ly = y + 32;
    if (lx + txtLabel->width() > pane.width()) lx = pane.width() - txtLabel->width();
    if (ly + txtLabel->height() > pane.height()) ly = pane.height() - txtLabel->height();
    txtLabel->move(pane.topLeft() + QPoint(lx, ly));
    txtLabel->raise();
    txtLabel->show();
}

// Prepares the popup menu when the right button goes down; Pane1MouseUp opens it. The member is
// looked up here, while the mouse is still over the drawing.
void TfrmGCOutput::Pane1MouseDown(int button, int, int)
{
    if (mbClosing_) return;
    frmPopupInfo->hide();
    if (button == kLeftButton) mbMouseDown1_ = true;
    if (button == kRightButton) {
        FMemberNrMenu_ = MemberUnderMouse();
        const bool has = FMemberNrMenu_ > 0;
        mnuMember_->setVisible(has);
        mnuSeparator_->setVisible(has);
        if (has) {
            mnuMember_->setText(QStringLiteral("Staaf %1 lijn tekenen").arg(FMemberNrMenu_));
            mnuMember_->setChecked(CGetDrawMemberDiagram(*Model(), FMemberNrMenu_));
        }
    }
}

void TfrmGCOutput::Pane1MouseUp(int button, int x, int y)
{
    if (mbClosing_) return;
    // The release only counts if the press was on this pane as well, so a button pressed elsewhere
    // and released here opens no value popup.
    if (button == kLeftButton && mbMouseDown1_) {
        const int m = MemberUnderMouse();
        if (m > 0) DisplayMemberValue(m, Pane(1)->WMouseLocationX(), Pane(1)->WMouseLocationY(), x, y);
        mbMouseDown1_ = false;
    }
    if (button == kRightButton) mnuDraw->popup(QCursor::pos());
    ShowStatusLookup();
}

// Shows the value at the clicked place in a popup, for the axial, shear and moment plots only. dX
// and dY are world coordinates, from which the place on the member is computed; nX and nY are
// pixels and only position the popup.
void TfrmGCOutput::DisplayMemberValue(int nMember, double dX, double dY, int nX, int nY)
{
    TConstruction* c = Model();
    const int kind = tag_.nPlotKind;
    if (!c || !c->CProjectIsOpen() || kind < pkAxial || kind > pkMoment) return;
    const double place = c->GetPlaceOnMember(nMember, dX, dY);
    static const char* const formats[3] = {"Normaalkracht = %.3f %s", "Dwarskracht = %.3f %s", "Moment = %.3f %s"};
    static const decltype(&GetMemberN) values[3] = {GetMemberN, GetMemberD, GetMemberM};
    // Needs pkAxial, pkShear and pkMoment to be consecutive. For the moment the offset is 2, which
    // picks the third format and function, and unit 17 + 2 = 19, the same unit as in
    // MemberValueLines.
    const int q = 17 + (kind - pkAxial);
    const double v = values[kind - pkAxial](*c, mnLoadNum, nMember, place) * c->GetUnitFactor(q);
    const std::string value = OswValueUnitText(formats[kind - pkAxial], v, c->GetUnitNameBraced(q));
    const QStringList lines{QString::fromStdString(KvFormat("Plaats = %.5f", {place})), QString::fromStdString(value)};
    frmPopupInfo->Show(QStringLiteral("Staaf %1").arg(nMember), lines,
                       CtlFrDraw->mapToGlobal(QPoint(0, 0)) + QPoint(nX, nY));
}

bool TfrmGCOutput::eventFilter(QObject* watched, QEvent* e)
{
    // The event carries the device and the target rectangle, so one method draws the legend for
    // every output. Returning true ends the handling here, so the widget itself does not process
    // the event.
    if (watched == CtlGrLegend && e->type() == platform::RenderEvent::eventType()) {
        auto* render = static_cast<platform::RenderEvent*>(e);
        if (render->device()) CtlGrLegendPaint(*render->device(), render->target());
        return true;
    }
    if (watched == txtMemberValues && e->type() == QEvent::MouseMove) RestoreStatus();
    return QWidget::eventFilter(watched, e);
}

// ---- Status and zoom ----

void TfrmGCOutput::ShowStatusLookup()
{
    switch (tag_.nPlotKind) {
    case pkAxial: ShowStatus(QStringLiteral("Klik op een plaats van een staaf om de normaalkracht op te vragen")); break;
    case pkShear: ShowStatus(QStringLiteral("Klik op een plaats van een staaf om de dwarskracht op te vragen")); break;
    case pkMoment: ShowStatus(QStringLiteral("Klik op een plaats van een staaf om het moment op te vragen")); break;
    default: ShowStatus(QString()); break;
    }
}

void TfrmGCOutput::ShowStatus(const QString& s)
{
    msStatus1_ = s;
    msStatus2_ = QStringLiteral(" ");
    RestoreStatus();
}

void TfrmGCOutput::ButtonsEnable()
{
    const bool multi = IsMultiPane(tag_.nPlotKind);
    // Going back is possible only for a single pane with at least one stored view.
    const bool back = !multi && Pane(1)->ZoomStackDepth() >= 1;
    for (int i = 0; i < 4; ++i)
        mnuZoom_[static_cast<std::size_t>(i)]->setEnabled(!multi);
    mnuZoom_[4]->setEnabled(back);
    // Hooks is shared by all drawing windows, so only the active one may set the common buttons;
    // an inactive window would overwrite them with its own state. FormActivate calls this again
    // when the window gets its turn.
    if (Hooks.EnableZoomButtons && isActiveWindow()) Hooks.EnableZoomButtons(!multi, !multi, !multi, !multi, back);
}

// Always zooms pane 1 to its limits, and the other panes too when they are in use. The limits must
// be right beforehand, through ResetLimits or ZoomMember followed by SynchronizeGraphProperties.
void TfrmGCOutput::sbZoomExtentsClick()
{
    Pane(1)->ZoomLimits();
    if (IsMultiPane(tag_.nPlotKind))
        for (int n = 2; n <= kPanes; ++n)
            Pane(n)->ZoomLimits();
}

void TfrmGCOutput::sbZoomRectClick()
{
    ShowStatus(QStringLiteral("Geef met de muis de rechthoek aan waarop ingezoomd moet worden"));
    Pane(1)->ZoomRect();
}

void TfrmGCOutput::sbZoomInClick()
{
    ShowStatus(QStringLiteral("Klik met de muis op het punt waarop ingezoomd moet worden"));
    // The factor must be set before ZoomPoint, because zooming in and out share that call: 0.5
    // here and 2 in sbZoomOutClick.
    Pane(1)->SetZoomFactor(0.5);
    Pane(1)->ZoomPoint();
}

void TfrmGCOutput::sbZoomOutClick()
{
    ShowStatus(QStringLiteral("Klik met de muis op het punt waarop uitgezoomd moet worden"));
    Pane(1)->SetZoomFactor(2);
    Pane(1)->ZoomPoint();
}

void TfrmGCOutput::sbZoomBackClick() { Pane(1)->ZoomOut(); }

void TfrmGCOutput::closeEvent(QCloseEvent* e)
{
    // From here on pane 1 no longer paints, and the mouse handlers and MemberNrChange return at
    // once.
    mbClosing_ = true;
    frmPopupInfo->hide();
    QWidget::closeEvent(e);
}

// ---- Activation ----

void TfrmGCOutput::FormActivate()
{
    const int kind = tag_.nPlotKind;
    if (Hooks.EnableExportButtons) Hooks.EnableExportButtons(mbFirstTime_ || !IsMultiPane(kind), true);
    if (Hooks.EnablePrintWindowButtons) Hooks.EnablePrintWindowButtons(true, true);
    if (Hooks.EnableEditButtons) Hooks.EnableEditButtons(false, false, false, true, false);
    RestoreStatus();
    ButtonsEnable();
    // The model may have gained or lost members while another window was active. If the maximum
    // drops below the current value, the spin box lowers its value and sends valueChanged, which
    // selects another member.
    udMember->setMaximum(std::max(1, MemberCount()));
}

// ---- Printing and export ----

void TfrmGCOutput::SetPaneLabels(bool bShown)
{
    for (int i = 0; i < kPanes; ++i)
        lblDraw[static_cast<std::size_t>(i)]->setText(bShown ? QString::fromUtf8(kPaneLabels[i]) : QString());
}

// Common preparation for print and preview. The caller must hold the returned guard during the
// output, since the limits of pane 1 come back when it is destroyed. With four panes the guard
// gets no pane.
std::unique_ptr<TPrintLimitsGuard> TfrmGCOutput::BeforePrint()
{
    auto limits = std::make_unique<TPrintLimitsGuard>(IsMultiPane(tag_.nPlotKind) ? nullptr : Pane(1));
    OswFrameSetLegend(*CtlFrDraw, CtlGrLegend);
    OswHideTip(txtLabel);
    SetPaneLabels(false);
    CtlFrDraw->SetOrientation(static_cast<std::int16_t>(Hooks.Output.Orientation()));
    OswFrameFillTitleBlock(*CtlFrDraw, Model());
    return limits;
}

void TfrmGCOutput::sbPrintClick()
{
    if (!Hooks.Output.Frame || !PrintEnabled()) return;
    {
        const std::unique_ptr<TPrintLimitsGuard> limits = BeforePrint();  // the limits come back on leaving
        // While this is set, tvPlotChange refuses another plot. The rollback resets it on leaving
        // the block, also after an exception.
        const QScopedValueRollback<bool> printing(mbPrinting, true);
        Hooks.Output.Frame(*CtlFrDraw, *Pane(1), 2, false);
    }
    SetPaneLabels(true);
}

void TfrmGCOutput::sbPreviewClick()
{
    if (!Hooks.Output.Frame) return;
    if (Hooks.Output.CheckPageSize && !Hooks.Output.CheckPageSize()) return;
    {
        const std::unique_ptr<TPrintLimitsGuard> limits = BeforePrint();
        const QScopedValueRollback<bool> previewing(mbPreviewing, true);
        Hooks.Output.Frame(*CtlFrDraw, *Pane(1), 1, false);
    }
    SetPaneLabels(true);
}

void TfrmGCOutput::DoCopy()
{
    // Unlike print and preview, copying does not go through BeforePrint, so the tip and the labels
    // are handled here.
    OswHideTip(txtLabel);
    SetPaneLabels(false);
    {
        const QScopedValueRollback<bool> printing(mbPrinting, true);
        OswFrameCopyToClipboard(*CtlFrDraw, Model(), Hooks.Output);
    }
    SetPaneLabels(true);
}

int TfrmGCOutput::ExportWMF(const std::string& fileName, bool placeable)
{
    return OswFrameWriteMetafile(*CtlFrDraw, Model(), Hooks.Output, QString::fromStdString(fileName), placeable);
}

int TfrmGCOutput::DXFWriteFile(const std::string& fileName)
{
    // Writes pane 1 only, and turns every result other than 0 into -1.
    return Pane(1)->DXFWriteFile(platform::OleHandle{}, QString::fromStdString(fileName)) == 0 ? 0 : -1;
}

// Writes the title of the current load. For the force diagrams a warning line follows when some
// members are not selected for drawing, so a reader of the page does not take a missing line for a
// zero force.
void TfrmGCOutput::CtlGrLegendPaint(platform::DrawDevice& dc, const platform::DevRect& r)
{
    TConstruction* c = Model();
    if (!c || !c->CProjectIsOpen()) return;
    QStringList lines{QString::fromStdString(c->CGetLoadNumTitle(mnLoadNum))};
    const int kind = tag_.nPlotKind;
    if (kind >= pkAxial && kind <= pkAll && !AllMembersSelectedForDiagramDrawing(*c))
        lines << QStringLiteral("WAARSCHUWING: krachtlijnen zijn niet voor alle staven getekend");
    OswDrawLegendLines(dc, r, gaFont[4], lines);
}

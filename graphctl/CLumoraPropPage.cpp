// Property page of the graph control.
#include "graphctl/CLumoraPropPage.h"

#include "graphctl/LumoraMembers.h"
#include "graphctl/LumoraModule.h"
#include "platform/core/Dispatch.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {
// Edits two ruler properties of a dispatch object through two check boxes. SetObject and
// CreatePage may come in either order, since both end in ReadProperties, which copies the object's
// values to the fields and to the boxes that exist by then. Apply goes the other way, from the
// boxes to the fields and on to the object.
constexpr platform::DispId kHasHRuler = lumora::dispid::HasHRuler;
constexpr platform::DispId kHasVRuler = lumora::dispid::HasVRuler;
}  // namespace

CLumoraPropPage::CLumoraPropPage() { lumora::LockModule(); }

CLumoraPropPage::~CLumoraPropPage()
{
    if (m_pObject) m_pObject->Release();
    // The QPointer turns null once a parent has deleted the widget, and deleting null does
    // nothing.
    delete m_pPage.data();
    lumora::UnlockModule();
}

platform::HRESULT CLumoraPropPage::QueryInterface(const platform::Guid& iid, void** out)
{
    if (!out) return platform::E_POINTER;
    *out = nullptr;
    if (iid != platform::IID_IUnknown && iid != platform::IID_IPropertyPage) return platform::E_NOINTERFACE;
    *out = static_cast<platform::IPropertyPage*>(this);
    AddRef();
    return platform::S_OK;
}

std::uint32_t CLumoraPropPage::AddRef() { return ++m_nRefs; }

std::uint32_t CLumoraPropPage::Release()
{
    // The new count is kept in a local because no member may be read after the delete. Counting
    // starts at 1, so the creator already owns a reference.
    const std::uint32_t n = --m_nRefs;
    if (n == 0) delete this;
    return n;
}

platform::HRESULT CLumoraPropPage::SetObject(platform::IDispatch* object)
{
    // Referenced before the old object is released, so setting the same object again cannot drop
    // its last reference in between.
    if (object) object->AddRef();
    if (m_pObject) m_pObject->Release();
    m_pObject = object;
    ReadProperties();
    return platform::S_OK;
}

void CLumoraPropPage::ReadProperties()
{
    if (!m_pObject) return;
    m_bHRuler = platform::dispatchCall<bool>(m_pObject, kHasHRuler, platform::InvokeKind::PropertyGet, nullptr);
    m_bVRuler = platform::dispatchCall<bool>(m_pObject, kHasVRuler, platform::InvokeKind::PropertyGet, nullptr);
    if (m_pHRuler) m_pHRuler->setChecked(m_bHRuler);
    if (m_pVRuler) m_pVRuler->setChecked(m_bVRuler);
}

platform::HRESULT CLumoraPropPage::CreatePage(QWidget* parent, QWidget** page)
{
    if (!page) return platform::E_POINTER;
    // Built once: a later call returns the same widget and ignores its parent argument.
    if (!m_pPage) {
        m_pPage = new QWidget(parent);
        m_pPage->setWindowTitle(QStringLiteral("Algemeen"));
        auto* layout = new QVBoxLayout(m_pPage);
        m_pHRuler = new QCheckBox(QStringLiteral("Horizontal ruler on"), m_pPage);
        m_pVRuler = new QCheckBox(QStringLiteral("Vertical ruler on"), m_pPage);
        layout->addWidget(m_pHRuler);
        layout->addWidget(m_pVRuler);
        layout->addStretch();
        ReadProperties();
    }
    *page = m_pPage;
    return platform::S_OK;
}

platform::HRESULT CLumoraPropPage::Apply()
{
    if (m_pHRuler) m_bHRuler = m_pHRuler->isChecked();
    if (m_pVRuler) m_bVRuler = m_pVRuler->isChecked();
    if (!m_pObject) return platform::E_UNEXPECTED;
    platform::HRESULT h1 = platform::S_OK, h2 = platform::S_OK;
    platform::dispatchCall<void>(m_pObject, kHasHRuler, platform::InvokeKind::PropertyPut, &h1, m_bHRuler);
    platform::dispatchCall<void>(m_pObject, kHasVRuler, platform::InvokeKind::PropertyPut, &h2, m_bVRuler);
    // Both properties are written even if the first put fails; the first failure is the one
    // reported.
    return platform::Failed(h1) ? h1 : h2;
}

// Property page of the table control.
#include "tablectl/CNesvikPropPage.h"

#include "tablectl/NesvikIds.h"
#include "tablectl/NesvikModule.h"

#include <QLabel>

// Runs a reference-counted property page that keeps the object it was given and builds its window
// only when first asked for it. The constructor holds a module lock until the destructor, and the
// count starts at one, so the creator owns the first reference and gives it up with Release.
// SetObject must have supplied an object before Apply succeeds.
CNesvikPropPage::CNesvikPropPage() { nesvik::LockModule(); }

CNesvikPropPage::~CNesvikPropPage()
{
    if (m_pObject)
        m_pObject->Release();
    // The guarded pointer is null if a parent widget has already destroyed the page, so this can't
    // delete it twice.
    delete m_pPage.data();
    nesvik::UnlockModule();
}

platform::HRESULT CNesvikPropPage::QueryInterface(const platform::Guid& iid, void** out)
{
    if (!out)
        return platform::E_POINTER;
    *out = nullptr;
    if (iid != platform::IID_IUnknown && iid != platform::IID_IPropertyPage)
        return platform::E_NOINTERFACE;
    *out = static_cast<platform::IPropertyPage*>(this);
    AddRef();
    return platform::S_OK;
}

std::uint32_t CNesvikPropPage::AddRef() { return ++m_nRefs; }

std::uint32_t CNesvikPropPage::Release()
{
    // The count is kept in a local because the member is gone after the delete.
    const std::uint32_t n = --m_nRefs;
    if (n == 0)
        delete this;
    return n;
}

platform::HRESULT CNesvikPropPage::SetObject(platform::IDispatch* object)
{
    // Taking the new reference first keeps the object alive when the same one is set again.
    if (object)
        object->AddRef();
    if (m_pObject)
        m_pObject->Release();
    m_pObject = object;
    return platform::S_OK;
}

platform::HRESULT CNesvikPropPage::CreatePage(QWidget* parent, QWidget** page)
{
    if (!page)
        return platform::E_POINTER;
    if (!m_pPage) {
        // 250 × 62 dialog units of an 8-point font; the text at (7, 25), 229 × 16 units.
        m_pPage = new QWidget(parent);
        m_pPage->setWindowTitle(QString::fromLatin1(nesvik::kPropPageCaption));
        m_pPage->resize(375, 101);
        auto* text = new QLabel(QStringLiteral("Nesvik table control: fonts and colours are set on their own pages."),
                                m_pPage);
        // One unit is 1.5 pixels across and 1.625 down: 25 × 1.625 = 40.6 gives 41, and 229 × 1.5
        // = 343.5 gives 344.
        text->setGeometry(10, 41, 344, 26);
        text->setWordWrap(true);
    }
    *page = m_pPage;
    return platform::S_OK;
}

platform::HRESULT CNesvikPropPage::Apply() { return m_pObject ? platform::S_OK : platform::E_UNEXPECTED; }

// Property page of the graph control: two check boxes for the ruler bands, bound to the
// properties HasHRuler and HasVRuler of the object it edits.
#pragma once

#include "platform/core/Component.h"

#include <QPointer>
#include <QWidget>

#include <atomic>

class QCheckBox;

class CLumoraPropPage final : public platform::IPropertyPage {
public:
    CLumoraPropPage();
    virtual ~CLumoraPropPage();

    platform::HRESULT QueryInterface(const platform::Guid& iid, void** out) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    platform::HRESULT SetObject(platform::IDispatch* object) override;
    platform::HRESULT CreatePage(QWidget* parent, QWidget** page) override;
    platform::HRESULT Apply() override;

    bool m_bHRuler = false;  // the two fields of the page
    bool m_bVRuler = false;

private:
    void ReadProperties();

    std::atomic<std::uint32_t> m_nRefs{1};
    platform::IDispatch* m_pObject = nullptr;
    QPointer<QWidget> m_pPage;
    QCheckBox* m_pHRuler = nullptr;
    QCheckBox* m_pVRuler = nullptr;
};

// Property page of the table control: the "General" page with its placeholder text; it
// exchanges no properties (fonts and colours have the system's own pages).
#pragma once

#include "platform/core/Component.h"

#include <QPointer>
#include <QWidget>

#include <atomic>

class CNesvikPropPage final : public platform::IPropertyPage {
public:
    CNesvikPropPage();
    virtual ~CNesvikPropPage();

    platform::HRESULT QueryInterface(const platform::Guid& iid, void** out) override;
    std::uint32_t AddRef() override;
    std::uint32_t Release() override;
    platform::HRESULT SetObject(platform::IDispatch* object) override;
    platform::HRESULT CreatePage(QWidget* parent, QWidget** page) override;
    platform::HRESULT Apply() override;

private:
    std::atomic<std::uint32_t> m_nRefs{1};
    platform::IDispatch* m_pObject = nullptr;
    QPointer<QWidget> m_pPage;
};

// A table control with its window on a shown host, a sink that records the events it fires,
// and the key presses of a user (modifiers pressed and released as keys of their own).
#pragma once

#include "tablectl/CNesvikCtrl.h"
#include "FakeNesvik.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace nesvik_test {

// Records the events the control fires, by id.
struct RecordingSink final : platform::IDispatch {
    std::vector<platform::DispId> ids;
    std::vector<std::pair<platform::DispId, int>> keyCodes;  // the key events with their code
    platform::HRESULT QueryInterface(const platform::Guid&, void** out) override
    {
        *out = this;
        return platform::S_OK;
    }
    std::uint32_t AddRef() override { return 2; }
    std::uint32_t Release() override { return 1; }
    platform::HRESULT GetIdOfName(const char*, platform::DispId*) override { return platform::E_NOTIMPL; }
    platform::HRESULT Invoke(platform::DispId id, platform::InvokeKind, const platform::Variant* args, int count,
                             platform::Variant*) override
    {
        ids.push_back(id);
        std::int16_t* code = nullptr;
        if (count > 0 && args[0].toPI2(&code) && code)
            keyCodes.emplace_back(id, *code);
        if (throws)
            throw std::runtime_error("kapot");
        return platform::S_OK;
    }
    bool throws = false;
    int Count(platform::DispId id) const { return int(std::count(ids.begin(), ids.end(), id)); }
};

class NesvikControlBase {
protected:
    void CreateControl()
    {
        host.resize(560, 300);
        ctrl = new CNesvikCtrl();
        QWidget* w = nullptr;
        ASSERT_EQ(ctrl->CreateControlWindow(&host, &w), platform::S_OK);
        window = w;
        window->setGeometry(0, 0, 560, 300);
        host.show();
        QApplication::processEvents();
        ctrl->Engine().SetMessages(&messages);
        std::uint32_t cookie = 0;
        ctrl->Advise(&sink, &cookie);
    }
    void DestroyControl()
    {
        ctrl->DestroyControlWindow();
        ctrl->Release();
    }
    // One column of each type and some rows.
    void FillTable(std::int16_t rows)
    {
        ctrl->AddStrCol(1, 1, "Naam", 8, 0, 20, "");
        ctrl->AddIntCol(2, 2, "Aantal", 6, 2, 0, 0, 100, 0);
        ctrl->AddDblCol(3, 3, "Lengte@N[m]", 8, 2, 0.0, -1e6, 1e6, false, 2, 0);
        ctrl->TSetNumRows(rows);
    }
    // FillTable's columns, then an option and a Boolean column.
    void FillEveryType(std::int16_t rows)
    {
        FillTable(rows);
        const platform::Variant options[] = {platform::Variant(u"Staal"), platform::Variant(u"Beton"),
                                             platform::Variant(u"Hout")};
        ctrl->AddOptCol(4, 4, "Materiaal", 8, 0, 0, platform::Variant::array(options, 3));
        ctrl->AddBlnCol(5, 5, "Vast", 6, 1, false, "Ja", "Nee");
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(window, key, m); }
    // The widget that has the keyboard now (an open editor or the control's window).
    QWidget* KeyTarget() const
    {
        QWidget* focus = QApplication::focusWidget();
        return focus && window->isAncestorOf(focus) ? focus : window;
    }
    // Types text as a user does: a Shift press of its own before a capital, released after it.
    void Type(const QString& text)
    {
        for (QChar c : text) {
            const bool capital = c.isUpper();
            if (capital)
                QTest::keyPress(KeyTarget(), Qt::Key_Shift);
            QTest::keyClick(KeyTarget(), c.toLatin1(), capital ? Qt::ShiftModifier : Qt::NoModifier);
            if (capital)
                QTest::keyRelease(KeyTarget(), Qt::Key_Shift, Qt::ShiftModifier);
        }
    }
    // A key pressed and released at the widget that has the keyboard.
    void Press(Qt::Key key) { QTest::keyClick(KeyTarget(), key); }

    QWidget host;
    CNesvikCtrl* ctrl = nullptr;
    QWidget* window = nullptr;
    FakeMessages messages;
    RecordingSink sink;
};

class NesvikControl : public NesvikControlBase, public ::testing::Test {
protected:
    void SetUp() override { CreateControl(); }
    void TearDown() override { DestroyControl(); }
};

}  // namespace nesvik_test

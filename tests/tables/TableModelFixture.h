// A test fixture that puts a fresh, open frame with one load case in place of the program's model,
// with the table window under test; both go at the end of the test.
#pragma once

#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "tables/input/TTableInputForm.h"

#include <gtest/gtest.h>

#include <memory>

class TableModelFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = gpConstruction;
        gpConstruction = &c;
        c.CFrameInit();
        c.CSetSelfPointer(&gpConstruction);
        c.CSetProjectIsOpen(true);
        c.CSetNum(ikLoadCase, 1);
    }
    void TearDown() override
    {
        form.reset();
        gpConstruction = saved;
    }

    void AddNode(double x, double y)
    {
        const int n = c.CSetNum(ikNode, c.CGetNum(ikNode) + 1);
        c.CSetNodeX(n, x);
        c.CSetNodeY(n, y);
    }

    TConstruction c;
    TConstruction* saved = nullptr;
    std::unique_ptr<TTableInputForm> form;
};

// Fuzz target of text pasted into the input tables: a simply supported beam with a distributed
// load, then the bytes (table, column, row, text) pasted into one of the nine input tables as the
// user pastes, the frame calculated, and the result tables shown. A calculation that succeeds
// must give finite results only.
#include "FuzzQt.h"
#include "model/OswCalculate.h"
#include "model/OswMessages.h"
#include "model/OswVar.h"
#include "model/TConstruction.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/TextClipboard.h"
#include "tables/input/TTableInputForm.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>

namespace {

// Sets up a small valid frame, lets one paste disturb it, and checks what the calculation makes of
// it. The first three bytes of an input choose the table and cell, and the rest is the pasted
// text. One static model serves all inputs, so it is filled anew before each form is made. The
// form and the calculation work on that same model, and the results are read from it only when it
// reports itself calculated.
void Beam(TConstruction& c)
{
    c.CFrameInit();
    c.CSetProjectIsOpen(true);
    c.CSetNum(ikLoadCase, 1);
    c.CSetNum(ikNode, 2);
    c.CSetNodeX(1, 0.0);
    c.CSetNodeY(1, 0.0);
    c.CSetNodeX(2, 6.0);
    c.CSetNodeY(2, 0.0);
    c.CSetNum(ikSection, 1);
    c.CSetSectionName(1, "HE 160B");
    c.CSetSectionE(1, 2.1e8);
    c.CSetSectionA(1, 5.425e-3);
    c.CSetSectionI(1, 2.492e-5);
    c.CSetSectionW(1, 3.115e-4);
    c.CSetNum(ikMember, 1);
    c.CSetMemberStartNode(1, 1);
    c.CSetMemberEndNode(1, 2);
    c.CSetMemberType(1, 1);
    c.CSetMemberProfileName(1, "HE 160B");
    c.CSetMemberProfileNr(1, 1);
    c.CSetNum(ikSupport, 2);
    c.CSetSupportNode(1, 1);
    c.CSetSupportType(1, 3);
    c.CSetSupportNode(2, 2);
    c.CSetSupportType(2, 2);
    c.CSetNum(ikMemberLoad, 1);
    c.CSetMemberLoadLCase(1, 1);
    c.CSetMemberLoadMember(1, 1);
    c.CSetMemberLoadType(1, 9);
    // Places 0.0 and 6.0 match the x of the two nodes and both values are -10.0, so the load is
    // even over the whole member.
    c.CSetMemberLoadPlace1(1, 0.0);
    c.CSetMemberLoadPlace2(1, 6.0);
    c.CSetMemberLoadValue1(1, -10.0);
    c.CSetMemberLoadValue2(1, -10.0);
}

// Stops the process on an infinity or a NaN. abort is not an exception, so the catch around the
// calls in CheckResults cannot hide it.
void Finite(double v)
{
    if (!std::isfinite(v))
        std::abort();
}

// Every result of every load case; indexes the tables refuse are skipped.
void CheckResults(const TConstruction& c)
{
    // Read from the model again, because the paste may have changed the counts that Beam set.
    const int nodes = c.CGetNum(ikNode), members = c.CGetNum(ikMember), supports = c.CGetNum(ikSupport);
    for (int load = 1; load <= c.CGetNum(ikLoadCase); ++load) {
        const auto each = [](auto get) {
            try {
                Finite(get());
            } catch (const std::exception&) {
            }
        };
        // Displacements are numbered through, three to a node: the two nodes of the unchanged beam
        // give 1 to 6.
        for (int e = 1; e <= 3 * nodes; ++e)
            each([&] { return c.CGetDisplacement(load, e); });
        for (int s = 1; s <= supports; ++s) {
            each([&] { return c.CGetSupportForceRX(load, s); });
            each([&] { return c.CGetSupportForceRY(load, s); });
            each([&] { return c.CGetSupportForceRM(load, s); });
        }
        for (int m = 1; m <= members; ++m) {
            each([&] { return c.CGetLMemForceN1(load, m); });
            each([&] { return c.CGetLMemForceN2(load, m); });
            each([&] { return c.CGetLMemForceD1(load, m); });
            each([&] { return c.CGetLMemForceD2(load, m); });
            each([&] { return c.CGetLMemForceT1(load, m); });
            each([&] { return c.CGetLMemForceT2(load, m); });
            each([&] { return c.CGetMaxMMinValue(load, m); });
            each([&] { return c.CGetMaxMMaxValue(load, m); });
            each([&] { return c.CGetMaxMMinPlace(load, m); });
            each([&] { return c.CGetMaxMMaxPlace(load, m); });
        }
        each([&] { return c.CGetAbsMaxN(load); });
        each([&] { return c.CGetAbsMaxD(load); });
        each([&] { return c.CGetAbsMaxM(load); });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Three bytes are needed for the choices below; with exactly three, the pasted text is empty.
    if (size < 3)
        return 0;
    fuzz_qt::App();
    static TConstruction c;
    static platform::TScriptedMessageBoxes boxes;
    static platform::TFakeTextClipboard clipboard;
    static TOswNullMessages messages;
    gpConstruction = &c;
    c.CSetSelfPointer(&gpConstruction);
    Beam(c);
    // The lambda needs no capture because c and messages are static; as locals they would not be
    // usable here.
    TTableInputForm::CalculateProject = [] { Calculate(c, messages); };

    // The remainders keep each choice in range, whatever the byte: 20 gives table 1 + 20 % 9 = 3.
    // Columns run from 1 to 12 and rows from 1 to 4.
    const int table = 1 + data[0] % 9;
    const int column = 1 + data[1] % 12;
    const int row = 1 + data[2] % 4;
    clipboard.SetText(QString::fromUtf8(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3)));
    {
        // The form lives only in this block, so it is gone before the next input refills the
        // model.
        auto form = std::make_unique<TTableInputForm>(1);
        form->SelectTable(table);
        TInputTabledlg& d = *form->InputTableDlg();
        d.Table().SelectCell(column, row);
        // As the commands of the program do: a refused cell stops the paste with its message.
        try {
            d.HandlePaste();
        } catch (const std::exception&) {
        }
        // Runs after a refused paste too, so cells filled before the refusal are calculated as
        // well.
        Calculate(c, messages);
        if (c.CGetProjectCalculated()) {
            CheckResults(c);
            // The result tables are opened only after a successful calculation, once the values
            // have passed the check.
            for (int result = 11; result <= 17; ++result)
                form->SelectTable(result);
        }
    }
    return 0;
}

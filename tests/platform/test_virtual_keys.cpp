// Windows input codes of Qt keys, buttons and modifiers.
#include "platform/gui/VirtualKeys.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(VirtualKeys, NamedKeysHaveTheirCodesAndPunctuationNone)
{
    const struct {
        int key;
        Qt::KeyboardModifiers modifiers;
        int code;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, 'A'},
        {Qt::Key_Z, Qt::NoModifier, 'Z'},
        {Qt::Key_7, Qt::KeypadModifier, '7'},
        {Qt::Key_F2, Qt::NoModifier, 0x71},
        {Qt::Key_F24, Qt::NoModifier, 0x87},
        {Qt::Key_Enter, Qt::KeypadModifier, 0x0D},
        {Qt::Key_PageUp, Qt::NoModifier, 0x21},
        {Qt::Key_Down, Qt::NoModifier, 0x28},
        {Qt::Key_Delete, Qt::NoModifier, 0x2E},
        {Qt::Key_Comma, Qt::KeypadModifier, 0x6E},
        {Qt::Key_Period, Qt::NoModifier, 0},
        // Qt's codes of these equal the codes of Page Up, End, the arrows and Insert.
        {Qt::Key_Exclam, Qt::NoModifier, 0},
        {Qt::Key_NumberSign, Qt::NoModifier, 0},
        {Qt::Key_ParenLeft, Qt::NoModifier, 0},
        {Qt::Key_Minus, Qt::NoModifier, 0},
        {Qt::Key_AsciiTilde, Qt::NoModifier, 0},
        {Qt::Key_Eacute, Qt::NoModifier, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(virtualKey(c.key, c.modifiers), c.code) << std::hex << c.key;
    EXPECT_EQ(stockButtons(Qt::LeftButton | Qt::MiddleButton), 5);
    EXPECT_EQ(stockShift(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier), 5);
}

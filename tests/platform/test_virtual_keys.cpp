// Windows input codes of Qt keys, buttons and modifiers.
#include "platform/gui/VirtualKeys.h"

#include <gtest/gtest.h>

using namespace platform;

// Works from one table: each row gives a Qt key with its modifiers and the code expected from
// virtualKey. The two checks after the loop cover the button and modifier masks, which have no
// table.
TEST(VirtualKeys, KeysHaveTheirWindowsCodes)
{
    // The same Qt key stands in several rows on purpose, because the modifiers decide the code.
    // Key_7 gives '7' (0x37) on the main block but 0x67 with the keypad flag, and Key_Asterisk
    // gives '8' with Shift but 0x6A on the keypad. A lookup by key alone would fail one row of
    // each pair.
    const struct {
        // Qt reports a shifted symbol as that symbol, so Shift+1 arrives here as Key_Exclam, while
        // a letter keeps one key value with or without Shift.
        int key;
        Qt::KeyboardModifiers modifiers;
        // Letters and digits have their capital ASCII value as code, hence the character literals.
        // 0 means that the key has no code.
        int code;
    } cases[] = {
        {Qt::Key_A, Qt::NoModifier, 'A'},
        {Qt::Key_Z, Qt::ShiftModifier, 'Z'},
        {Qt::Key_7, Qt::NoModifier, '7'},
        {Qt::Key_F2, Qt::NoModifier, 0x71},
        {Qt::Key_F24, Qt::NoModifier, 0x87},
        {Qt::Key_Backtab, Qt::ShiftModifier, 0x09},
        {Qt::Key_PageUp, Qt::NoModifier, 0x21},
        {Qt::Key_Down, Qt::NoModifier, 0x28},
        {Qt::Key_Delete, Qt::NoModifier, 0x2E},
        {Qt::Key_Pause, Qt::NoModifier, 0x13},
        {Qt::Key_CapsLock, Qt::NoModifier, 0x14},
        {Qt::Key_Print, Qt::NoModifier, 0x2C},
        {Qt::Key_Menu, Qt::NoModifier, 0x5D},
        {Qt::Key_NumLock, Qt::NoModifier, 0x90},
        {Qt::Key_ScrollLock, Qt::NoModifier, 0x91},
        // The keypad, with Num Lock on and off.
        {Qt::Key_7, Qt::KeypadModifier, 0x67},
        {Qt::Key_0, Qt::KeypadModifier, 0x60},
        {Qt::Key_Asterisk, Qt::KeypadModifier, 0x6A},
        {Qt::Key_Plus, Qt::KeypadModifier, 0x6B},
        {Qt::Key_Minus, Qt::KeypadModifier, 0x6D},
        {Qt::Key_Slash, Qt::KeypadModifier, 0x6F},
        {Qt::Key_Period, Qt::KeypadModifier, 0x6E},
        {Qt::Key_Comma, Qt::KeypadModifier, 0x6E},
        {Qt::Key_Enter, Qt::KeypadModifier, 0x0D},
        {Qt::Key_Home, Qt::KeypadModifier, 0x24},
        {Qt::Key_Clear, Qt::KeypadModifier, 0x0C},
        // Punctuation of the main block: the key's code, shifted or not (Qt's codes of '!'..'('
        // equal the codes of Page Up, End, the arrows and Insert).
        {Qt::Key_Period, Qt::NoModifier, 0xBE},
        {Qt::Key_Greater, Qt::ShiftModifier, 0xBE},
        {Qt::Key_Comma, Qt::NoModifier, 0xBC},
        {Qt::Key_Less, Qt::ShiftModifier, 0xBC},
        {Qt::Key_Semicolon, Qt::NoModifier, 0xBA},
        {Qt::Key_Colon, Qt::ShiftModifier, 0xBA},
        {Qt::Key_Equal, Qt::NoModifier, 0xBB},
        {Qt::Key_Plus, Qt::ShiftModifier, 0xBB},
        {Qt::Key_Minus, Qt::NoModifier, 0xBD},
        {Qt::Key_Underscore, Qt::ShiftModifier, 0xBD},
        {Qt::Key_Slash, Qt::NoModifier, 0xBF},
        {Qt::Key_Question, Qt::ShiftModifier, 0xBF},
        {Qt::Key_QuoteLeft, Qt::NoModifier, 0xC0},
        {Qt::Key_AsciiTilde, Qt::ShiftModifier, 0xC0},
        {Qt::Key_BracketLeft, Qt::NoModifier, 0xDB},
        {Qt::Key_BraceLeft, Qt::ShiftModifier, 0xDB},
        {Qt::Key_Backslash, Qt::NoModifier, 0xDC},
        {Qt::Key_Bar, Qt::ShiftModifier, 0xDC},
        {Qt::Key_BracketRight, Qt::NoModifier, 0xDD},
        {Qt::Key_BraceRight, Qt::ShiftModifier, 0xDD},
        {Qt::Key_Apostrophe, Qt::NoModifier, 0xDE},
        {Qt::Key_QuoteDbl, Qt::ShiftModifier, 0xDE},
        {Qt::Key_Exclam, Qt::ShiftModifier, '1'},
        {Qt::Key_At, Qt::ShiftModifier, '2'},
        {Qt::Key_NumberSign, Qt::ShiftModifier, '3'},
        {Qt::Key_Dollar, Qt::ShiftModifier, '4'},
        {Qt::Key_Percent, Qt::ShiftModifier, '5'},
        {Qt::Key_AsciiCircum, Qt::ShiftModifier, '6'},
        {Qt::Key_Ampersand, Qt::ShiftModifier, '7'},
        {Qt::Key_Asterisk, Qt::ShiftModifier, '8'},
        {Qt::Key_ParenLeft, Qt::ShiftModifier, '9'},
        {Qt::Key_ParenRight, Qt::ShiftModifier, '0'},
        // Keys without a code of their own.
        {Qt::Key_Eacute, Qt::NoModifier, 0},
        {Qt::Key_unknown, Qt::NoModifier, 0},
    };
    // EXPECT_EQ lets the loop go on after a failure, so one run shows all wrong rows. std::hex
    // applies only to the key added to the message; the two compared codes are still printed in
    // decimal, 0xBE as 190.
    for (const auto& c : cases)
        EXPECT_EQ(virtualKey(c.key, c.modifiers), c.code) << std::hex << c.key;
    // Buttons held together add up in one mask: 5 is 4 + 1, one bit for each of the two buttons.
    EXPECT_EQ(stockButtons(Qt::LeftButton | Qt::MiddleButton), 5);
    // Three flags go in, but 5 has only two bits set, for Shift and Alt. The keypad flag tells
    // where a key sits and must add nothing to the mask.
    EXPECT_EQ(stockShift(Qt::ShiftModifier | Qt::AltModifier | Qt::KeypadModifier), 5);
}

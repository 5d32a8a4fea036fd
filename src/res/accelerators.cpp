// Accelerator table 2, the main frame's keys. The first entry for a key wins.
#include <iterator>

#include "platform/win/resource.h"
#include "res/command_ids.h"
#include "res/resources_internal.h"

namespace {

// Defines the main frame's keyboard shortcuts as constant data and registers them with the
// resource layer. The masks below give the modifier part of a row, and each row joins a mask and a
// key to a command id. The rows form one table, which is listed under IDR_MAINFRAME, and
// TalLoadAccelerators passes that list on. Nothing here handles a key press or runs a command; it
// only says which id a key stands for.
constexpr BYTE V = FVIRTKEY;
// The masks keep uses of one key apart: 'N' with this mask is ID_FILE_NEW_DIALOG, while 'N' with
// CS is ID_TABLE_NEW.
constexpr BYTE C = FVIRTKEY | FCONTROL;
constexpr BYTE Sh = FVIRTKEY | FSHIFT;
constexpr BYTE A = FVIRTKEY | FALT;
constexpr BYTE CS = FVIRTKEY | FCONTROL | FSHIFT;
constexpr BYTE CA = FVIRTKEY | FCONTROL | FALT;
constexpr BYTE CSA = FVIRTKEY | FCONTROL | FSHIFT | FALT;

// Since all the masks include FVIRTKEY, the key column holds virtual-key codes, not characters.
// Letters must therefore be capitals, whose character values equal their key codes; 'n' would be
// 0x6E, the decimal key of the number pad. Rows written as a base id plus an offset rely on
// consecutive command ids. The two caret runs number their keys differently: in the ID_EXTEND_HOME
// run Left is +4 and Home +0, in the ID_BLOCK_EXTEND_FIRST run Left is +0 and Home +4.
const ACCEL kAcceleratorsMain[] = {
    // File and edit.
    {C, 'N', ID_FILE_NEW_DIALOG},
    {C, 'O', ID_FILE_OPEN},
    {C, 'S', ID_FILE_SAVE},
    {C, 'Z', ID_EDIT_UNDO},
    {C, 'Y', ID_EDIT_REDO},
    {C, 'X', ID_EDIT_CUT},
    {C, 'C', ID_EDIT_COPY},
    {C, VK_INSERT, ID_EDIT_COPY},
    {C, 'V', ID_EDIT_PASTE},
    {Sh, VK_INSERT, ID_EDIT_PASTE},
    {C, 'A', ID_EDIT_SELECT_ALL},
    {C, 'F', ID_EDIT_FIND_REPLACE},
    {A, 'H', ID_HANJA_CONVERT},
    {C, 'W', ID_SPECIAL_CHAR},
    {V, VK_ESCAPE, ID_ESCAPE},

    // Modes and tools.
    {V, VK_F5, ID_MODE_FRAME_SELECT},
    {V, VK_F6, ID_MODE_TEXT_EDIT},
    {V, VK_F7, ID_MODE_DRAWING_TOOL},
    {V, VK_F8, ID_MODE_TEXT_FRAME_TOOL},
    {C, 'R', ID_LAYOUT_MARK},
    {C, VK_F2, ID_KEY_CTRL_F2},
    {C, VK_F3, ID_KEY_CTRL_F3},
    {C, '1', ID_TOOL_FIRST},
    {C, '2', ID_TOOL_FIRST + 1},
    {C, '3', ID_TOOL_FIRST + 2},
    {C, '4', ID_TOOL_FIRST + 3},
    {C, '5', ID_TOOL_FIRST + 4},
    {C, '6', ID_TOOL_FIRST + 5},
    {C, '7', ID_TOOL_FIRST + 6},
    {C, '8', ID_TOOL_FIRST + 7},
    {C, '9', ID_TOOL_FIRST + 8},
    {C, '9', ID_TOOL_24},  // shadowed by the entry above
    {C, 'E', ID_TOOL_LAST},
    // Bound without an action yet.
    {CS, 'M', 5220},
    {CS, 'X', 5221},
    {CSA, 'M', 5493},
    {CSA, 'R', 5494},
    {CSA, 'C', 5495},
    {CSA, 'F', 5496},
    {CSA, 'A', 5497},
    {CSA, 'D', 5498},

    // Caret and selection keys.
    {Sh, VK_HOME, ID_EXTEND_HOME},
    {Sh, VK_END, ID_EXTEND_HOME + 1},
    {Sh, VK_PRIOR, ID_EXTEND_HOME + 2},
    {Sh, VK_NEXT, ID_EXTEND_HOME + 3},
    {Sh, VK_LEFT, ID_EXTEND_HOME + 4},
    {Sh, VK_RIGHT, ID_EXTEND_HOME + 5},
    {Sh, VK_UP, ID_EXTEND_HOME + 6},
    {Sh, VK_DOWN, ID_EXTEND_HOME + 7},
    {Sh, VK_DELETE, ID_DELETE_LINE},
    {C, VK_BACK, ID_DELETE_WORD_BEFORE},
    {C, VK_DELETE, ID_DELETE_WORD_AFTER},
    {C, VK_LEFT, ID_WORD_LEFT},
    {C, VK_RIGHT, ID_WORD_RIGHT},
    {C, VK_HOME, ID_DOC_START},
    {C, VK_END, ID_DOC_END},
    {C, VK_UP, ID_PARA_START},
    {C, VK_DOWN, ID_PARA_END},
    {C, VK_PRIOR, ID_PAGE_PREV_KEY},
    {C, VK_NEXT, ID_PAGE_NEXT_KEY},
    {Sh, VK_F7, ID_BULLET_LEVEL_UP},
    {Sh, VK_F8, ID_BULLET_LEVEL_DOWN},
    {Sh, VK_SPACE, ID_TOGGLE_IME},
    {CA, VK_UP, ID_CELL_OR_SCROLL_UP},
    {CA, VK_DOWN, ID_CELL_OR_SCROLL_DOWN},
    {CA, VK_LEFT, ID_CELL_OR_SCROLL_LEFT},
    {CA, VK_RIGHT, ID_CELL_OR_SCROLL_RIGHT},
    {A, VK_SPACE, ID_SPECIAL_SPACE_A},
    {C, VK_SPACE, ID_SPECIAL_SPACE_B},

    // Frames and drawing objects.
    {A, 'R', ID_FRAME_COLOR},
    {C, 'T', ID_FRAME_BORDER},
    {A, 'A', ID_FRAME_ANCHOR},
    {A, 'G', ID_FRAME_GROUP},
    {A, 'U', ID_FRAME_UNGROUP},
    {A, VK_UP, ID_ORDER_TO_FRONT},
    {A, VK_LEFT, ID_ORDER_FORWARD},
    {A, VK_RIGHT, ID_ORDER_BACKWARD},
    {A, VK_DOWN, ID_ORDER_TO_BACK},

    // Formatting.
    {V, VK_F9, ID_FONT},
    {C, 'B', ID_STYLE_BOLD},
    {C, 'I', ID_STYLE_ITALIC},
    {C, 'U', ID_STYLE_UNDERLINE},

    // Tables.
    {CS, 'N', ID_TABLE_NEW},
    {CS, 'I', ID_CELL_INSERT},
    {CS, 'S', ID_CELL_SPLIT},
    {CS, 'E', ID_CELL_SAME_SIZE},
    {C, 'G', ID_CELL_MERGE},
    {C, 'D', ID_CELL_UNMERGE},
    {CS, 'D', ID_DIAGONAL_FORWARD},
    {CS, 'L', ID_TABLE_LOCK},
    {A, 'C', ID_CELL_SELECT_CURRENT},
    {CS, VK_LEFT, ID_BLOCK_EXTEND_FIRST},
    {CS, VK_RIGHT, ID_BLOCK_EXTEND_FIRST + 1},
    {CS, VK_UP, ID_BLOCK_EXTEND_FIRST + 2},
    {CS, VK_DOWN, ID_BLOCK_EXTEND_FIRST + 3},
    {CS, VK_HOME, ID_BLOCK_EXTEND_FIRST + 4},
    {CS, VK_END, ID_BLOCK_EXTEND_FIRST + 5},
    {CS, VK_PRIOR, ID_BLOCK_EXTEND_FIRST + 6},
    {CS, VK_NEXT, ID_BLOCK_EXTEND_FIRST + 7},

    // Breaks and view.
    {A, VK_RETURN, ID_COLUMN_BREAK},
    {C, VK_RETURN, ID_PAGE_BREAK},
    {C, VK_F1, ID_ZOOM_100},
    {C, VK_F5, ID_FIT_PAGE_WIDTH},
    {C, VK_F7, ID_FULL_SCREEN},
    {C, VK_F8, ID_MULTI_PAGE},
};

// Row counts come from std::size, so a shortcut can be added above without touching this entry.
const ResAccelTable kAcceleratorsTables[] = {
    {IDR_MAINFRAME, kAcceleratorsMain, std::size(kAcceleratorsMain)}};

}  // namespace

// Hands over a pointer and a count. Both arrays have static storage, so the pointers stay valid
// after the call returns.
void TalLoadAccelerators() {
    SetResourceAccelerators(kAcceleratorsTables, std::size(kAcceleratorsTables));
}

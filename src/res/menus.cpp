// The menus: the main menu bar, the view's context menus and the rulers' menus.
#include <iterator>

#include "platform/win/resource.h"
#include "res/command_ids.h"
#include "res/resources_internal.h"

namespace {

// Builds the menu bar and the popup menus as constant flat arrays and hands them to the platform
// layer in one call. Each array lists a menu tree depth first: a row flagged P opens a submenu
// whose rows follow directly, and a row flagged E is the last of its level, after which the level
// above goes on. kMenus pairs the arrays with resource ids and row counts, and TalLoadMenus, run
// first by TalLoadResourceTables, installs that table. Nesting rests on the flags alone, so a row
// added at the end of a level must take over the E of the row before it.
constexpr UINT P = MF_POPUP;
// Closes one level. A popup that is itself the last row of its level carries P | E: its own rows
// still come next, and the E among them then closes the submenu and leaves nothing more to read in
// the level above.
constexpr UINT E = MF_END;
// Separator rows have id 0 and null text, so they stand for no command. None of them carries E;
// each level ends on a command or a popup.
constexpr UINT S = MF_SEPARATOR;

// The bar's top level is the eight P rows that open each block; only the last has P | E, and the E
// on ID_APP_ABOUT ends the whole tree. The indentation is flat, so depth shows only in the flags:
// ID_ORDER_TO_BACK closes its popup and, since that popup has P | E, the block around it too. Text
// after \t is only displayed and creates no shortcut. In the spacing popups ids rise by one but
// values do not: 4306 is 6 points and 4307 is 10, so a value cannot be computed from the id's
// offset.
const ResMenuItem kMenusMain[] = {
    {P, 0, u"파일(&F)"},
    {0, ID_FILE_NEW_DIALOG, u"새 문서(&N)...\tCtrl+N"},
    {0, ID_FILE_OPEN, u"문서 열기(&O)...\tCtrl+O"},
    {S, 0, nullptr},
    {0, ID_FILE_SAVE, u"저장(&S)\tCtrl+S"},
    {E, ID_FILE_SAVE_AS, u"다른 이름으로 저장(&A)..."},

    {P, 0, u"편집(&E)"},
    {0, ID_EDIT_UNDO, u"되돌리기(&U)\tCtrl+Z"},
    {0, ID_EDIT_REDO, u"다시하기(&R)\tCtrl+Y"},
    {S, 0, nullptr},
    {0, ID_EDIT_CUT, u"잘라내기(&T)\tCtrl+X"},
    {0, ID_EDIT_COPY, u"복사(&C)\tCtrl+C"},
    {0, ID_EDIT_PASTE, u"붙여넣기(&P)\tCtrl+V"},
    {0, ID_EDIT_CLEAR, u"지우기(&A)"},
    {0, ID_EDIT_SELECT_ALL, u"전체 선택(&L)\tCtrl+A"},
    {S, 0, nullptr},
    {0, ID_EDIT_FIND_REPLACE, u"찾기/바꾸기(&F)...\tCtrl+F"},
    {E, ID_HANJA_CONVERT, u"한자 변환(&H)\tAlt+H"},

    {P, 0, u"입력(&I)"},
    {P, 0, u"괄호 문자(&K)"},
    {0, ID_BRACKET_SINGLE_QUOTES, u"‘  ’ (&1)"},
    {0, ID_BRACKET_DOUBLE_QUOTES, u"“  ” (&2)"},
    {0, ID_BRACKET_PARENS, u"( ) (&3)"},
    {0, ID_BRACKET_ANGLES, u"< > (&4)"},
    {0, ID_BRACKET_BRACES, u"{ } (&5)"},
    {E, ID_BRACKET_SQUARE, u"[ ] (&6)"},
    {S, 0, nullptr},
    {0, ID_MODE_SWITCH, u"모드 전환(&C)"},
    {0, ID_INSERT_TEXT_FRAME, u"글틀(&F)"},
    {0, ID_INSERT_DRAWING, u"도형(&D)"},
    {S, 0, nullptr},
    {P, 0, u"강조점(&B)"},
    {0, ID_BULLET_INSERT, u"입력(&I)"},
    {E, ID_BULLET_DELETE, u"삭제(&D)"},
    {S, 0, nullptr},
    {0, ID_PAGE_NUMBER, u"쪽 번호(&A)..."},
    {E, ID_HEADER_FOOTER, u"머리말/꼬리말(&H)..."},

    {P, 0, u"틀(&D)"},
    {0, ID_DRAW_ATTRIBUTES, u"도형 속성 지정(&D)..."},
    {0, ID_FRAME_COLOR, u"색상 지정(&O)...\tAlt+R"},
    {0, ID_FRAME_BORDER, u"테두리 지정(&B)...\tCtrl+T"},
    {0, ID_FRAME_TEXT_FLOW, u"문장 흐르기 지정(&R)..."},
    {S, 0, nullptr},
    {0, ID_FRAME_ANCHOR, u"문장내 붙이기/해제(&I)\tAlt+A"},
    {0, ID_FRAME_GROUP, u"묶기(&G)\tAlt+G"},
    {0, ID_FRAME_UNGROUP, u"묶음 풀기(&U)\tAlt+U"},
    {0, ID_SHAPE_EDIT, u"도형 모양 변경(&E)"},
    {S, 0, nullptr},
    {P | E, 0, u"상하 배치(&Y)"},
    {0, ID_ORDER_TO_FRONT, u"맨 앞으로\tAlt+Up"},
    {0, ID_ORDER_FORWARD, u"앞으로\tAlt+Left"},
    {0, ID_ORDER_BACKWARD, u"뒤로\tAlt+Right"},
    {E, ID_ORDER_TO_BACK, u"맨 뒤로\tAlt+Down"},

    {P, 0, u"서식(&S)"},
    {0, ID_FONT, u"서체(&T)...\tF9"},
    {P, 0, u"글자 모양"},
    {0, ID_STYLE_PLAIN, u"보통체(&N)"},
    {0, ID_STYLE_BOLD, u"굵은체(&B)\tCtrl+B"},
    {0, ID_STYLE_ITALIC, u"우사체(&I)\tCtrl+I"},
    {0, ID_STYLE_UNDERLINE, u"밑줄체(&U)\tCtrl+U"},
    {0, ID_STYLE_STRIKE, u"중간줄체(&M)"},
    {0, ID_STYLE_REVERSE, u"역상체(&R)"},
    {E, ID_STYLE_OUTLINE, u"윤곽체(&O)"},
    {P, 0, u"첨자(&V)"},
    {0, ID_SCRIPT_NORMAL, u"보통(&N)"},
    {0, ID_SCRIPT_SUPER, u"위첨자(&U)"},
    {E, ID_SCRIPT_SUB, u"아래첨자(&D)"},
    {P, 0, u"글자 간격(&G)"},
    {0, 4300, u"0 포인트(&0)"},
    {0, 4301, u"1 포인트(&1)"},
    {0, 4302, u"2 포인트(&2)"},
    {0, 4303, u"3 포인트(&3)"},
    {0, 4304, u"4 포인트(&4)"},
    {0, 4305, u"5 포인트(&5)"},
    {0, 4306, u"6 포인트(&6)"},
    {0, 4307, u"10 포인트(&7)"},
    {0, 4308, u"12 포인트(&8)"},
    {S, 0, nullptr},
    {E, ID_CHAR_SPACING_DIALOG, u"글자 간격 지정(&S)..."},
    {P, 0, u"줄 간격(&N)"},
    {0, 4310, u"0 포인트(&0)"},
    {0, 4311, u"1 포인트(&1)"},
    {0, 4312, u"3 포인트(&2)"},
    {0, 4313, u"5 포인트(&3)"},
    {0, 4314, u"6 포인트(&4)"},
    {0, 4315, u"8 포인트(&5)"},
    {0, 4316, u"10 포인트(&6)"},
    {0, 4317, u"12 포인트(&7)"},
    {0, 4318, u"16 포인트(&8)"},
    {0, 4319, u"24 포인트(&9)"},
    {S, 0, nullptr},
    {E, ID_LINE_SPACING_DIALOG, u"줄 간격 지정(&S)..."},
    {S, 0, nullptr},
    {0, ID_PARAGRAPH, u"단락(&P)..."},
    {P | E, 0, u"내용 수직 정렬(&Z)"},
    {0, ID_VALIGN_TOP, u"위로(&T)"},
    {0, ID_VALIGN_CENTER, u"가운데로(&C)"},
    {E, ID_VALIGN_BOTTOM, u"아래로(&B)"},

    {P, 0, u"표(&T)"},
    {0, ID_TABLE_NEW, u"새 도표(&N)...\tCtrl+Shift+N"},
    {S, 0, nullptr},
    {0, ID_CELL_INSERT, u"셀 추가(&I)\tCtrl+Shift+I"},
    {0, ID_CELL_DELETE, u"셀 삭제(&D)"},
    {0, ID_CELL_SPLIT, u"셀 나누기(&S)\tCtrl+Shift+S"},
    {P, 0, u"셀 크기"},
    {0, ID_CELL_ENLARGE, u"큰 크기로(&L)"},
    {0, ID_CELL_SHRINK, u"작은 크기로(&S)"},
    {0, ID_CELL_SAME_HEIGHT, u"같은 높이로(&H)"},
    {0, ID_CELL_SAME_WIDTH, u"같은 너비로(&W)"},
    {0, ID_CELL_SAME_SIZE, u"같은 높이/너비로(&E)\tCtrl+Shift+E"},
    {E, ID_CELL_SIZE, u"셀 크기 지정(&Z)..."},
    {P, 0, u"셀 합치기/복원"},
    {0, ID_CELL_MERGE, u"합치기(&M)\tCtrl+G"},
    {E, ID_CELL_UNMERGE, u"복원(&D)\tCtrl+D"},
    {S, 0, nullptr},
    {P, 0, u"대각선 넣기"},
    {0, ID_DIAGONAL_NONE, u"대각선 없음(&N)"},
    {0, ID_DIAGONAL_REVERSE, u"역방향(&R)"},
    {0, ID_DIAGONAL_FORWARD, u"순방향(&L)\tCtrl+Shift+D"},
    {E, ID_DIAGONAL_BOTH, u"양방향(&C)"},
    {P, 0, u"표 고정"},
    {0, ID_TABLE_LOCK, u"전체(&A)\tCtrl+Shift+L"},
    {E, ID_TABLE_LOCK_ROWS, u"가로선(&H)"},
    {0, ID_TABLE_TITLE_ROW, u"제목행 지정(&H)"},
    {S, 0, nullptr},
    {E, ID_TABLE_BORDER, u"표 테두리(&O)..."},

    {P, 0, u"조판(&P)"},
    {0, ID_PAGE_SETUP, u"쪽 설정(&S)..."},
    {0, ID_COLUMN_SETUP, u"단 설정(&U)..."},
    {P, 0, u"원고지/편지지"},
    {0, ID_FORM_MANUSCRIPT, u"원고지 쓰기(&W)"},
    {0, ID_FORM_LETTER, u"편지지 쓰기(&L)"},
    {0, ID_FORM_GRID, u"방안지 쓰기(&G)"},
    {S, 0, nullptr},
    {E, ID_FORM_SETTINGS, u"양식 설정(&S)..."},
    {S, 0, nullptr},
    {0, ID_COLUMN_BREAK, u"단 분리(&O)\tAlt+Enter"},
    {0, ID_PAGE_BREAK, u"쪽 분리(&A)\tCtrl+Enter"},
    {S, 0, nullptr},
    {P, 0, u"쪽 추가"},
    {0, ID_PAGE_INSERT_BEFORE, u"현재 쪽 앞에(&P)"},
    {E, ID_PAGE_INSERT_AFTER, u"현재 쪽 뒤에(&N)"},
    {0, ID_PAGE_DELETE, u"쪽 삭제(&D)..."},
    {0, ID_PAGE_COPY, u"쪽 복사(&C)..."},
    {0, ID_PAGE_PASTE, u"쪽 붙이기(&P)..."},
    {S, 0, nullptr},
    {P | E, 0, u"마스터 쪽"},
    {0, ID_MASTER_EDIT, u"편집(&M)"},
    {0, ID_MASTER_APPLY, u"적용(&Q)"},
    {E, ID_MASTER_SETTINGS, u"설정(&S)..."},

    {P | E, 0, u"보기(&V)"},
    {P, 0, u"보기 배율(&R)"},
    {0, 4700, u"50%  (&1)"},
    {0, 4701, u"75%  (&2)"},
    {0, 4702, u"90%  (&3)"},
    {0, ID_ZOOM_100, u"100% (&4)\tCtrl+F1"},
    {0, 4704, u"120% (&5)"},
    {0, 4705, u"150% (&6)"},
    {0, 4706, u"200% (&7)"},
    {E, 4707, u"400% (&8)"},
    {0, ID_FIT_BODY_WIDTH, u"본문 너비 기준(&B)"},
    {0, ID_FIT_PAGE_WIDTH, u"쪽 너비 기준(&H)\tCtrl+F5"},
    {0, ID_FIT_PAGE_HEIGHT, u"쪽 높이 기준(&V)"},
    {0, ID_MULTI_PAGE, u"여러 쪽 보기(&T)...\tCtrl+F8"},
    {S, 0, nullptr},
    {P, 0, u"보기/감추기"},
    {0, ID_VIEW_RULERS, u"눈금자(&R)"},
    {0, ID_VIEW_PARA_MARKS, u"문단 끝[¶](&Q)"},
    {E, ID_VIEW_TEXT_FRAMES, u"글틀(&T)"},
    {P, 0, u"지침선"},
    {0, ID_GUIDE_SNAP, u"지침선에 붙임(&S)"},
    {0, ID_GUIDE_LOCK, u"지침선 고정(&L)"},
    {E, ID_GUIDE_CLEAR, u"지침선 제거(&D)"},
    {P, 0, u"도구 모음"},
    {0, ID_TOOLBAR_BAND_FIRST, u"표준(&S)"},
    {0, ID_TOOLBAR_BAND_FIRST + 1, u"글자(&C)"},
    {0, ID_TOOLBAR_BAND_FIRST + 2, u"표(&T)"},
    {0, ID_TOOLBAR_BAND_FIRST + 3, u"그리기(&D)"},
    {S, 0, nullptr},
    {E, ID_TOOLBAR_HIDE_ALL, u"모두 감추기(&H)"},
    {S, 0, nullptr},
    {E, ID_APP_ABOUT, u"텔비 워드 CE 등록 정보(&B)..."},
};

// The context menus: one popup each, whose items follow the mode item the view inserts at the top.
#define CUT_COPY                     \
    {0, ID_EDIT_CUT, u"잘라내기"}, { \
        0, ID_EDIT_COPY, u"복사"   \
    }
// Expands to two complete rows without a trailing comma, which the place of use adds. Neither row
// carries E, so another row of the same level has to follow.
#define FONT_PARA                     \
    {0, ID_FONT, u"서체..."}, {       \
        0, ID_PARAGRAPH, u"단락..." \
    }
// The last of these three rows carries E, so the macro has to stand directly after its popup row
// and fill that submenu to the end. A row written after it belongs to the level above.
#define VALIGN                                                         \
    {0, ID_VALIGN_TOP, u"위로"}, {0, ID_VALIGN_CENTER, u"가운데로"}, { \
        E, ID_VALIGN_BOTTOM, u"아래로"                              \
    }

// The root level is a single popup with empty text, hence P | E on the first row; the visible
// items are the level below it. Command ids are the same as in the main menu, so a choice here
// sends the same command as there.
const ResMenuItem kSelection[] = {
    {P | E, 0, u""},
    CUT_COPY,
    {0, ID_EDIT_PASTE, u"붙여넣기"},
    FONT_PARA,
    {0, ID_BULLET_INSERT, u"강조점 입력"},
    {E, ID_FRAME_BORDER, u"테두리 지정..."},
};

// Differs from kSelection in leaving out cut, copy and the border command. E therefore sits on
// ID_BULLET_INSERT here, while in kSelection the same command is a middle row without it.
const ResMenuItem kMenusText[] = {
    {P | E, 0, u""},
    {0, ID_EDIT_PASTE, u"붙여넣기"},
    FONT_PARA,
    {E, ID_BULLET_INSERT, u"강조점 입력"},
};

// Two submenus sit in the middle of this popup, so their heading rows have P without E.
// ID_DIAGONAL_BOTH closes the first and VALIGN's last row the second; ID_CELL_SELECT_CURRENT is
// then back among the popup's own items.
const ResMenuItem kCellCaret[] = {
    {P | E, 0, u""},
    {0, ID_EDIT_PASTE, u"붙여넣기"},
    FONT_PARA,
    {P, 0, u"대각선 넣기"},
    {0, ID_DIAGONAL_NONE, u"대각선 없음"},
    {0, ID_DIAGONAL_FORWARD, u"순방향"},
    {0, ID_DIAGONAL_REVERSE, u"역방향"},
    {E, ID_DIAGONAL_BOTH, u"양방향"},
    {P, 0, u"내용 수직 정렬"},
    VALIGN,
    {0, ID_CELL_SELECT_CURRENT, u"현재 셀 선택"},
    {0, ID_CELL_SIZE, u"셀 크기 지정..."},
    {0, ID_CELL_INSERT, u"셀 추가"},
    {0, ID_CELL_SPLIT, u"셀 나누기"},
    {0, ID_CELL_UNMERGE, u"셀 복원"},
    {E, ID_FRAME_BORDER, u"테두리 지정..."},
};

// Three submenus are each closed by their own E: VALIGN's last row, ID_CELL_UNMERGE and
// ID_CELL_SIZE. The final E on ID_FRAME_COLOR closes the popup itself. Dropping one of the inner
// ones would pull the rows after it into the submenu.
const ResMenuItem kCells[] = {
    {P | E, 0, u""},
    CUT_COPY,
    {0, ID_EDIT_PASTE, u"붙여넣기"},
    FONT_PARA,
    {P, 0, u"내용 수직 정렬"},
    VALIGN,
    {0, ID_CELL_INSERT, u"셀 추가"},
    {0, ID_CELL_DELETE, u"셀 삭제"},
    {P, 0, u"셀 합치기/복원"},
    {0, ID_CELL_MERGE, u"셀 합치기"},
    {E, ID_CELL_UNMERGE, u"셀 복원"},
    {P, 0, u"셀 크기"},
    {0, ID_CELL_ENLARGE, u"큰 크기로"},
    {0, ID_CELL_SHRINK, u"작은 크기로"},
    {0, ID_CELL_SAME_HEIGHT, u"같은 높이로"},
    {0, ID_CELL_SAME_WIDTH, u"같은 너비로"},
    {0, ID_CELL_SAME_SIZE, u"같은 높이/너비로"},
    {E, ID_CELL_SIZE, u"셀 크기 지정..."},
    {0, ID_FRAME_BORDER, u"테두리 지정..."},
    {E, ID_FRAME_COLOR, u"색상 지정..."},
};

// The alignment submenu is the last item, so its heading has P | E where kCells has only P. After
// VALIGN's closing row no level is left open, and nothing may follow it.
const ResMenuItem kTextBoxes[] = {
    {P | E, 0, u""},
    CUT_COPY,
    {0, ID_EDIT_PASTE, u"붙여넣기"},
    FONT_PARA,
    {0, ID_FRAME_BORDER, u"테두리 지정..."},
    {P | E, 0, u"내용 수직 정렬"},
    VALIGN,
};

// Offers no paste, so CUT_COPY is followed directly by the closing row; the macro could not end
// the menu itself because its rows lack E.
const ResMenuItem kMenusTables[] = {
    {P | E, 0, u""},
    CUT_COPY,
    {E, ID_FRAME_ANCHOR, u"문장내 붙이기/해제"},
};

// Line widths and styles use consecutive ids counted from a first id, so the order of the rows is
// tied to the offsets. The offset is an index, not a measure: offset 0 is the transparent line, 2
// is 0.2 mm, but 3 is 0.4 mm and 10 is 5.0 mm. The width submenu ends on its dialog command, the
// style submenu on offset 8. The stacking submenu comes last with P | E, so ID_ORDER_TO_BACK ends
// the whole menu.
const ResMenuItem kMenusDrawing[] = {
    {P | E, 0, u""},
    CUT_COPY,
    {0, ID_EDIT_PASTE, u"붙여넣기"},
    {0, ID_DRAW_ATTRIBUTES, u"도형 속성 지정..."},
    {P, 0, u"선 굵기"},
    {0, ID_LINE_WIDTH_FIRST, u"-투명- "},
    {0, ID_LINE_WIDTH_FIRST + 1, u"0.1 mm"},
    {0, ID_LINE_WIDTH_FIRST + 2, u"0.2 mm"},
    {0, ID_LINE_WIDTH_FIRST + 3, u"0.4 mm"},
    {0, ID_LINE_WIDTH_FIRST + 4, u"0.6 mm"},
    {0, ID_LINE_WIDTH_FIRST + 5, u"0.8 mm"},
    {0, ID_LINE_WIDTH_FIRST + 6, u"1.0 mm"},
    {0, ID_LINE_WIDTH_FIRST + 7, u"2.0 mm"},
    {0, ID_LINE_WIDTH_FIRST + 8, u"3.0 mm"},
    {0, ID_LINE_WIDTH_FIRST + 9, u"4.0 mm"},
    {0, ID_LINE_WIDTH_FIRST + 10, u"5.0 mm"},
    {E, ID_LINE_WIDTH_DIALOG, u"선 굵기 지정..."},
    {P, 0, u"선 모양"},
    {0, ID_LINE_STYLE_FIRST, u"실선"},
    {0, ID_LINE_STYLE_FIRST + 1, u"파선"},
    {0, ID_LINE_STYLE_FIRST + 2, u"점선"},
    {0, ID_LINE_STYLE_FIRST + 3, u"일점 쇄선"},
    {0, ID_LINE_STYLE_FIRST + 4, u"이점 쇄선"},
    {0, ID_LINE_STYLE_FIRST + 5, u"이중선"},
    {0, ID_LINE_STYLE_FIRST + 6, u"위 이중선"},
    {0, ID_LINE_STYLE_FIRST + 7, u"아래 이중선"},
    {E, ID_LINE_STYLE_FIRST + 8, u"삼중선"},
    {0, ID_FRAME_TEXT_FLOW, u"문장 흐르기 지정..."},
    {0, ID_FRAME_ANCHOR, u"문장내 붙이기/해제"},
    {P | E, 0, u"상하 배치"},
    {0, ID_ORDER_TO_FRONT, u"맨 앞으로"},
    {0, ID_ORDER_FORWARD, u"앞으로"},
    {0, ID_ORDER_BACKWARD, u"뒤로"},
    {E, ID_ORDER_TO_BACK, u"맨 뒤로"},
};

// Has no submenus: after the root popup there is one level, closed by the E on ID_FRAME_ANCHOR.
const ResMenuItem kFrames[] = {
    {P | E, 0, u""},
    CUT_COPY,
    {0, ID_EDIT_PASTE, u"붙여넣기"},
    {0, ID_DRAW_ATTRIBUTES, u"도형 속성 지정..."},
    {0, ID_FRAME_BORDER, u"테두리 지정..."},
    {0, ID_FRAME_TEXT_FLOW, u"문장 흐르기 지정..."},
    {E, ID_FRAME_ANCHOR, u"문장내 붙이기/해제"},
};

// Serves two resource ids in kMenus, IDR_CONTEXT_MIXED and IDR_CONTEXT_NOTHING, so an item added
// here appears in both menus.
const ResMenuItem kCutCopyPaste[] = {
    {P | E, 0, u""},
    CUT_COPY,
    {E, ID_EDIT_PASTE, u"붙여넣기"},
};

// Holds a single row for OLE verbs, with the id ID_OLE_VERB_FIRST and a general caption. In place
// of paste it offers ID_EDIT_CLEAR.
const ResMenuItem kObject[] = {
    {P | E, 0, u""},
    CUT_COPY,
    {0, ID_EDIT_CLEAR, u"지우기"},
    {0, ID_OLE_VERB_FIRST, u"개체"},
    {E, ID_OLE_EDIT_PROPERTIES, u"객체 등록 정보"},
};

#undef CUT_COPY
#undef FONT_PARA
#undef VALIGN

// Follows the context menus' layout, an empty-text root popup with its items below. The separator
// sets the four units apart from the hide command, which carries the closing E.
const ResMenuItem kRulerUnits[] = {
    {P | E, 0, u""},
    {0, ID_RULER_CENTIMETER, u"센티미터"},
    {0, ID_RULER_INCH, u"인치"},
    {0, ID_RULER_POINT, u"포인트"},
    {0, ID_RULER_PICA, u"파이커"},
    {S, 0, nullptr},
    {E, ID_RULER_HIDE, u"감추기"},
};

// Ends with the same separator and ID_RULER_HIDE as kRulerUnits, so hiding is one command
// whichever ruler menu it is chosen from.
const ResMenuItem kRulerTabs[] = {
    {P | E, 0, u""},
    {0, ID_RULER_TAB_LEFT, u"왼쪽 탭"},
    {0, ID_RULER_TAB_RIGHT, u"오른쪽 탭"},
    {0, ID_RULER_TAB_CENTER, u"가운데 탭"},
    {0, ID_RULER_TAB_DECIMAL, u"소수점 탭"},
    {0, ID_RULER_TAB_BAR, u"세로선 탭"},
    {S, 0, nullptr},
    {E, ID_RULER_HIDE, u"감추기"},
};

// Takes the row count from the array's type, so adding or removing rows needs no change here.
// std::size does not accept a plain pointer, so the argument must be the array itself.
#define MENU(id, items) \
    { id, items, std::size(items) }
// Fourteen menus from thirteen arrays, since kCutCopyPaste is listed twice. An array left out of
// this table is never installed, even though it compiles.
const ResMenu kMenus[] = {
    MENU(IDR_MAINFRAME, kMenusMain),          MENU(IDR_RULER_UNITS, kRulerUnits),
    MENU(IDR_RULER_TABS, kRulerTabs),         MENU(IDR_CONTEXT_SELECTION, kSelection),
    MENU(IDR_CONTEXT_TEXT, kMenusText),       MENU(IDR_CONTEXT_CELL_CARET, kCellCaret),
    MENU(IDR_CONTEXT_CELLS, kCells),          MENU(IDR_CONTEXT_TEXT_BOXES, kTextBoxes),
    MENU(IDR_CONTEXT_TABLES, kMenusTables),   MENU(IDR_CONTEXT_DRAWING, kMenusDrawing),
    MENU(IDR_CONTEXT_FRAMES, kFrames),        MENU(IDR_CONTEXT_MIXED, kCutCopyPaste),
    MENU(IDR_CONTEXT_NOTHING, kCutCopyPaste), MENU(IDR_CONTEXT_OBJECT, kObject),
};
#undef MENU

}  // namespace

// Reached through TalLoadResources, which sets the string table before it runs this and the other
// installers.
void TalLoadMenus() {
    // Passes a pointer and a count. kMenus and the item arrays have static storage, so the
    // pointers stay valid for the whole run.
    SetResourceMenus(kMenus, std::size(kMenus));
}

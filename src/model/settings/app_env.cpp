/*
 * Holds the program-wide settings as three raw byte blocks plus owned objects, fills them with
 * built-in values, copies them and moves them to and from the environment file. ReadEnv finds the
 * path, runs Serialize over the file, falls back to the defaults when that fails, and then loads
 * the style sheet named in the general block; WriteEnv goes the other way. Small helpers put
 * numbers into the blocks low byte first and text into fixed CP949 fields. Serialize uses the
 * owned objects without testing them, so CreateMembers must have run before it.
 */
#include "model/settings/app_env.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "model/base/error_reporter.h"
#include "model/format/bullet.h"
#include "model/format/grap_att.h"
#include "model/format/para_att.h"
#include "model/format/style_att_array.h"
#include "model/format/text_att.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "model/settings/text_convert.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/file.h"
#include "platform/win/codepage.h"
#include "platform/win/gdi.h"
#include "platform/win/gdi_defs.h"
#include "platform/win/user.h"
#include "platform/win/user_defs.h"
#include "platform/win/user_dirs.h"
#include "platform/win/utf.h"

IMPLEMENT_SERIAL(TLAppEnv, CObject, VERSIONABLE_SCHEMA | 0)

TLAppEnv g_AppEnv;

namespace {

const char16_t kSignature[] = u"Tal Environment File\x07\x1A";
const WCHAR kDefaultFace[] = u"바탕";
const int kArchiveBuffer = 512;
// The width of the device's own screen: the built-in defaults are those of a narrow screen until
// SetDefaults is called with a screen at hand.
const int kDeviceScreenWidth = 240;

// Values go in byte by byte, low byte first, so the layout depends on neither the host's byte
// order nor its alignment: 0x1234 is stored as 34 12.
void AppEnvPutWord(BYTE* p, WORD v) {
    p[0] = BYTE(v);
    p[1] = BYTE(v >> 8);
}

WORD GetWordAt(const BYTE* p) {
    return WORD(p[0] | (p[1] << 8));
}

void AppEnvPutDword(BYTE* p, DWORD v) {
    for (int i = 0; i < 4; ++i) p[i] = BYTE(v >> (8 * i));
}

DWORD GetDwordAt(const BYTE* p) {
    return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24;
}

// Fills a table from text; the last entry always stays 0.
void FillSet(WORD* set, int size, const char16_t* text) {
    std::string bytes = WideToCp949(text);
    std::vector<WORD> codes(bytes.size() + 1);
    int n = MultiByteToKSText(codes.data(), bytes.c_str());
    // Clearing comes first so that the entries after the copied codes are 0. With 16 entries at
    // most 15 codes are kept and the rest of a longer text is dropped.
    memset(set, 0, sizeof(WORD) * size_t(size));
    for (int i = 0; i < n && i < size - 1; ++i) set[i] = codes[size_t(i)];
}

void SetsToBlock(const WORD* set, int count, BYTE* out) {
    for (int i = 0; i < count; ++i) AppEnvPutWord(out + 2 * i, set[i]);
}

void SetsFromBlock(WORD* set, int count, const BYTE* in) {
    for (int i = 0; i < count; ++i) set[i] = GetWordAt(in + 2 * i);
    // Forced to 0 whatever the file held, so that a scan for the terminator stops inside the
    // array.
    set[count - 1] = 0;
}

// A fixed text field: CP949 text and NUL in a cleared buffer, cut to fit.
void PutFixedText(BYTE* out, int size, const CString& text) {
    std::string bytes = WideToCp949(std::u16string_view(LPCWSTR(text), size_t(text.GetLength())));
    memset(out, 0, size_t(size));
    size_t n = bytes.size() < size_t(size - 1) ? bytes.size() : size_t(size - 1);
    // Never end on the lead byte of a cut double-byte character.
    size_t keep = 0;
    // Goes from the start because a trail byte can look like a lead byte when seen alone. With
    // size 4 and two double-byte characters, n is 3: the first character sets keep to 2, the
    // second would reach 4 and stops the loop, so 2 bytes are copied.
    for (size_t i = 0; i < n;) {
        size_t step = IsDBCSLeadByte(BYTE(bytes[i])) ? 2 : 1;
        if (i + step > n) break;
        i += step;
        keep = i;
    }
    memcpy(out, bytes.data(), keep);
}

// The text of a fixed field up to its NUL, bounded by the field.
CString GetFixedText(const BYTE* in, int size) {
    size_t n = 0;
    while (n < size_t(size) && in[n]) ++n;
    std::u16string text = Cp949ToWide(reinterpret_cast<const char*>(in), n);
    return CString(text.c_str());
}

// CArchive::Read reports a short read only by its count. Raising it as an exception lets ReadEnv's
// handler treat a truncated file like any other unreadable one.
void ReadExact(CArchive& ar, void* buf, UINT count) {
    if (ar.Read(buf, count) != count) AfxThrowArchiveException(CArchiveException::endOfFile);
}

std::string EnvFilePath() {
    WCHAR name[16];
    int n = GetTalInitEnvPath(name, 16, 1);
    if (n <= 1) return std::string();
    // The settings live in the user's configuration folder under the file's bare name.
    std::string dir = GetUserConfigDir();
    if (dir.empty()) return std::string();
    // Skips the leading backslash: 11 characters from GetTalInitEnvPath give the 10 of Tal99l.Env.
    return dir + "/" + Utf16ToUtf8(std::u16string(name + 1, size_t(n - 1)));
}

}  // namespace

int GetTalInitEnvPath(WCHAR* out, int cchOut, int kind) {
    if (!out) {
        g_ErrorReporter.ShowUnexpectedError(1001);
        return 0;
    }
    const char16_t* path = kind == 0 ? u"\\Tal.ini" : kind == 1 ? u"\\Tal99l.Env" : u"\\";
    int n = int(std::char_traits<char16_t>::length(path));
    // The NUL needs a place too, so 11 characters require a cchOut of at least 12; when it is
    // less, out is not touched.
    if (n >= cchOut) return 0;
    memcpy(out, path, sizeof(WCHAR) * size_t(n + 1));
    return n;
}

TLAppEnv::TLAppEnv() {
    memset(m_byGeneral, 0, sizeof(m_byGeneral));
    memset(m_byTable, 0, sizeof(m_byTable));
    memset(m_byView, 0, sizeof(m_byView));
    // Must precede the defaults, which set the sizes and the baseline through m_pTextAtt and
    // m_pParaAtt and skip either one when it is null.
    CreateMembers();
    // Constructed before the program starts: no screen is asked for here.
    SetDefaultsForScreen(kDeviceScreenWidth);
}

TLAppEnv::~TLAppEnv() {
    DeleteMembers();
}

void TLAppEnv::DeleteMembers() {
    m_pPaper.reset();
    m_pPagination.reset();
    m_pColumn.reset();
    m_pColumn2.reset();
    m_pStyles.reset();
    m_pParaAtt.reset();
    m_pTextAtt.reset();
    m_pGrapAtt.reset();
    m_pBullets.reset();
}

void TLAppEnv::CreateMembers() {
    DeleteMembers();
    m_pPaper = std::make_unique<TLPaperSize>();
    m_pPagination = std::make_unique<TLPagination>();
    m_pColumn = std::make_unique<TLColumn>();
    m_pColumn2 = std::make_unique<TLColumn>();
    m_pStyles = std::make_unique<TLStyleAttArray>();
    m_pStyles->CreateDefaultStyles();
    m_pParaAtt = std::make_unique<TLParaAtt>();
    TLParaAtt::SetDefault(m_pParaAtt.get());
    m_pTextAtt = std::make_unique<TLTextAtt>();
    TLTextAtt::SetDefault(m_pTextAtt.get());
    m_pGrapAtt = std::make_unique<TLGrapAtt>();
    m_pBullets = std::make_unique<TLBulletArray>();
    // The first layout takes the second's side margins crossed over. TLColumn's constructor gives
    // both sides the same 20 mm, so the swap shows only if that default becomes uneven.
    m_pColumn->m_wLeft = m_pColumn2->m_wRight;
    m_pColumn->m_wRight = m_pColumn2->m_wLeft;
    m_pBullets->AddDefaultBullets();
    m_pBullets->AddDefaultNumberings();
}

void TLAppEnv::SetDefaults() {
    SetDefaultsForScreen(GetSystemMetrics(SM_CXSCREEN));
}

// Resets the signature, faces, blocks and character sets, and within the owned objects just the
// text sizes and the baseline. Paper, numbering, columns, styles, graphic attributes and bullets
// keep their values, so returning them to the built-in state takes CreateMembers first.
void TLAppEnv::SetDefaultsForScreen(int cxScreen) {
    m_strSignature = kSignature;
    m_strHanFace = kDefaultFace;
    m_strLatFace = kDefaultFace;
    if (m_pTextAtt) m_pTextAtt->m_wHanSize = m_pTextAtt->m_wLatSize = 200;
    if (m_pParaAtt) m_pParaAtt->m_byBaseline = 0;

    BYTE* g = m_byGeneral;
    memset(g, 0, sizeof(m_byGeneral));
    g[ENV_BACKUP] = 1;
    AppEnvPutWord(g + 2, 10);
    // Nothing asks the first drawn box to fit its width to its text: it is as wide as its drag. Its
    // height follows what is typed in it.
    g[ENV_NEWBOX_FIT_WIDTH] = 0;
    g[ENV_NEWBOX_FIT_HEIGHT] = 1;
    PutFixedText(g + ENV_STYLESHEET_NAME, ENV_STYLESHEET_NAME_SIZE, CString(u"TAL70.STY"));
    AppEnvPutWord(g + ENV_ZOOM, 100);
    g[266] = 1;
    g[269] = 85;
    g[270] = 115;
    g[279] = 1;
    g[283] = 1;
    g[ENV_FONT_OPTION] = 1;
    g[ENV_PASTE_DX] = 2;
    g[ENV_PASTE_DY] = 2;
    // Six option bytes, at offsets 306, 308, 311, 314, 315 and 316, are on only for screens wider
    // than 800 pixels; 800 itself gives 0. Entry i of the table lands at ENV_OPTIONS + i, so
    // ENV_CENTRE_DRAW at 302 is entry 15 and starts as 0.
    const BYTE W = cxScreen > 800 ? 1 : 0;
    const BYTE options[34] = {0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0, 0, 1, 0, 0, 0, 1,
                              1, 1, W, 1, W, 1, 1, W, 1, 1, W, W, W, 1, 1, 1, 1};
    memcpy(g + ENV_OPTIONS, options, sizeof(options));
    g[345] = 1;
    g[346] = 10;
    g[348] = 8;
    g[349] = 24;
    g[ENV_TYPING_OPTION] = 1;
    g[ENV_HANGING] = 1;
    g[ENV_LINE_BREAK_RULES] = 1;
    g[ENV_BULLET_OPTION] = 1;
    g[518] = 1;
    g[520] = 1;
    g[522] = 1;
    AppEnvPutDword(g + ENV_MASTER_DESK_COLOR, GetSysColor(COLOR_DESKTOP));
    AppEnvPutDword(g + ENV_DESK_COLOR, 0x808080);
    AppEnvPutDword(g + ENV_PAPER_COLOR, GetSysColor(COLOR_WINDOW));
    // Colours are COLORREF values with red in the low byte, so 0x0000FF is red and the 0xFF0000 at
    // offset 556 is blue.
    AppEnvPutDword(g + ENV_GUIDE_COLOR, 0x0000FF);
    AppEnvPutDword(g + ENV_MASTER_GUIDE_COLOR, 0x808080);
    AppEnvPutDword(g + 544, 0xC0C0C0);
    AppEnvPutDword(g + 548, 0xC0C0C0);
    AppEnvPutDword(g + 556, 0xFF0000);
    AppEnvPutDword(g + ENV_FRAME_OUTLINE_COLOR, 0x808080);
    AppEnvPutDword(g + ENV_SHAPE_TEXT_COLOR_A, 0x000000);
    AppEnvPutDword(g + ENV_SHAPE_TEXT_COLOR_B, 0x008080);
    for (int i = 0; i < 4; ++i) AppEnvPutDword(g + 572 + 4 * i, 0xFFFFFFFF);
    g[588] = 1;
    g[589] = 2;
    for (int i = 591; i <= 596; ++i) g[i] = 1;
    g[ENV_HANGUL_INPUT] = 1;

    FillSet(m_wHangingMarks, ENV_HANGING_COUNT, u".,!?");
    // This list has 18 characters and the next 17, within the 31 codes a set of 32 can hold before
    // its final 0; FillSet would cut a longer one silently.
    FillSet(m_wLineStartSet, ENV_BREAK_SET_COUNT, u".,)]}>’”〕〉》」』】）＞］｝");
    FillSet(m_wLineEndSet, ENV_BREAK_SET_COUNT, u"`([{<‘“〔〈《「『【（＜［｛");

    BYTE* t = m_byTable;
    memset(t, 0, sizeof(m_byTable));
    for (int i = 0; i < 4; ++i) AppEnvPutDword(t + ENV_CELL_INSETS + 4 * i, 60);
    AppEnvPutDword(t + ENV_CELL_VALIGN, 1);
    AppEnvPutDword(t + 24, 63);
    // Six 16-byte records from offset 28; in each, only the last two values are set. The sixth
    // ends at 28 + 96 = 124, exactly where the room for the cell fill begins.
    for (int i = 0; i < 6; ++i) {
        AppEnvPutDword(t + 28 + 16 * i + 8, 1);
        AppEnvPutDword(t + 28 + 16 * i + 12, 2);
    }
    // The default cell fill is held in m_cellFill; its room at offset 124 stays clear, so nothing of
    // a live object ever passes through the file.
    AppEnvPutDword(t + 212, 2);
    t[ENV_BORDER_LINE_OPTION] = 1;
    t[ENV_TABLE_EXTRA_ATTS] = 1;

    BYTE* v = m_byView;
    memset(v, 0, sizeof(m_byView));
    AppEnvPutWord(v + 0, 1);
    AppEnvPutWord(v + ENV_PRINT_ZOOM, 100);
    AppEnvPutWord(v + 4, 1);
    AppEnvPutWord(v + 6, 1);
    AppEnvPutWord(v + 8, 1);
    v[12] = 1;
    v[15] = 1;
    v[17] = 1;
    v[312] = 1;
}

void TLAppEnv::CopyFrom(const TLAppEnv& src) {
    if (&src == this) return;
    m_strSignature = src.m_strSignature;
    m_strHanFace = src.m_strHanFace;
    m_strLatFace = src.m_strLatFace;
    memcpy(m_byGeneral, src.m_byGeneral, sizeof(m_byGeneral));
    // The arrays hold the live character sets; the copied general block may carry older bytes at
    // their offsets.
    memcpy(m_wHangingMarks, src.m_wHangingMarks, sizeof(m_wHangingMarks));
    memcpy(m_wLineStartSet, src.m_wLineStartSet, sizeof(m_wLineStartSet));
    memcpy(m_wLineEndSet, src.m_wLineEndSet, sizeof(m_wLineEndSet));
    memcpy(m_byTable, src.m_byTable, sizeof(m_byTable));
    m_cellFill.CopyFrom(src.m_cellFill);
    SetPaperSize(src.m_pPaper.get());
    SetPagination(src.m_pPagination.get());
    SetColumn(src.m_pColumn.get());
    SetColumn2(src.m_pColumn2.get());
    if (m_pParaAtt && src.m_pParaAtt) *m_pParaAtt = *src.m_pParaAtt;
    if (m_pTextAtt && src.m_pTextAtt) *m_pTextAtt = *src.m_pTextAtt;
}

void TLAppEnv::SetPagination(const TLPagination* src) {
    if (m_pPagination && src) m_pPagination->CopyFrom(*src);
}

void TLAppEnv::SetPaperSize(const TLPaperSize* src) {
    if (m_pPaper && src) m_pPaper->CopyFrom(*src);
}

// Copies through the byte image, so exactly the fields listed for the stored block are carried
// over, and passing m_pColumn itself leaves it unchanged.
void TLAppEnv::SetColumn(const TLColumn* src) {
    if (!m_pColumn || !src) return;
    BYTE bytes[COLUMN_BLOCK_SIZE];
    src->ToBytes(bytes);
    m_pColumn->FromBytes(bytes);
}

void TLAppEnv::SetColumn2(const TLColumn* src) {
    if (!m_pColumn2 || !src) return;
    BYTE bytes[COLUMN_BLOCK_SIZE];
    src->ToBytes(bytes);
    m_pColumn2->FromBytes(bytes);
}

// The cast restores the sign: bytes FF FF read as -1. The offset is not tested and must leave two
// bytes inside the block, so 606 is the highest.
short TLAppEnv::GetShort(int offset) const {
    return short(GetWordAt(m_byGeneral + offset));
}

DWORD TLAppEnv::GetDword(int offset) const {
    return GetDwordAt(m_byGeneral + offset);
}

void TLAppEnv::SetDword(int offset, DWORD value) {
    AppEnvPutDword(m_byGeneral + offset, value);
}

DWORD TLAppEnv::GetTableDword(int offset) const {
    return GetDwordAt(m_byTable + offset);
}

short TLAppEnv::GetViewShort(int offset) const {
    return short(GetWordAt(m_byView + offset));
}

CString TLAppEnv::GetStyleSheetName() const {
    return GetFixedText(m_byGeneral + ENV_STYLESHEET_NAME, ENV_STYLESHEET_NAME_SIZE);
}

// The order and sizes of the parts are the file format: signature 40, general 608, table 252, view
// 328, paragraph 92, text 40, two column blocks, two faces of 32, then the objects that store
// themselves. Nothing written here marks where a part begins, so both branches must change
// together.
void TLAppEnv::Serialize(CArchive& ar) {
    BYTE signature[ENV_SIGNATURE_SIZE];
    BYTE general[ENV_GENERAL_SIZE];
    BYTE para[92];
    BYTE text[40];
    BYTE column[COLUMN_BLOCK_SIZE];
    BYTE face[ENV_FACE_SIZE];
    if (ar.IsStoring()) {
        PutFixedText(signature, ENV_SIGNATURE_SIZE, m_strSignature);
        ar.Write(signature, ENV_SIGNATURE_SIZE);
        // The sets are laid into a copy, so storing leaves m_byGeneral as it is. Together they
        // fill offsets 354 to 513 without a gap: 32, 64 and 64 bytes.
        memcpy(general, m_byGeneral, sizeof(general));
        SetsToBlock(m_wHangingMarks, ENV_HANGING_COUNT, general + ENV_HANGING_MARKS);
        SetsToBlock(m_wLineStartSet, ENV_BREAK_SET_COUNT, general + ENV_LINE_START_SET);
        SetsToBlock(m_wLineEndSet, ENV_BREAK_SET_COUNT, general + ENV_LINE_END_SET);
        ar.Write(general, ENV_GENERAL_SIZE);
        ar.Write(m_byTable, ENV_TABLE_SIZE);
        ar.Write(m_byView, ENV_VIEW_SIZE);
        TLParaAtt::ToRecord(m_pParaAtt.get(), para);
        ar.Write(para, sizeof(para));
        TLTextAtt::ToRecord(m_pTextAtt.get(), text);
        ar.Write(text, sizeof(text));
        m_pColumn->ToBytes(column);
        ar.Write(column, COLUMN_BLOCK_SIZE);
        m_pColumn2->ToBytes(column);
        ar.Write(column, COLUMN_BLOCK_SIZE);
        PutFixedText(face, ENV_FACE_SIZE, m_strHanFace);
        ar.Write(face, ENV_FACE_SIZE);
        PutFixedText(face, ENV_FACE_SIZE, m_strLatFace);
        ar.Write(face, ENV_FACE_SIZE);
    } else {
        // Members are replaced as the parts arrive, so an exception midway leaves a mix of file
        // and former values; ReadEnv answers it by rebuilding the state.
        ReadExact(ar, signature, ENV_SIGNATURE_SIZE);
        m_strSignature = GetFixedText(signature, ENV_SIGNATURE_SIZE);
        ReadExact(ar, general, ENV_GENERAL_SIZE);
        memcpy(m_byGeneral, general, sizeof(general));
        SetsFromBlock(m_wHangingMarks, ENV_HANGING_COUNT, general + ENV_HANGING_MARKS);
        SetsFromBlock(m_wLineStartSet, ENV_BREAK_SET_COUNT, general + ENV_LINE_START_SET);
        SetsFromBlock(m_wLineEndSet, ENV_BREAK_SET_COUNT, general + ENV_LINE_END_SET);
        // The name field is read as a terminated string.
        m_byGeneral[ENV_STYLESHEET_NAME + ENV_STYLESHEET_NAME_SIZE - 1] = 0;
        ReadExact(ar, m_byTable, ENV_TABLE_SIZE);
        // The fill bytes stand for a live object of the writing process: never taken from a file.
        memset(m_byTable + ENV_CELL_FILL, 0, ENV_CELL_FILL_SIZE);
        ReadExact(ar, m_byView, ENV_VIEW_SIZE);
        ReadExact(ar, para, sizeof(para));
        TLParaAtt::FromRecord(m_pParaAtt.get(), para);
        ReadExact(ar, text, sizeof(text));
        TLTextAtt::FromRecord(m_pTextAtt.get(), text);
        ReadExact(ar, column, COLUMN_BLOCK_SIZE);
        m_pColumn->FromBytes(column);
        ReadExact(ar, column, COLUMN_BLOCK_SIZE);
        m_pColumn2->FromBytes(column);
        ReadExact(ar, face, ENV_FACE_SIZE);
        m_strHanFace = GetFixedText(face, ENV_FACE_SIZE);
        ReadExact(ar, face, ENV_FACE_SIZE);
        m_strLatFace = GetFixedText(face, ENV_FACE_SIZE);
    }
    m_pPaper->Serialize(ar);
    m_pPagination->Serialize(ar);
    m_pGrapAtt->Serialize(ar);
    m_pBullets->Serialize(ar);
}

void TLAppEnv::ReadEnv() {
    std::string path = EnvFilePath();
    if (path.empty()) {
        SetDefaults();
        return;
    }
    CFile file;
    std::u16string wpath = Utf8ToUtf16(path);
    // A file that cannot be opened ends the work here, before the style sheet step, so m_pStyles
    // keeps what it held.
    if (!file.Open(wpath.c_str(), CFile::modeRead | CFile::shareDenyWrite)) {
        SetDefaults();
        return;
    }
    try {
        CArchive ar(&file, CArchive::load, kArchiveBuffer);
        Serialize(ar);
        ar.Close();
    } catch (const CException&) {
        // Back to the built-in state; the file is left as it is.
        CreateMembers();
        // Has to come after CreateMembers: in the other order the new text and paragraph
        // attributes would lose the default sizes and baseline.
        SetDefaults();
    }
    file.Close();

    CString name = GetStyleSheetName();
    int read = 0;
    try {
        read = m_pStyles->ReadStyleSheet(name, nullptr);
    } catch (const CException&) {
        read = 0;
    }
    if (!read) {
        m_pStyles = std::make_unique<TLStyleAttArray>();
        m_pStyles->CreateDefaultStyles();
        // Only a missing style sheet is written afresh: one that could not be read stays for the user.
        CString sheet = GetStyleSheetPath(name, nullptr);
        std::error_code ec;
        // With the error code, exists does not throw; if the check itself fails, the sheet is not
        // treated as missing and nothing is written.
        if (!std::filesystem::exists(Utf16ToUtf8(LPCWSTR(sheet)), ec) && !ec)
            m_pStyles->WriteStyleSheet(name, nullptr);
    }
}

void TLAppEnv::WriteEnv() {
    std::string path = EnvFilePath();
    if (path.empty()) return;
    EnsureDirectoryExists(GetUserConfigDir());
    std::u16string wpath = Utf8ToUtf16(path);
    try {
        CFile file(wpath.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store, kArchiveBuffer);
        Serialize(ar);
        // Closing flushes the buffered bytes, so it must happen while the file is open and inside
        // the try, where a failed write can be caught.
        ar.Close();
        file.Close();
    } catch (const CFileException&) {
        // Not written: the settings stay in memory.
    }
    // The styles are kept in their own sheet, which is written even when the environment file
    // could not be.
    m_pStyles->WriteStyleSheet(GetStyleSheetName(), nullptr);
}

// One import of an HWP document: the file read through its logical file, the paragraphs of its main
// list converted one after another and built at the caret of the active view, as a user would type
// them (hwp_view_ops.h). Everything it keeps lives for one import.
#pragma once

#include <vector>

#include "hwp/hwp_file_reader.h"
#include "hwp/hwp_format.h"
#include "hwp/hwp_shapes.h"
#include "platform/win/types.h"

// The pending text's room; a character is never appended above kHwpPendingFlushAt.
const DWORD kHwpPendingSize = 65536;
const DWORD kHwpPendingFlushAt = 65532;

class HwpImporter {
  public:
    HwpImporter();
    ~HwpImporter();
    HwpImporter(const HwpImporter&) = delete;
    HwpImporter& operator=(const HwpImporter&) = delete;

    // The import of the file (HWP_IMPORT_DONE, _FAILED or _REFUSED of files/file_services.h).
    int Import(LPCWSTR path);
    // The same for bytes in memory.
    int ImportBytes(const BYTE* bytes, size_t size);
    // Whether the document was touched: the paragraphs were begun.
    BOOL HasBuilt() const { return m_bBuilt; }

    // Reading primitives over the logical file. Read: the bytes read, or -1 when fewer are left (then
    // what is left is delivered and the position stays). Seek: mode 0 to the offset, 1 forward,
    // 2 back; the new position.
    short Read(void* buffer, DWORD count);
    DWORD Seek(DWORD offset, int mode);

    // The conversion steps (hwp_convert.cpp).
    void AppendChar(WORD code);
    void FlushText();
    void DropLastPendingChar();
    // The paragraph at offset of the bytes, which the caller measured at length bytes (not a list's
    // end): length, 0 when it failed.
    DWORD ConvertParagraph(const BYTE* data, DWORD size, DWORD offset, DWORD length, BOOL noTabs,
                           BOOL mainList, int depth);
    // Paragraphs up to and including the list's end marker.
    DWORD ConvertParagraphList(const BYTE* data, DWORD size, DWORD offset, BOOL noTabs, int depth);
    // Whether every shape of the count per-character flags and shapes from flags is sound.
    BOOL SoundShapes(const BYTE* flags, int count) const;
    // count text positions from offset, each with its character shape when shapes is given.
    DWORD ConvertText(const BYTE* data, DWORD size, DWORD offset, int count, BOOL noTabs, int depth,
                      const std::vector<HwpCharShapeState>* shapes);

    const char* PendingText() const { return m_pending; }
    DWORD PendingLength() const { return m_nPending; }
    int Version() const { return m_nVersion; }
    BOOL IsDamaged() const { return m_bDamaged; }
    // Both shape states reset: the next text applies its shapes afresh.
    void ResetShapes();
    // The pending text's last paragraph end dropped, when it ends in one.
    void DropLastLineEnd();

    // The anchor kind an object of the file takes: in a header's or footer's text, which stands in
    // the body, every object stands in the text (kind 0).
    BYTE AnchorKind(BYTE kind) const { return m_nHeaderFooterDepth > 0 ? 0 : kind; }

    // An object's caption: the list at offset converted at the caret as a paragraph of its own.
    void ConvertCaption(const BYTE* data, DWORD size, DWORD offset, int depth);

    // A box (special character 10) at offset, measured whole: a table, a text box, an equation or
    // a button (hwp_box_import.cpp).
    void ConvertBox(const BYTE* data, DWORD size, DWORD offset, int depth);

  private:
    friend class HwpObjectImporter;

    int Run();
    int ReadDocInfo();
    int CheckSignature();
    // Steps over the information block, the face names and the styles; FALSE when they run out.
    BOOL SkipFrontMatter();
    // The main list's paragraphs, up to its end or to the first that runs outside the file.
    void ReadParagraphs();
    // Whether a paragraph with more than its end follows in the main list.
    BOOL ContentFollows();

    // The caret placed at the end of the body text when it is not placed.
    void EnsureCaret();
    void ApplyCharShape(const HwpCharShapeState& shape);
    void ApplyCaretCharAtt();
    void ApplyParaShape(const BYTE* shape, int size, const BYTE* header, BOOL mainList);
    void ApplyBreaks(BYTE flags);
    // Nothing stands before the caret in the body: a break there, before the document's first
    // paragraph, would leave an empty page.
    BOOL AtBodyStart() const;
    // One special character at offset: its bytes and positions.
    DWORD ConvertSpecial(const BYTE* data, DWORD size, DWORD offset, BOOL noTabs, int depth, int* positions);
    void ConvertHeaderFooter(const BYTE* data, DWORD size, DWORD offset, int depth);
    void ConvertNote(const BYTE* data, DWORD size, DWORD offset, int depth);

    HwpFileReader m_reader;
    const BYTE* m_pData = nullptr;
    DWORD m_nSize = 0;
    DWORD m_nPos = 0;
    int m_nVersion = 0;
    BYTE m_info[kHwpInfoSize] = {};

    std::vector<BYTE> m_paragraph;
    // Text waiting to be inserted, NUL-terminated at m_nPending; nothing behind that is read.
    char m_pending[kHwpPendingSize];
    DWORD m_nPending = 0;

    HwpCharShapeState m_charState;
    HwpParaShapeState m_paraState;
    BYTE m_lastParaShape[kHwpParaShapeSize + 1] = {};
    WORD m_wLastRepSize = 250;
    BOOL m_bNestedParaShape = FALSE;  // the last paragraph shape applied was a nested list's
    BYTE m_nColumnsApplied = 0;
    BYTE m_nPendingBreaks = 0;  // break flags of the main list's paragraph before, not yet carried out
    // The last look ahead for text in the main list: the paragraph it found, or past the end when it
    // found none, so that a run of empty paragraphs is walked once.
    DWORD m_nTextAhead = 0;
    BOOL m_bHeaderSeen = FALSE;
    BOOL m_bFooterSeen = FALSE;
    WORD m_wFace = 0;
    BOOL m_bFaceKnown = FALSE;

    // The file ran out or nested too deep: reading ends there, keeping what was built (the import
    // fails when that is nothing of the main list).
    BOOL m_bDamaged = FALSE;
    BOOL m_bLeftOut = FALSE;  // an object that could not be read was left out
    BOOL m_bStopped = FALSE;  // the paragraph loop ends, keeping what was built
    // The item just converted ended the caret's paragraph: a paragraph end right behind it is not
    // made again.
    BOOL m_bParagraphEnded = FALSE;
    int m_nParagraphs = 0;         // paragraphs of the main list begun
    int m_nHeaderFooterDepth = 0;  // header or footer lists being converted
    BOOL m_bBuilt = FALSE;
};

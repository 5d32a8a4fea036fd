// HWP documents opened in the running program (a headless main frame and view): written to a
// scratch file, opened through the document template by their extension or through the open
// command's HWP choice, and read back as text.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/hwp_writer.h"
#include "common/open_road.h"
#include "common/scratch_dir.h"
#include "model/context/anchor_search.h"
#include "model/document/char_node_array.h"
#include "model/document/frame.h"
#include "model/document/line.h"
#include "platform/win/codepage.h"
#include "platform/win/msgbox.h"
#include "platform/win/utf.h"
#include "tables/table.h"
#include "tables/table_cell.h"
#include "tables/table_walkers.h"
#include "undo/undo_manager.h"

// What an import says when the file is damaged and it opens with what could be read.
inline const std::u16string kHwpDamaged = u"파일을 변환하는 중 오류가 발생하였습니다.";

// The text of a run of lines as UTF-8: a paragraph end '\n', a page or column break "<P>" or
// "<C>" before it, a note reference '#'.
inline std::string HwpFlowText(const TLLine* first, const TLLine* stop = nullptr) {
    std::string cp949;
    for (const TLLine* line = first; line && line != stop; line = line->NextInFlow()) {
        for (int i = 0; i < line->GetCharCount(); ++i) {
            const TLCharNode* node = line->GetNodeAt(i);
            if (node->kind == NODE_NOTE) {
                cp949 += '#';
                continue;
            }
            if (node->kind != NODE_CHAR) continue;
            const WORD code = node->GetCode();
            if (code == CODE_LINEEND && node->flags == NODE_PAGE_BREAK) cp949 += "<P>";
            if (code == CODE_LINEEND && node->flags == NODE_COLUMN_BREAK) cp949 += "<C>";
            if (code > 0xFF) cp949 += char(code >> 8);
            cp949 += char(code & 0xFF);
        }
    }
    return Utf16ToUtf8(Cp949ToWide(cp949));
}

inline std::string HwpBodyText(CTalDoc* doc) {
    return doc ? HwpFlowText(doc->GetFirstTextLine()) : std::string("<no document>");
}

// The text of the notes of page 1's note areas (footnotes, with their marks as '#').
inline std::string HwpNoteText(CTalDoc* doc) {
    TLPage* page = doc && doc->m_pBodyPages ? doc->m_pBodyPages->GetPage(1) : nullptr;
    TLFrame* notes = page ? page->GetFirstNoteFrame() : nullptr;
    return notes ? HwpFlowText(notes->GetFirstLine()) : std::string();
}

// The document's table frames in the order they were made (by their link ids).
inline std::vector<TLFrame*> HwpTableFrames(CTalDoc* doc) {
    std::vector<TLFrame*> out;
    for (int id = 1; doc && id <= 64; ++id)
        if (TLFrame* frame = FindTableFrameById(doc, id, ANCHOR_SEARCH_ALL)) out.push_back(frame);
    return out;
}

inline TLTable* HwpTablePart(TLFrame* frame) {
    return frame ? static_cast<TLTable*>(frame->m_pContent) : nullptr;
}

// The text of a cell as HwpFlowText gives it.
inline std::string HwpCellText(TLTable* part, int row, int col) {
    TLCell* cell = part ? part->GetCell(row, col) : nullptr;
    return cell && cell->m_pFrame ? HwpFlowText(cell->m_pFrame->GetFirstLine()) : "<no cell>";
}

// The dark pixels (red below 128) of body page n drawn at 96 dpi over white, within the pixel
// rectangle; the page's edge lies outside any rectangle kept 4 pixels from it.
inline int HwpDarkPixels(CTalDoc* doc, int n, const RECT& within) {
    int dark = 0;
    DrawIntoPageBitmap(doc, [&](HDC hdc, CDC* dc, TLDrawScale* scale) {
        TLPage* page = doc->m_pBodyPages ? doc->m_pBodyPages->GetPage(n) : nullptr;
        if (!page) return;
        DrawPageOnWhite(hdc, dc, scale, page);
        for (LONG y = within.top; y < within.bottom; ++y)
            for (LONG x = within.left; x < within.right; ++x) dark += GetRValue(GetPixel(hdc, x, y)) < 128;
    });
    return dark;
}

// A file of the shared genuine HWP documents (absent on machines without them).
inline std::string GenuinePath(const char* name) {
    return std::string(TAL_FIXTURES_DIR) + "/../../../shared/hwp/" + name;
}

class HwpOpenTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RunningApp(); }

    std::u16string WriteFile(const std::string& bytes, const std::string& name = "doc.hwp") {
        std::ofstream(m_scratch.Path(name), std::ios::binary) << bytes;
        return m_scratch.Name(name);
    }
    // Opened through the document template by its extension.
    CTalDoc* Open(const std::string& bytes, const std::string& name = "doc.hwp") {
        const std::u16string path = WriteFile(bytes, name);
        return OpenThroughTemplate(path.c_str());
    }
    CTalDoc* Open(const hwptest::Document& doc, const std::vector<hwptest::Para>& paras) {
        return Open(doc.Bytes(paras));
    }
    // A genuine file opened and laid out, without a message or undo; null (the caller skips) when
    // the shared files are not there.
    CTalDoc* OpenGenuine(const char* name) {
        const std::string path = GenuinePath(name);
        if (!std::filesystem::exists(path)) return nullptr;
        std::ifstream in(path, std::ios::binary);
        CTalDoc* doc = Open(std::string(std::istreambuf_iterator<char>(in), {}), name);
        EXPECT_NE(doc, nullptr) << name;
        if (!doc) return nullptr;
        LayOutWholeDocument(doc);
        EXPECT_TRUE(m_boxes.Boxes().empty()) << name;
        EXPECT_EQ(UndoCount(doc), 0) << name;
        return doc;
    }
    static int UndoCount(CTalDoc* doc) {
        TLUndoManager* manager = doc ? doc->m_pUndoManager.get() : nullptr;
        return manager ? manager->GetUndoCount() : -1;
    }
    std::vector<std::u16string> Texts() const {
        std::vector<std::u16string> out;
        for (const auto& box : m_boxes.Boxes()) out.push_back(box.text);
        return out;
    }

    ScratchDir m_scratch;
    MessageBoxRecorder m_boxes;
};

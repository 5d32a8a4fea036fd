/*
 * Exercises the document object as a whole: its default contents, their replacement, its flags,
 * counters and storage, closing, the placing of pasted frames and the collecting of marked ones.
 * The constructor already makes pages, caret and frames from the global settings, so a test that
 * needs a certain setting overrides it before the document is declared. The settings and
 * g_ScreenInfo are shared by the tests, and ScopedOverride puts the old values back when a test
 * ends.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "common/view_fixture.h"
#include "model/context/caret.h"
#include "model/context/clip_data.h"
#include "model/context/screen_info.h"
#include "model/context/tal_op.h"
#include "model/document/char_node_array.h"
#include "model/document/document.h"
#include "model/document/frame.h"
#include "model/document/frame_list.h"
#include "model/document/line.h"
#include "model/document/page.h"
#include "model/document/page_array.h"
#include "model/format/text_att.h"
#include "model/settings/app_env.h"
#include "model/settings/column_block.h"
#include "model/settings/pagination.h"
#include "model/settings/paper_size.h"
#include "platform/afx/cmd_ui.h"
#include "platform/ole/storage.h"
#include "platform/win/msgbox.h"
#include "platform/win/scoped_override.h"
#include "res/command_ids.h"

namespace {

// What GetTitle returns whatever name SetTitle or SetPathName was given.
const WCHAR kTitle[] = u"텔비 워드 CE";

// The settings' two page-side column blocks told apart by their top margins.
struct MarkedColumnKinds {
    // The top margin found on a page tells which settings block the page was made from. Mind the
    // crossing: m_pColumn marks kind 1 and m_pColumn2 kind 0. An object of this type has to exist
    // before the document whose pages are to be told apart.
    ScopedOverride<WORD> kind1{g_AppEnv.m_pColumn->m_wTop, WORD(1111)};
    ScopedOverride<WORD> kind0{g_AppEnv.m_pColumn2->m_wTop, WORD(2222)};
};

// Gives -1 for a margin from neither block, which fails every comparison with 0 or 1.
int ColumnKindOf(const TLPage* page) {
    return page->m_pColumn->m_wTop == 1111 ? 1 : page->m_pColumn->m_wTop == 2222 ? 0 : -1;
}

}  // namespace

TEST(DocumentClass, NewDocumentHasTheDefaultsOfTheSettings) {
    MarkedColumnKinds kinds;
    ScopedOverride<BYTE> sided(g_AppEnv.m_pPagination->m_byDoubleSided, BYTE(0));
    // Of these four settings two are on and two off. The flags are compared below for equality, so
    // a flag set for one that is off would fail the test as well.
    ScopedOverride<BYTE> breakRules(g_AppEnv.m_byGeneral[ENV_LINE_BREAK_RULES], BYTE(1));
    ScopedOverride<BYTE> keepMarks(g_AppEnv.m_byGeneral[ENV_WIDOW_ORPHAN], BYTE(0));
    ScopedOverride<BYTE> hanging(g_AppEnv.m_byGeneral[ENV_HANGING], BYTE(0));
    ScopedOverride<BYTE> spaces(g_AppEnv.m_byGeneral[ENV_DOC_FLAG_1000000], BYTE(1));
    CTalDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetTitle(u"Untitled");  // as the template names a new document
    EXPECT_EQ(doc.GetTitle(), kTitle);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_NE(doc.GetStorage(), nullptr);  // the temporary compound file
    const BYTE options[4] = {0, 0, 1, 27};
    EXPECT_EQ(std::memcmp(doc.m_abDocOptions, options, 4), 0);
    EXPECT_EQ(doc.m_dwDocProp1, 0u);
    EXPECT_EQ(doc.m_dwDocProp2, DWORD(-1));
    EXPECT_EQ(doc.m_dwFlags, DWORD(DOC_LINE_BREAK_RULES | DOC_MEASURE_SPACES));

    // Single-sided: one master page with the second layout; the first page by the start side.
    ASSERT_EQ(doc.m_pMasterPages->GetSize(), 1);
    EXPECT_EQ(ColumnKindOf(doc.m_pMasterPages->GetPage(1)), 0);
    TLPage* page = doc.m_pBodyPages->GetPage(1);
    // The start side is not overridden here, so the expected kind is worked out from the setting
    // in force.
    EXPECT_EQ(ColumnKindOf(page), g_AppEnv.m_pPagination->m_byStartSide == 1 ? 1 : 0);
    EXPECT_EQ(page->m_pPaper->m_nWidth, g_AppEnv.m_pPaper->m_nWidth);

    // The first body frame holds one empty paragraph, and the caret stands in it.
    TLFrame* body = page->GetFirstBodyFrame();
    ASSERT_NE(body, nullptr);
    EXPECT_NE(body->m_nId, 0u);
    TLLine* line = body->GetFirstLine();
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetCharCount(), 1);
    // An empty paragraph is not an empty line: it consists of one line feed node, which makes the
    // line both the start and the end of the paragraph.
    EXPECT_EQ(line->GetNodeAt(0)->GetCode(), 10);
    EXPECT_TRUE(line->IsParaStart() && line->IsParaEnd());
    EXPECT_EQ(line->GetFlag(LF_DIRTY), 1);
    EXPECT_EQ(doc.m_pCaret->m_pLine, line);
    EXPECT_EQ(doc.m_pCaret->m_nState, CARET_SHOWN);
    EXPECT_EQ(doc.m_pTalOp->m_nCurPage, 1);
    EXPECT_EQ(doc.m_pTalOp->m_szWork.cx, page->m_pPaper->m_nWidth + 114);
    EXPECT_EQ(doc.m_pTalOp->m_szWork.cy, page->m_pPaper->m_nHeight + 114);
    EXPECT_NE(doc.m_pMasterPages->GetPage(1)->GetFirstBodyFrame(), nullptr);

    // Naming the file changes nothing of the title.
    doc.SetPathName(u"/tmp/report.tal", FALSE);
    EXPECT_EQ(doc.GetTitle(), kTitle);
    EXPECT_EQ(doc.GetPathName(), u"/tmp/report.tal");
}

TEST(DocumentClass, DoubleSidedDocumentsHaveMasterPagesWithOppositeColumnKinds) {
    MarkedColumnKinds kinds;
    ScopedOverride<BYTE> sided(g_AppEnv.m_pPagination->m_byDoubleSided, BYTE(1));
    for (BYTE startSide : {BYTE(0), BYTE(1)}) {
        // The start side gives the kind of the first master page and of the first body page, and
        // the second master page gets the other one: 0 gives 0 and 1, 1 gives 1 and 0. The
        // override is declared before the document, whose constructor reads it.
        ScopedOverride<BYTE> side(g_AppEnv.m_pPagination->m_byStartSide, startSide);
        CTalDoc doc;
        ASSERT_EQ(doc.m_pMasterPages->GetSize(), 2) << int(startSide);
        TLPage* odd = doc.m_pMasterPages->GetPage(1);
        TLPage* even = doc.m_pMasterPages->GetPage(2);
        EXPECT_EQ(ColumnKindOf(odd), startSide);
        EXPECT_EQ(ColumnKindOf(even), 1 - startSide);
        EXPECT_EQ(ColumnKindOf(doc.m_pBodyPages->GetPage(1)), startSide);
        EXPECT_EQ(even->m_nPageNumber, 2);
        EXPECT_EQ(even->m_pPaper->m_nHeight, g_AppEnv.m_pPaper->m_nHeight);
        EXPECT_NE(even->GetFirstBodyFrame(), nullptr);
        // Their body frames are the document's too: every id differs.
        EXPECT_NE(odd->GetFirstBodyFrame()->m_nId, even->GetFirstBodyFrame()->m_nId);
    }
}

TEST(DocumentClass, SerialNumbersComeFromTheCounterEachTimeTheContentsAreMade) {
    CTalDoc first;
    EXPECT_EQ(first.m_nSerialNo, g_ScreenInfo.m_nDocCounter);
    CTalDoc second;
    EXPECT_EQ(second.m_nSerialNo, first.m_nSerialNo + 1);
    // A serial number belongs to the contents, not to the object. If the two documents got 5 and
    // 6, emptying the first gives it 7.
    first.DeleteContents();
    EXPECT_EQ(first.m_nSerialNo, second.m_nSerialNo + 1);
}

TEST(DocumentClass, MarkingModifiedSetsTheChangedFlag) {
    CTalDoc doc;
    // Starts at 1 so that a reset can be seen: marking the document modified clears it, passing
    // FALSE leaves it alone.
    doc.m_bChangeMark = 1;
    doc.SetModifiedFlag(FALSE);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_dwFlags & DOC_CHANGED, 0u);
    EXPECT_EQ(doc.m_bChangeMark, 1);

    // This sets two states with different lifetimes. Clearing the modified state afterwards, as
    // saving does, leaves DOC_CHANGED set.
    doc.SetModifiedFlag(TRUE);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_dwFlags & DOC_CHANGED, DWORD(DOC_CHANGED));
    EXPECT_EQ(doc.m_bChangeMark, 0);

    // Saved: no longer modified, but still changed since it was opened.
    doc.SetModifiedFlag(FALSE);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.m_dwFlags & DOC_CHANGED, DWORD(DOC_CHANGED));
}

TEST(DocumentClass, DeleteContentsMakesANewDocument) {
    CTalDoc doc;
    // The members set from here on cover flags, password data, counters, options and text, each
    // with a value a new document does not have, so one that is not reset shows up below.
    doc.m_dwFlags |= DOC_PASSWORD | DOC_READ_ONLY;
    doc.m_abPwDigest[3] = 9;
    doc.m_bPwCheck = 9;
    doc.m_nLastFrameId = 500;
    doc.m_dwDocProp2 = 7;
    doc.m_abDocOptions[3] = 5;
    doc.m_strDocNote = u"note";
    doc.m_nSaveFormat = 1;
    doc.m_pBodyPages->InsertAfter(1, new TLPage);
    // Kept for comparing addresses only; the array it points to must not be used once the contents
    // are replaced.
    TLPageArray* oldPages = doc.m_pBodyPages.get();

    doc.DeleteContents();
    EXPECT_NE(doc.m_pBodyPages.get(), oldPages);
    EXPECT_EQ(doc.m_pBodyPages->GetSize(), 1);
    EXPECT_EQ(doc.m_dwFlags & (DOC_PASSWORD | DOC_READ_ONLY), 0u);
    EXPECT_EQ(doc.m_abPwDigest[3], 0);
    EXPECT_EQ(doc.m_bPwCheck, 0);
    EXPECT_EQ(doc.m_dwDocProp2, DWORD(-1));
    EXPECT_EQ(doc.m_abDocOptions[3], 27);
    EXPECT_TRUE(doc.m_strDocNote.IsEmpty());
    EXPECT_EQ(doc.m_nSaveFormat, 0);
    // The counter starts again, and the new first page's frames take the first ids.
    EXPECT_LT(doc.m_nLastFrameId, 10u);
    // The caret and the editing state are linked to each other, to the document and to a line.
    // After the rebuild these links have to lead to the new objects, or they would point into
    // contents that are gone.
    EXPECT_EQ(doc.m_pTalOp->m_pDoc, &doc);
    EXPECT_EQ(doc.m_pTalOp->m_pCaret, doc.m_pCaret.get());
    EXPECT_EQ(doc.m_pCaret->m_pLine, doc.GetFirstTextLine());
}

TEST(DocumentClass, NewFrameIdsContinueFromTheCounter) {
    CTalDoc doc;
    doc.m_nLastFrameId = 41;  // as a loaded document restores it
    // NewFrame raises the counter first and gives its value, so 41 leads to 42. The frame is on no
    // page yet and belongs to the caller.
    std::unique_ptr<TLFrame> frame(doc.NewFrame(FRAME_TEXTBOX));
    EXPECT_EQ(frame->m_nId, 42u);
    EXPECT_EQ(frame->m_nKind, FRAME_TEXTBOX);
    // A page made directly with new has no body frames; EnsurePageBodyFrames adds them, with the
    // next id from the same counter.
    TLPage* page = new TLPage;
    doc.m_pBodyPages->InsertAfter(1, page);
    doc.EnsurePageBodyFrames(page);
    ASSERT_NE(page->GetFirstBodyFrame(), nullptr);
    EXPECT_EQ(page->GetFirstBodyFrame()->m_nId, 43u);
    doc.EnsurePageBodyFrames(page);  // the page has its frames: nothing more is made
    EXPECT_EQ(doc.m_nLastFrameId, 43u);
}

TEST(DocumentClass, TheDocumentHoldsAReferenceToItsStorage) {
    IStorage* storage = nullptr;
    ASSERT_EQ(
        StgCreateDocfile(nullptr, STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE, 0, &storage),
        S_OK);
    {
        CTalDoc doc;
        doc.SetStorage(storage);
        // AddRef returns the count after raising it, which is used here to read the count; the
        // Release that follows takes the extra reference back.
        EXPECT_EQ(storage->AddRef(), 3u);  // ours, the document's and this one
        storage->Release();
        // A setter that took a reference without giving up the old one would arrive at 4 here.
        doc.SetStorage(storage);  // the same storage again keeps one reference
        EXPECT_EQ(storage->AddRef(), 3u);
        storage->Release();
    }
    EXPECT_EQ(storage->AddRef(), 2u);  // the document released its own on destruction
    // The first call undoes the AddRef used for reading, the second gives up the reference from
    // StgCreateDocfile; with that the temporary file is deleted.
    storage->Release();
    storage->Release();
}

TEST(DocumentClass, AccessorsOfTheTables) {
    CTalDoc doc;
    TLTextAtt att;
    TLTextAtt::SetDefault(&att);
    att.m_wHanSize = 333;
    doc.SetDefaultTextAtt(&att);
    EXPECT_EQ(doc.GetDefaultTextAtt()->m_wHanSize, 333);
    EXPECT_NE(doc.GetDefaultParaAtt(), nullptr);
    EXPECT_NE(doc.GetGrapAtt(), nullptr);
    EXPECT_NE(doc.GetFontFaceName(0), nullptr);
    // An index beyond the font table gives null rather than a substitute name, so callers have to
    // check.
    EXPECT_EQ(doc.GetFontFaceName(9999), nullptr);
    EXPECT_EQ(doc.GetBodyPageCount(), 1);

    EXPECT_FALSE(doc.HasSharedParts());
    TLFrame* anchored = doc.NewFrame(FRAME_TEXTBOX);
    doc.m_pAnchoredFrames->AddTail(anchored);
    EXPECT_TRUE(doc.HasSharedParts());
    // Deleting the frame also takes it off the document's list of anchored frames, which is what
    // turns the answer back.
    anchored->Delete();
    EXPECT_FALSE(doc.HasSharedParts());

    // The stored flag is the reverse of the argument: it is set while drawing is off.
    doc.SetDrawingEnabled(FALSE);
    EXPECT_EQ(doc.m_dwFlags & DOC_NO_DRAW, DWORD(DOC_NO_DRAW));
    doc.SetDrawingEnabled(TRUE);
    EXPECT_EQ(doc.m_dwFlags & DOC_NO_DRAW, 0u);
}

TEST(DocumentClass, FileNewAndFileOpenStayEnabled) {
    CTalDoc doc;
    for (UINT id : {UINT(ID_FILE_NEW_DIALOG), UINT(ID_FILE_OPEN)}) {
        CTestCmdUI ui;
        // The item starts disabled, and DoUpdate is told to disable commands without a handler, so
        // it can end up enabled only if an update handler is found for it.
        ui.m_nID = id;
        ui.m_bEnabled = FALSE;
        EXPECT_TRUE(ui.DoUpdate(&doc, TRUE)) << id;
        EXPECT_TRUE(ui.m_bEnabled) << id;
    }
}

TEST(DocumentClass, ClosingTheClipboardsSourceWithdrawsItsOffer) {
    TLClipData clip;
    clip.m_pFrames = new TLFrameList;
    clip.m_pFrames->AddTail(new TLFrame(FRAME_RECTANGLE));
    clip.m_bOffered = TRUE;
    // Declared after clip, so the global pointer is put back before the object it points to is
    // destroyed.
    ScopedOverride<TLClipData*> internal(g_pInternalClip, &clip);
    // No new value is given: the number is just saved here, because the test and the closing
    // document change it.
    ScopedOverride<DWORD> active(g_ScreenInfo.m_nActiveDocNo);

    CTalDoc* other = new CTalDoc;
    CTalDoc* source = new CTalDoc;
    // The clip data remembers its source by serial number, not by pointer. Closing a document with
    // another number must leave both the offer and the active number as they are.
    clip.m_nSourceDoc = source->m_nSerialNo;
    g_ScreenInfo.m_nActiveDocNo = source->m_nSerialNo;
    other->OnCloseDocument();  // deletes itself
    EXPECT_TRUE(clip.m_bOffered);
    EXPECT_EQ(g_ScreenInfo.m_nActiveDocNo, clip.m_nSourceDoc);
    // Now the numbers match, so the offer is withdrawn and the active number becomes 0, since no
    // document carries it any longer.
    source->OnCloseDocument();
    EXPECT_FALSE(clip.m_bOffered);
    EXPECT_EQ(g_ScreenInfo.m_nActiveDocNo, 0u);
}

// Gives each test a new document with its first page, and the paste offset from the settings
// converted to page units.
class PasteOverlap : public ::testing::Test {
  protected:
    void SetUp() override {
        page = doc.m_pBodyPages->GetPage(1);
        step = MulDivRound(g_AppEnv.GetByte(ENV_PASTE_DX));
    }
    // Converts millimetres to 1/1440 inch, as 14400 / 254 equals 1440 / 25.4. Adding 127, half the
    // divisor, rounds to the nearest unit: 4 gives 57727 / 254 = 227, where plain division would
    // give 226. This holds for values that are not negative.
    static int MulDivRound(int mm) { return (mm * 14400 + 127) / 254; }

    // A copy of a frame at rect pasted onto the page: moved off the frames it covers, then added.
    TLFrame* Paste(const RECT& rect) {
        TLFrame* frame = doc.NewFrame(FRAME_TEXTBOX);
        frame->SetRect(&rect, TRUE);
        // The frame is moved before it joins the page, so it is compared with the earlier frames
        // and not with itself.
        doc.AvoidPastedFrameOverlap(page, frame);
        page->AddObjectFrame(frame);
        return frame;
    }

    CTalDoc doc;
    TLPage* page = nullptr;
    int step = 0;
};

TEST_F(PasteOverlap, RepeatedPastesStepDiagonally) {
    // The step is taken from the horizontal setting alone but is used for both directions, so the
    // two must be equal. With a step of 0 the moved frames could not be told from unmoved ones.
    ASSERT_EQ(g_AppEnv.GetByte(ENV_PASTE_DX), g_AppEnv.GetByte(ENV_PASTE_DY));
    ASSERT_GT(step, 0);
    const RECT at = {2000, 3000, 4000, 4000};
    Paste(at);  // the original
    TLFrame* first = Paste(at);
    // One step brings this copy exactly onto the first one, so it has to go on to the second step.
    TLFrame* second = Paste(at);
    EXPECT_EQ(first->m_rect.left, at.left + step);
    EXPECT_EQ(first->m_rect.top, at.top + step);
    EXPECT_EQ(second->m_rect.left, at.left + 2 * step);
    EXPECT_EQ(second->m_rect.bottom, at.bottom + 2 * step);
    // A paste elsewhere stays where it is.
    const RECT apart = {100, 100, 500, 500};
    EXPECT_EQ(Paste(apart)->m_rect.left, 100);
}

TEST_F(PasteOverlap, PastesTurnBackAtThePaperEdge) {
    const LONG width = page->m_pPaper->m_nWidth;
    const LONG height = page->m_pPaper->m_nHeight;
    // Against the right edge: stepping on goes left; against the bottom: up.
    const RECT right = {width - 1000, 3000, width - step / 2, 4000};
    Paste(right);
    // The frame ends half a step before the paper's edge. With a step of 200 that is 100 units,
    // and going right would put it 100 beyond, so the horizontal direction turns while the
    // vertical one stays.
    TLFrame* moved = Paste(right);
    EXPECT_EQ(moved->m_rect.left, right.left - step);
    EXPECT_EQ(moved->m_rect.top, right.top + step);

    // The same for the vertical direction: half a step is left below, so the copy goes up and
    // still moves right.
    const RECT bottom = {1000, height - 1000, 2000, height - step / 2};
    Paste(bottom);
    moved = Paste(bottom);
    EXPECT_EQ(moved->m_rect.left, bottom.left + step);
    EXPECT_EQ(moved->m_rect.top, bottom.top - step);
}

TEST_F(PasteOverlap, AGroupTakesItsMembersAlong) {
    const RECT at = {2000, 3000, 4000, 4000};
    Paste(at);
    TLFrame* group = doc.NewFrame(FRAME_GROUP);
    group->SetRect(&at, TRUE);
    TLFrameList* members = new TLFrameList;
    group->SetChildList(members);
    TLFrame* member = doc.NewFrame(FRAME_RECTANGLE);
    // The member's rectangle is in page coordinates, like the group's, so it does not follow by
    // itself; the move has to be applied to it too, by the same step.
    const RECT inner = {2500, 3100, 3000, 3500};
    member->SetRect(&inner, TRUE);
    members->AddTail(member);
    doc.AvoidPastedFrameOverlap(page, group);
    page->AddObjectFrame(group);
    EXPECT_EQ(group->m_rect.left, at.left + step);
    EXPECT_EQ(member->m_rect.left, inner.left + step);
    EXPECT_EQ(member->m_rect.top, inner.top + step);
}

class MarkedFrames : public ViewTest {};

TEST_F(MarkedFrames, OnlyTheShownBodyPagesAreSearched) {
    TLTalOp* op = Show(3);
    d.doc.m_pTalOp->m_pView = view.get();
    // This range limits the search, so the marked frames on page 1 must stay out although nothing
    // else sets them apart.
    op->m_nFirstPage = 2;
    op->m_nLastPage = 3;
    // Returns the frame so that marking can be wrapped around the call that creates it.
    const auto mark = [](TLFrame* frame) {
        frame->m_dwFlags |= 0x8000;
        return frame;
    };
    TLPage* p1 = d.doc.m_pBodyPages->GetPage(1);
    TLPage* p2 = d.doc.m_pBodyPages->GetPage(2);
    TLPage* p3 = d.doc.m_pBodyPages->GetPage(3);
    mark(d.AddTextBox(p1, {"a\n"}));
    TLFrame* onPage2 = mark(d.AddTextBox(p2, {"b\n"}));
    d.AddTextBox(p2, {"c\n"});
    TLFrame* body3 = mark(d.AddBody(p3, {"text\n"}));
    TLFrame* anchored3 = mark(d.AddAnchored(body3->GetFirstLine(), 1, {"x\n"}));
    // Five frames are marked, and three are expected. This one is in the document-wide list of
    // anchored frames, so it can be left out only by finding the page its anchor is on.
    mark(d.AddAnchored(d.AddBody(p1, {"one\n"})->GetFirstLine(), 1, {"y\n"}));

    CObArray found;
    // The order is part of the result: page by page first, then the anchored frame.
    ASSERT_EQ(d.doc.CollectMarkedFrames(found), 3);
    EXPECT_EQ(found[0], onPage2);
    EXPECT_EQ(found[1], body3);
    EXPECT_EQ(found[2], anchored3);

    CObArray none;
    // While the master pages are edited no body page is searched, so the same marks give nothing.
    d.doc.m_dwFlags |= DOC_EDIT_MASTER;
    EXPECT_EQ(d.doc.CollectMarkedFrames(none), 0);
}

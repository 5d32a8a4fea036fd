// Copying a text selection into a clip: the selected spans, the notes, bookmarks and anchored frames
// that go with them, and the clip's plain text for the system clipboard.
#include <gtest/gtest.h>

#include <memory>

#include "clip_fixture.h"
#include "common/caret_fixture.h"
#include "common/scoped_host.h"
#include "model/context/deep_copy.h"
#include "model/format/bullet.h"
#include "model/format/style_att_array.h"
#include "model/format/text_att_array.h"
#include "platform/win/clipboard.h"
#include "platform/win/global_memory.h"

namespace {

using ClipCopyStrings = std::vector<std::string>;

// A footnote node holds two numbers, one in each half of its value. In a clip both are the same:
// Both(2) is 0x00020002.
DWORD Both(WORD number) {
    return DWORD(number) << 16 | number;
}

// The plain text of a clip of kind holding one line of nodes; "null" when it gives no block.
std::string PlainText(BYTE kind, std::vector<TLCharNode> nodes, bool withLines = true) {
    TLClipData clip;
    clip.m_nKind = kind;
    if (withLines) {
        clip.m_pLines = new TLLineList;
        TLLine* line = new TLLine;
        for (const TLCharNode& node : nodes) line->EnsureNodes()->Add(node);
        clip.m_pLines->AddTail(line);
    }
    // The caller owns the block and has to free it. No block is reported as the word null, to keep
    // it apart from a block with an empty text: a line of marks alone gives the latter, a line
    // without nodes the former.
    HLOCAL block = clip.MakePlainText();
    if (!block) return "null";
    const std::string text(static_cast<const char*>(LocalLock(block)));
    EXPECT_EQ(LocalSize(block), text.size() + 1) << "the block keeps only what was used";
    LocalUnlock(block);
    LocalFree(block);
    return text;
}

TEST(ClipPlainText, GivesCodePageBytesWithCrLfAndASpacePerAnchor) {
    // A two-byte character sits in one node as a single value and comes out high byte first, as B0
    // and then A1.
    const TLCharNode ga = {NODE_CHAR, 0, 0, 0xB0A1};
    const TLCharNode a = {NODE_CHAR, 0, 0, 'a'};
    // The line end becomes a carriage return and a line feed; the page break flag on it adds
    // nothing to the text.
    const TLCharNode lineEnd = {NODE_CHAR, NODE_PAGE_BREAK, 0, CODE_LINEEND};
    const TLCharNode anchor = {NODE_ANCHOR, 0, 0, 12};
    // An inline frame gives a space like an anchor, although FIELD_TEXT is set as well:
    // FIELD_INLINE decides, and the value 13 is not written as a character.
    const TLCharNode inlineFrame = {NODE_FIELD, FIELD_INLINE | FIELD_TEXT, 0, 13};
    const TLCharNode fieldText = {NODE_FIELD, FIELD_TEXT, 0, 'f'};
    // Without FIELD_TEXT a field node gives no text, so the c is missing from the result fn.
    const TLCharNode control = {NODE_FIELD, 0, 0, 'c'};
    const TLCharNode marker = {NODE_MARKER, 1, 0, 5};
    const TLCharNode note = {NODE_NOTE, NOTE_FOOTNOTE, 0, Both(1)};
    // A NODE_CHAR7 node gives its character just as NODE_CHAR does, which is the n in fn.
    const TLCharNode never = {NODE_CHAR7, 0, 0, 'n'};
    struct Case {
        BYTE kind;
        std::vector<TLCharNode> nodes;
        // The first text below is split after \xA1, because a hex escape takes in every hex digit
        // that follows and the letter a is one.
        const char* text;
    } cases[] = {
        {CLIP_TEXT,
         {ga, a, lineEnd},
         "\xB0\xA1"
         "a\r\n"},
        {CLIP_COLUMN_TEXT, {a, anchor, a, inlineFrame, a}, "a a a"},
        {CLIP_TEXT, {marker, note, control, fieldText, never}, "fn"},
        {CLIP_TEXT, {marker, note}, ""},
        {CLIP_TEXT, {}, "null"},
        {CLIP_FRAMES, {a}, "null"},
        {CLIP_PAGES, {a}, "null"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlainText(c.kind, c.nodes), c.text) << "kind " << int(c.kind) << ", " << c.nodes.size();
    // A text clip without a line list gives no block either.
    EXPECT_EQ(PlainText(CLIP_TEXT, {a}, false), "null");
}

TEST(ClipPlainText, ReachesTheDesktopAsUtf16) {
    ScopedHost host(640, 480);
    TLClipData clip;
    clip.m_nKind = CLIP_TEXT;
    clip.m_pLines = new TLLineList;
    clip.m_pLines->AddTail(MakeLine("a\n"));
    clip.m_pLines->GetFirst()->EnsureNodes()->InsertAt(0, TLCharNode{NODE_CHAR, 0, 0, 0xB0A1});
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The clipboard takes over the block, so the test must not free it.
    SetClipboardData(CF_TEXT, clip.MakePlainText());
    CloseClipboard();

    ASSERT_TRUE(OpenClipboard(nullptr));
    // Only CF_TEXT was put there; the wide text is converted from it on request. The handle stays
    // the clipboard's, so it is unlocked below but not freed.
    HANDLE wide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(std::u16string(static_cast<const WCHAR*>(GlobalLock(wide))), u"가a\r\n");
    GlobalUnlock(wide);
    CloseClipboard();
}

TEST(ClipCopy, AStreamSelectionCopiesItsSpansInTextOrder) {
    ClipDoc d;
    TLFrame* body = d.Body({"ab", "cd\n", "ef\n"});
    TLLine* ab = body->GetFirstLine();
    TLLine* cd = ab->NextInFlow();
    TLLine* ef = cd->NextInFlow();
    // A paragraph attribute other than the default, to see that the copied line takes it along
    // even though its first character is not selected.
    ab->m_nParaAtt = 3;
    for (bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "backwards" : "forwards");
        if (backwards)
            d.Select(ef, 1, ab, 1);
        else
            d.Select(ab, 1, ef, 1);
        // Copy hands over a clip that the caller has to delete.
        std::unique_ptr<TLClipData> clip(d.Copy());
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->m_nKind, CLIP_TEXT);
        EXPECT_EQ(Texts(clip->m_pLines), (ClipCopyStrings{"b", "cd\n", "e"}));
        std::vector<int> paraPos;
        for (TLLine* l = clip->m_pLines->GetFirst(); l; l = clip->m_pLines->GetNext(l))
            paraPos.push_back(l->GetFlag(LF_PARAPOS));
        // The value 2 marks a line that ends its paragraph. The cut-off e has lost its line feed
        // and so has 0, like the b, whose paragraph goes on in the next line.
        EXPECT_EQ(paraPos, (std::vector<int>{0, 2, 0}));
        EXPECT_EQ(clip->m_pLines->GetFirst()->m_nParaAtt, 3);
        EXPECT_EQ(clip->m_nSourceDoc, d.doc.m_nSerialNo);
        ASSERT_TRUE(clip->m_pParaAtts && clip->m_pTextAtts && clip->m_pStyles && clip->m_pFonts);
        // The clip has a table of its own, so its indices stay valid whatever becomes of the
        // document's table.
        EXPECT_NE(clip->m_pTextAtts, d.doc.m_pTextAttArray.get());
    }
    EXPECT_EQ(d.Text(), "abcd\nef\n");

    // Nothing selected, or a selection that only touches the edges of two lines.
    d.Place(cd, 1);
    EXPECT_EQ(d.Copy(), nullptr);
    // The end of ab and the start of cd are one place in the text, so there is nothing between
    // them to copy.
    d.Select(ab, 2, cd, 0);
    EXPECT_EQ(d.Copy(), nullptr);
    TLClipData empty;
    EXPECT_EQ(empty.CopySelection(nullptr), 0);
}

TEST(ClipCopy, AColumnSelectionEndsEveryLineWithALineFeed) {
    CaretDoc d({"abcd", "efgh\n", "ij\n"});
    // The c is the last node of the first line's span, and the line feed added after it has to
    // take over its attribute, 7.
    d.Line(0)->GetNodeAt(2)->attr = 7;
    d.caret->SetAnchor(d.Line(0), 1);
    d.caret->SetPosition(d.Line(2), 3, CARET_SELECTION, FALSE, FALSE);
    d.caret->m_bColumnSel = TRUE;
    // Anchor and caret give the rows, these two positions the columns. Characters are 100 wide, so
    // 100 to 300 takes nodes 1 and 2, or bc; a stream selection would take bcd from this line.
    d.caret->m_nBlockLeftX = 100;
    d.caret->m_nBlockRightX = 300;
    TLClipData clip;
    ASSERT_EQ(clip.CopySelection(d.caret), 1);
    EXPECT_EQ(clip.m_nKind, CLIP_COLUMN_TEXT);
    // The last line's span already ends with its paragraph end: no second one.
    EXPECT_EQ(Texts(clip.m_pLines), (ClipCopyStrings{"bc\n", "fg\n", "j\n"}));
    EXPECT_EQ(clip.m_pLines->GetFirst()->GetLastNode()->attr, 7);
    for (TLLine* l = clip.m_pLines->GetFirst(); l; l = clip.m_pLines->GetNext(l))
        EXPECT_EQ(l->GetFlag(LF_PARAPOS), 2);
}

// Body text "a#b\n" "c#d\n" "e#f\n" referring to footnotes 4, 7 and 5 of seven; note 4 runs over
// two lines. The second line also refers to endnote 3 of three.
struct NotesDoc : ClipDoc {
    NotesDoc() {
        body = Body({"ab\n", "cd\n", "ef\n"});
        Ref(Line(0), 1, NOTE_FOOTNOTE, 4, 1);
        Ref(Line(1), 1, NOTE_FOOTNOTE, 7, 2);
        Ref(Line(2), 1, NOTE_FOOTNOTE, 5, 3);
        // Comes after the footnote reference in the same line, which has moved the line feed from
        // 2 to 3. Inserted at 3, the endnote reference stands just before it and the line reads
        // c#d#.
        Ref(Line(1), 3, NOTE_ENDNOTE, 3);
        area = Area(body, 1, 7);
        TLLine* four = FindNoteLine(&doc, NOTE_KIND_FOOTNOTE, 4);
        // A second line of note 4 has no mark of its own and belongs to the note by its number
        // alone. It goes in before the loop below, which gives it a cleared mark flag.
        TLLine* more = MakeLine("y\n");
        more->m_nNoteNumber = 4;
        area->GetLineList()->InsertAfter(four, more);
        // Laid-out note lines tell by their flag that they hold a mark.
        for (TLLine* l = area->GetFirstLine(); l; l = TLLine::GetNextInList(l))
            l->SetFlag(LF_NOTEMARK2, l->GetFirstNode()->kind == NODE_NOTE);
        Footnotes()->m_wCount = 7;
        Endnotes(3);
        EndnoteSettings()->m_wCount = 3;
        TLLine* lastEndnote = GetDocumentLastLine(&doc);
        lastEndnote->SetFlag(LF_NOTEMARK8, 1);
        // Puts a page break on the last endnote, which the document must keep and the copy must
        // lose.
        lastEndnote->GetLastNode()->flags = NODE_PAGE_BREAK;
    }
    // Counts from zero along the flow; 0 to 2 are the three body lines.
    TLLine* Line(int n) {
        TLLine* line = body->GetFirstLine();
        while (n-- > 0) line = line->NextInFlow();
        return line;
    }
    TLFrame* body;
    TLFrame* area;
};

TEST(ClipCopy, NotesOfTheCopiedTextAreNumberedFromOne) {
    NotesDoc d;
    // Index 5 lies behind the line feed of the second line, so its paragraph end is copied as
    // well.
    d.Select(d.Line(0), 1, d.Line(1), 5);  // "#b\n" and "c#d#\n": footnotes 4 and 7, endnote 3
    std::unique_ptr<TLClipData> clip(d.Copy());
    ASSERT_TRUE(clip);
    std::vector<DWORD> refs;
    for (const TLCharNode& node : NodesOf(clip->m_pLines, NODE_NOTE)) refs.push_back(node.value);
    // Footnotes are renumbered in the order of their references, 4 to 1 and 7 to 2. Endnotes have
    // a count of their own, so 3 becomes 1, held as a plain number and not in both halves.
    EXPECT_EQ(refs, (std::vector<DWORD>{Both(1), Both(2), 1}));

    ASSERT_TRUE(clip->m_pFootnoteLines);
    // Note 4 brings both its lines and note 7 its one. Note 5 lies between them in the area but is
    // left out, as its reference is not selected.
    EXPECT_EQ(Texts(clip->m_pFootnoteLines), (ClipCopyStrings{"#x\n", "y\n", "#x\n"}));
    std::vector<int> numbers;
    for (TLLine* l = clip->m_pFootnoteLines->GetFirst(); l; l = clip->m_pFootnoteLines->GetNext(l))
        numbers.push_back(l->m_nNoteNumber);
    // The second line of a note takes the new number along with the first, or it would no longer
    // belong to its note.
    EXPECT_EQ(numbers, (std::vector<int>{1, 1, 2}));
    std::vector<DWORD> marks;
    for (const TLCharNode& node : NodesOf(clip->m_pFootnoteLines, NODE_NOTE)) marks.push_back(node.value);
    EXPECT_EQ(marks, (std::vector<DWORD>{Both(1), Both(2)}));

    ASSERT_TRUE(clip->m_pEndnoteLines);
    ASSERT_EQ(clip->m_pEndnoteLines->GetCount(), 1);
    TLLine* endnote = clip->m_pEndnoteLines->GetFirst();
    EXPECT_EQ(endnote->m_nNoteNumber, 1);
    EXPECT_EQ(endnote->GetFirstNode()->value, 1u);
    EXPECT_EQ(endnote->GetLastNode()->flags, 0) << "the copied endnote text breaks no page";

    // The document keeps its numbers and its page break.
    EXPECT_EQ(d.Refs(NOTE_FOOTNOTE), (ClipCopyStrings{"4/1", "7/2", "5/3"}));
    EXPECT_EQ(FindNoteLine(&d.doc, NOTE_KIND_FOOTNOTE, 4)->m_nNoteNumber, 4);
    EXPECT_EQ(GetDocumentLastLine(&d.doc)->GetLastNode()->flags, NODE_PAGE_BREAK);
    EXPECT_EQ(clip->m_pAnchoredFrames, nullptr);
    EXPECT_EQ(clip->m_pBookmarks, nullptr);

    // Text without references takes no note lists.
    d.Select(d.Line(2), 2, d.Line(2), 3);
    std::unique_ptr<TLClipData> plain(d.Copy());
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->m_pFootnoteLines, nullptr);
    EXPECT_EQ(plain->m_pEndnoteLines, nullptr);
}

TEST(ClipCopy, BookmarksTravelOnlyAsWholePairs) {
    ClipDoc d;
    TLLine* line = d.Body({"abcd\n"})->GetFirstLine();
    // The markers go in from right to left, so that each insertion leaves the places of the
    // following ones unchanged.
    ClipDoc::Marker(line, 3, 6, 2);
    ClipDoc::Marker(line, 2, 5, 2);
    ClipDoc::Marker(line, 1, 5, 1);
    ClipDoc::Marker(line, 0, 6, 1);  // [6 a [5 b 5] c 6] d
    d.Bookmark(5, u"안");
    d.Bookmark(6, u"밖");
    // Starts behind the opening marker of 6 but takes in its closing one. That half pair has to be
    // dropped, while the pair of 5 lies wholly inside.
    d.Select(line, 1, line, 9);
    std::unique_ptr<TLClipData> clip(d.Copy());
    ASSERT_TRUE(clip);
    EXPECT_EQ(NodesOf(clip->m_pLines, NODE_MARKER, 1).size(), 1u);
    ASSERT_EQ(NodesOf(clip->m_pLines, NODE_MARKER, 2).size(), 1u);
    EXPECT_EQ(NodesOf(clip->m_pLines, NODE_MARKER, 2)[0].value, 5u);
    ASSERT_TRUE(clip->m_pBookmarks);
    ASSERT_EQ(clip->m_pBookmarks->GetSize(), 1);
    EXPECT_EQ(clip->m_pBookmarks->GetBookmark(0)->m_strName, CString(u"안"));
    // The clip has a bookmark object of its own, not the document's.
    EXPECT_NE(clip->m_pBookmarks->GetBookmark(0), d.doc.m_pTypesetInfo->m_pBookmarks->FindById(5));
    EXPECT_EQ(line->GetCharCount(), 9) << "the source keeps its markers";

    // Text moved inside the document carries no markers at all.
    TLClipData move;
    move.m_nCopyMode = CLIP_MODE_MOVE;
    // Works on a copy of the line, so the markers are taken out of the copy. Here even whole pairs
    // go: the nine nodes become the four letters and the line feed.
    TLLineList* lines = CopyLineList(line->m_pOwner);
    move.m_pLines = lines;
    move.CopyFrameList(d.Op(), lines);
    EXPECT_EQ(Texts(lines), (ClipCopyStrings{"abcd\n"}));
}

TEST(ClipCopy, AnchoredFramesAreClonedIntoTheClipOuterFirst) {
    ClipDoc d;
    TLFrame* body = d.Body({"ab", "cd\n"});
    TLLine* cd = body->GetLastLine();
    TLFrame* outer = d.AddAnchored(cd, 1, {"xy\n"});
    // The inner frame is anchored in the outer one's text and not in the selected text, so it is
    // found only by following the copied frames.
    TLFrame* inner = d.AddAnchored(outer->GetFirstLine(), 0, {"z\n"});
    const int anchoredBefore = d.doc.m_pAnchoredFrames->GetCount();
    d.Select(body->GetFirstLine(), 0, cd, 4);
    // The anchor has made the second line four nodes long, so the selection to 4 covers it with
    // its line feed.
    std::unique_ptr<TLClipData> clip(d.Copy());
    ASSERT_TRUE(clip);
    ASSERT_TRUE(clip->m_pAnchoredFrames);
    ASSERT_EQ(clip->m_pAnchoredFrames->GetCount(), 2);
    TLFrame* outerCopy = clip->m_pAnchoredFrames->GetFirst();
    TLFrame* innerCopy = clip->m_pAnchoredFrames->GetLast();
    EXPECT_NE(outerCopy, outer);
    // The copies get new numbers, and the anchors in the copied text must name those. Otherwise
    // the clip's text would point at the frames of the document.
    EXPECT_NE(outerCopy->m_nId, outer->m_nId);
    EXPECT_EQ(NodesOf(clip->m_pLines, NODE_ANCHOR)[0].value, outerCopy->m_nId);
    EXPECT_EQ(outerCopy->GetFirstLine()->GetNodeAt(0)->value, innerCopy->m_nId);
    EXPECT_EQ(LineText(innerCopy->GetFirstLine()), LineText(inner->GetFirstLine()));
    for (TLFrame* copy : {outerCopy, innerCopy}) EXPECT_EQ(copy->m_pPage, nullptr);
    // The document's frames stay where they were.
    EXPECT_EQ(cd->GetNodeAt(1)->value, outer->m_nId);
    // The same count as before shows that the copies are kept in the clip and were not entered in
    // the document's list.
    EXPECT_EQ(d.doc.m_pAnchoredFrames->GetCount(), anchoredBefore);
    EXPECT_EQ(d.doc.FindAnchoredFrame(outer->m_nId), outer);
}

TEST(ClipCopy, BulletTextBringsTheBulletTable) {
    ClipDoc d;
    d.doc.m_pBulletArray->AddDefaultBullets();
    TLLine* line = d.Body({"a\n"})->GetFirstLine();
    // The flag on the node, not the character, makes it a bullet. The second selection starts
    // behind it and brings no table.
    line->EnsureNodes()->InsertAt(0, TLCharNode{NODE_CHAR, NODE_BULLET_CHAR, 0, '*'});
    d.Select(line, 0, line, 2);
    std::unique_ptr<TLClipData> clip(d.Copy());
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->m_bUsesBullets, 1);
    ASSERT_TRUE(clip->m_pBullets);
    EXPECT_EQ(clip->m_pBullets->GetSize(), d.doc.m_pBulletArray->GetSize());

    d.Select(line, 1, line, 2);
    std::unique_ptr<TLClipData> text(d.Copy());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->m_pBullets, nullptr);
}

TEST(ClipCopy, APastesCopyLeavesTheClipWhole) {
    NotesDoc d;
    d.Select(d.Line(0), 0, d.Line(1), 5);
    std::unique_ptr<TLClipData> clip(d.Copy());
    ASSERT_TRUE(clip);
    TLClipData* copy = new TLClipData;
    ASSERT_EQ(copy->CopyFrom(clip.get()), 1);
    // The copy shares the attribute tables with the clip but has line lists of its own, so a paste
    // can use up its lines.
    EXPECT_EQ(copy->m_pTextAtts, clip->m_pTextAtts);
    EXPECT_NE(copy->m_pLines, clip->m_pLines);
    EXPECT_EQ(Texts(copy->m_pFootnoteLines), Texts(clip->m_pFootnoteLines));
    // Must come before the delete: the tables belong to the clip, which is read again below, and
    // the copy has to let go of them first.
    copy->ReleaseAttributeTables();
    delete copy;
    // What the copy shared is still the clip's.
    EXPECT_GT(clip->m_pTextAtts->GetSize(), 0);
    EXPECT_EQ(clip->m_pStyles->GetSize(), d.doc.m_pStyleAttArray->GetSize());
    HLOCAL text = clip->MakePlainText();
    ASSERT_TRUE(text);
    // The three note references in the copied lines leave nothing in the plain text, not even a
    // space.
    EXPECT_STREQ(static_cast<const char*>(LocalLock(text)), "ab\r\ncd\r\n");
    LocalUnlock(text);
    LocalFree(text);
}

}  // namespace

// A clip pasted into another document: its attribute, style and font indices, bookmarks, note
// references, anchored frames and tables become the target's.
#include <memory>
#include <string>

#include "common/edit_doc.h"
#include "common/table_frame.h"
#include "editing/bullet_commands.h"
#include "model/context/bookmark.h"
#include "model/context/clip_data.h"
#include "model/context/deep_copy.h"
#include "model/context/typeset_info.h"
#include "model/format/bullet.h"
#include "model/format/font_array.h"
#include "model/format/para_att_array.h"
#include "model/format/style_att_array.h"
#include "model/format/text_att_array.h"
#include "tables/table.h"
#include "tables/table_attach.h"
#include "tables/table_op.h"

namespace {

// The entry starts zeroed and at most LF_FACESIZE - 1 units are copied, so the face name keeps its
// terminator however long the argument is.
TLFontEntry Face(const char16_t* name) {
    TLFontEntry entry{};
    for (int i = 0; name[i] && i < LF_FACESIZE - 1; ++i) entry.m_logFont.lfFaceName[i] = name[i];
    return entry;
}

// A null name from the document becomes an empty string, so a bad index shows up as a failed
// comparison instead of building a string from null.
std::u16string FaceName(CTalDoc& doc, WORD index) {
    LPCWSTR name = doc.GetFontFaceName(index);
    return name ? std::u16string(name) : std::u16string();
}

// Returns the id under which the document holds the style. The tests need that id for style links
// and for the lines' style fields, since the same name can have different ids in the two
// documents.
WORD AddStyle(CTalDoc& doc, const char16_t* name) {
    TLStyleAtt style;
    style.m_strName = name;
    return doc.m_pStyleAttArray->AddStyle(&style, FALSE);
}

TLStyleAtt* StyleNamed(CTalDoc& doc, const char16_t* name) {
    return doc.m_pStyleAttArray->FindByName(name);
}

// An id without a style gives an empty string, so a line left with a stale id fails the name
// comparison and nothing is dereferenced.
std::u16string StyleName(CTalDoc& doc, WORD id) {
    TLStyleAtt* style = doc.m_pStyleAttArray->FindById(id);
    return style ? std::u16string(LPCWSTR(style->m_strName)) : std::u16string();
}

// The bookmark is allocated here and never deleted by the tests. Each one is handed straight to an
// array with Add.
TLBookmark* Bookmark(WORD id, const char16_t* name) {
    TLBookmark* mark = new TLBookmark;
    mark->m_wId = id;
    mark->m_strName = name;
    return mark;
}

TLBkMkArray& Bookmarks(CTalDoc& doc) {
    return *doc.m_pTypesetInfo->m_pBookmarks;
}

// Inserting shifts the nodes behind it, so in a run of calls each index counts the nodes put in
// before. It sets none of the line's flags; a test that wants them sets them itself.
void Put(TLLine* line, int index, TLCharNode node) {
    line->EnsureNodes()->InsertAt(index, node);
}

// The id is fixed by the caller, so a test can tell the old id from the one the remap gives.
TLFrame* TextBox(std::initializer_list<const char*> texts, DWORD id) {
    TLFrame* frame = new TLFrame(FRAME_TEXTBOX);
    frame->m_nId = id;
    frame->SetLineList(MakeLines(texts));
    return frame;
}

// A source document and a target document, and text clips taken from the source's tables.
struct ClipRemapTest : ::testing::Test {
    // The fixture is built anew for each test, so both documents start without the styles, fonts
    // and bookmarks of other tests. The source only supplies the clip's tables and serial number;
    // the remap works on the target.
    EditDoc source;
    EditDoc target;

    // Builds the clip by hand instead of from a selection. The line list passed in is the clip's
    // own afterwards, not a copy, which is why the tests can read the results through their own
    // pointer to it. Whatever a test wants in the clip's tables must be in the source document
    // before this call.
    std::unique_ptr<TLClipData> Clip(TLLineList* lines, TLFrameList* anchored = nullptr,
                                     TLBkMkArray* bookmarks = nullptr, int usesBullets = 0) {
        auto clip =
            std::make_unique<TLClipData>(CLIP_TEXT, nullptr, nullptr, nullptr, nullptr, lines, nullptr,
                                         nullptr, bookmarks, anchored, nullptr, nullptr, nullptr);
        clip->m_bUsesBullets = usesBullets;
        clip->CopyAttributeTables(&source.doc);
        // The serial number tells the remap where the clip came from. When it equals the target's,
        // indices are left untranslated, so a test of that case overwrites it after this call.
        clip->m_nSourceDoc = source.doc.m_nSerialNo;
        clip->m_nCopyMode = CLIP_MODE_COPY;
        // The lines count as body text by default, where note references stay references. A test
        // of other text clears this after building the clip.
        clip->m_bMainText = 1;
        return clip;
    }
    // The cursor starts at the first anchored frame and moves on as anchors take their frames. The
    // result is the frame after the last one taken, so null means that none is left over.
    TLFrame* Remap(TLClipData* clip) {
        TLFrame* cursor = clip->m_pAnchoredFrames ? clip->m_pAnchoredFrames->GetFirst() : nullptr;
        return clip->RemapText(&target.doc, clip->m_pLines, cursor);
    }
};

// Styles: a -> b -> a is a cycle through the style itself, c -> d -> e -> d one that is not, f
// points at a style the clip does not know; "shared" is in both documents under other ids.
TEST_F(ClipRemapTest, StylesAreFoundByNameOrAddedWithTheirChains) {
    // This extra style shifts the target's ids against the source's. Without it "shared" could get
    // the same id in both documents, and an untranslated id would pass unnoticed.
    AddStyle(target.doc, u"target only");
    const WORD shared = AddStyle(source.doc, u"shared");
    const WORD a = AddStyle(source.doc, u"a"), b = AddStyle(source.doc, u"b");
    const WORD c = AddStyle(source.doc, u"c"), d = AddStyle(source.doc, u"d"), e = AddStyle(source.doc, u"e");
    const WORD f = AddStyle(source.doc, u"f");
    const WORD targetShared = AddStyle(target.doc, u"shared");
    ASSERT_NE(shared, targetShared);
    // The links hold ids, which exist only once every style has been added, so they are set in a
    // second step.
    StyleNamed(source.doc, u"a")->m_wNextStyle = b;
    StyleNamed(source.doc, u"b")->m_wNextStyle = a;
    StyleNamed(source.doc, u"c")->m_wNextStyle = d;
    StyleNamed(source.doc, u"d")->m_wNextStyle = e;
    StyleNamed(source.doc, u"e")->m_wNextStyle = d;
    // No source style has id 999. The copy of "f" must not carry the number over, where it could
    // hit an unrelated style of the target, so its link ends up 0.
    StyleNamed(source.doc, u"f")->m_wNextStyle = 999;

    TLLineList* lines = MakeLines({"1\n", "2\n", "3\n", "4\n", "5\n"});
    // One id for each of the five lines: a style in a cycle, a style leading into a cycle, a style
    // with a broken link, a style the target has already, and an id without a style, which becomes
    // 0.
    const WORD ids[] = {a, c, f, shared, 777};
    int n = 0;
    for (TLLine* l = lines->GetFirst(); l; l = lines->GetNext(l)) l->m_nStyleId = ids[n++];
    auto clip = Clip(lines);
    MessageBoxRecorder boxes;
    Remap(clip.get());

    TLLine* line = lines->GetFirst();
    EXPECT_EQ(StyleName(target.doc, line->m_nStyleId), u"a");
    EXPECT_TRUE(StyleNamed(target.doc, u"a")->m_byStyleFlags & STYLE_USED);
    // The target's copies must point at each other by their new ids. Here a leads to b and b back
    // to a, so following the chain has to stop at a style that was already taken over.
    EXPECT_EQ(StyleNamed(target.doc, u"a")->m_wNextStyle, StyleNamed(target.doc, u"b")->m_wId);
    EXPECT_EQ(StyleNamed(target.doc, u"b")->m_wNextStyle, line->m_nStyleId);
    line = lines->GetNext(line);
    EXPECT_EQ(StyleName(target.doc, line->m_nStyleId), u"c");
    EXPECT_EQ(StyleNamed(target.doc, u"c")->m_wNextStyle, StyleNamed(target.doc, u"d")->m_wId);
    EXPECT_EQ(StyleNamed(target.doc, u"d")->m_wNextStyle, StyleNamed(target.doc, u"e")->m_wId);
    // The cycle closes at d and not at c where the walk began. A walk that only watches for its
    // starting style would never end here.
    EXPECT_EQ(StyleNamed(target.doc, u"e")->m_wNextStyle, StyleNamed(target.doc, u"d")->m_wId);
    line = lines->GetNext(line);
    EXPECT_EQ(StyleName(target.doc, line->m_nStyleId), u"f");
    EXPECT_EQ(StyleNamed(target.doc, u"f")->m_wNextStyle, 0);
    line = lines->GetNext(line);
    EXPECT_EQ(line->m_nStyleId, targetShared);
    EXPECT_EQ(lines->GetNext(line)->m_nStyleId, 0);
    EXPECT_TRUE(boxes.Boxes().empty());

    // A second paste finds every style by name and adds none.
    const INT_PTR count = target.doc.m_pStyleAttArray->GetSize();
    // The new line carries the source's id of "a" again, because the first remap rewrote only its
    // own lines.
    TLLineList* again = MakeLines({"1\n"});
    again->GetFirst()->m_nStyleId = a;
    auto second = Clip(again);
    Remap(second.get());
    EXPECT_EQ(again->GetFirst()->m_nStyleId, StyleNamed(target.doc, u"a")->m_wId);
    EXPECT_EQ(target.doc.m_pStyleAttArray->GetSize(), count);
}

// Character attributes keep their faces by name, are found when the target has them and added when
// not; indices beyond the clip's tables read as the default entries.
TEST_F(ClipRemapTest, AttributesAndFacesAreTranslated) {
    // The target gets a face of its own first, so "Quill" lands at another index there than in the
    // source. The check below that the two indices differ relies on this.
    const TLFontEntry targetFace = Face(u"Target Face");
    target.doc.m_pFontArray->FindOrAdd(&targetFace);
    const TLFontEntry quill = Face(u"Quill");
    const WORD sourceQuill = source.doc.m_pFontArray->FindOrAdd(&quill);
    // This is a copy of the source's first entry, so the changes below leave that entry alone and
    // FindOrAdd has to make a new one.
    TLTextAtt bold = source.doc.m_pTextAttArray->GetAt(0);
    bold.m_wStyle |= TS_BOLD;
    bold.m_wHanFace = sourceQuill;
    bold.m_wLatFace = 500;  // beyond the clip's font table
    const WORD sourceBold = source.doc.m_pTextAttArray->FindOrAdd(&bold);
    TLParaAtt centred = source.doc.m_pParaAttArray->GetAt(0);
    centred.m_byParaFlags = PA_CENTER;
    const WORD sourceCentred = source.doc.m_pParaAttArray->FindOrAdd(&centred);

    TLLineList* lines = MakeLines({"ab\n", "c\n"});
    TLLine* first = lines->GetFirst();
    first->m_nParaAtt = sourceCentred;
    first->GetNodeAt(0)->attr = sourceBold;
    first->GetNodeAt(1)->attr = 4000;  // beyond the clip's attribute table
    lines->GetNext(first)->m_nParaAtt = 4000;
    auto clip = Clip(lines);
    // Taken before the remap. Bold is the first attribute the target lacks, so it is appended at
    // the old end and its new index equals this size.
    const INT_PTR attCount = target.doc.m_pTextAttArray->GetSize();
    Remap(clip.get());

    const TLTextAtt& pasted = target.doc.m_pTextAttArray->GetAt(first->GetNodeAt(0)->attr);
    EXPECT_EQ(first->GetNodeAt(0)->attr, attCount);
    EXPECT_TRUE(pasted.m_wStyle & TS_BOLD);
    EXPECT_EQ(FaceName(target.doc, pasted.m_wHanFace), u"Quill");
    EXPECT_NE(pasted.m_wHanFace, sourceQuill);
    // Index 500 fell back to entry 0 of the clip's fonts, so the name must be that of the source's
    // face 0, wherever the target keeps it.
    EXPECT_EQ(FaceName(target.doc, pasted.m_wLatFace), FaceName(source.doc, 0));
    // The comparison is by content, since the default entry may sit at any index in the target.
    EXPECT_TRUE(
        target.doc.m_pTextAttArray->GetAt(first->GetNodeAt(1)->attr).IsSame(clip->m_pTextAtts->DefaultAtt()));
    EXPECT_EQ(target.doc.m_pParaAttArray->GetAt(first->m_nParaAtt).m_byParaFlags, PA_CENTER);
    EXPECT_TRUE(target.doc.m_pParaAttArray->GetAt(lines->GetNext(first)->m_nParaAtt)
                    .IsSame(clip->m_pParaAtts->DefaultAtt()));

    // Pasted again, every attribute is found.
    TLLineList* again = MakeLines({"a\n"});
    again->GetFirst()->GetNodeAt(0)->attr = sourceBold;
    auto second = Clip(again);
    const INT_PTR after = target.doc.m_pTextAttArray->GetSize();
    Remap(second.get());
    EXPECT_EQ(again->GetFirst()->GetNodeAt(0)->attr, first->GetNodeAt(0)->attr);
    EXPECT_EQ(target.doc.m_pTextAttArray->GetSize(), after);
}

// A line's bullet reference counts from 1, and 0 means no bullet. Reference 2 therefore stands for
// GetBullet(1), and reading the result back takes ref - 1.
TEST_F(ClipRemapTest, BulletsAreFoundOrAddedAndAClipWithoutBulletsHasNone) {
    TLLineList* lines = MakeLines({"a\n", "b\n"});
    SetLineBulletRef(lines->GetFirst(), 2);
    SetLineBulletRef(lines->GetLast(), 0);
    source.doc.m_pBulletArray->AddDefaultBullets();
    // The first clip gets a copy of the lines, because its remap clears their bullet references
    // and the second clip still needs reference 2.
    auto plain = Clip(CopyLineList(lines));
    Remap(plain.get());
    EXPECT_EQ(LineBulletRef(plain->m_pLines->GetFirst()), 0);

    auto clip = Clip(lines, nullptr, nullptr, 1);
    Remap(clip.get());
    const WORD ref = LineBulletRef(lines->GetFirst());
    ASSERT_NE(ref, 0);
    EXPECT_TRUE(
        target.doc.m_pBulletArray->GetBullet(ref - 1)->IsEqual(*source.doc.m_pBulletArray->GetBullet(1)));
    EXPECT_EQ(LineBulletRef(lines->GetLast()), 0);
}

// The same document: no index is translated, only ids and marks are settled.
TEST_F(ClipRemapTest, SameDocumentTranslatesNoIndex) {
    // The values 4000 and 777 lie outside the tables. Any translation would replace them with a
    // default or 0, so finding them unchanged proves that none took place.
    TLLineList* lines = MakeLines({"ab\n"});
    lines->GetFirst()->GetNodeAt(0)->attr = 4000;
    lines->GetFirst()->m_nParaAtt = 4000;
    lines->GetFirst()->m_nStyleId = 777;
    auto clip = Clip(lines);
    clip->m_nSourceDoc = target.doc.m_nSerialNo;
    const INT_PTR atts = target.doc.m_pTextAttArray->GetSize();
    EXPECT_EQ(Remap(clip.get()), nullptr);
    EXPECT_EQ(lines->GetFirst()->GetNodeAt(0)->attr, 4000);
    EXPECT_EQ(lines->GetFirst()->m_nParaAtt, 4000);
    EXPECT_EQ(lines->GetFirst()->m_nStyleId, 777);
    EXPECT_EQ(target.doc.m_pTextAttArray->GetSize(), atts);
}

TEST_F(ClipRemapTest, AClipWithoutItsTablesIsRefused) {
    TLLineList* lines = MakeLines({"ab\n"});
    lines->GetFirst()->GetNodeAt(0)->attr = 4000;
    auto clip = Clip(lines);
    // The pointer is cleared as well, so the remap sees a missing table and nothing reaches the
    // freed one.
    delete clip->m_pFonts;
    clip->m_pFonts = nullptr;
    // A real frame is passed as the cursor, so the null result means refusal and cannot be a null
    // cursor handed back.
    TLFrame cursor(FRAME_TEXTBOX);
    EXPECT_EQ(clip->RemapText(&target.doc, lines, &cursor), nullptr);
    EXPECT_EQ(lines->GetFirst()->GetNodeAt(0)->attr, 4000);
}

// "kept" is in the target already: its marks are dropped. "fresh" is added under the target's next
// id. A marker the clip has no bookmark for goes.
TEST_F(ClipRemapTest, BookmarksJoinTheTargetByName) {
    // The target's only id is 5, so the next bookmark added there gets 6.
    Bookmarks(target.doc).Add(Bookmark(5, u"kept"));
    TLBkMkArray* marks = new TLBkMkArray;
    marks->Add(Bookmark(1, u"kept"));
    marks->Add(Bookmark(2, u"fresh"));
    TLLineList* lines = MakeLines({"abc\n"});
    TLLine* line = lines->GetFirst();
    // The indices count the markers already inserted. With M for a marker the line ends up as M a
    // M b M c M M and the line end: the first pair encloses "a", the second "c", and the last
    // marker has the unknown id 9. Dropping the "kept" pair and the stray one leaves ab#c# with
    // markers at 2 and 4.
    Put(line, 0, TLCharNode{NODE_MARKER, 1, 0, 1});
    Put(line, 2, TLCharNode{NODE_MARKER, 2, 0, 1});
    Put(line, 4, TLCharNode{NODE_MARKER, 1, 0, 2});
    Put(line, 6, TLCharNode{NODE_MARKER, 2, 0, 2});
    Put(line, 7, TLCharNode{NODE_MARKER, 2, 0, 9});
    line->SetFlag(LF_MARKER, 1);
    auto clip = Clip(lines, nullptr, marks);
    Remap(clip.get());

    EXPECT_EQ(LineText(line), "ab#c#\n");
    ASSERT_EQ(Bookmarks(target.doc).GetSize(), 2);
    const TLBookmark* fresh = Bookmarks(target.doc).FindByName(u"fresh", nullptr);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->m_wId, 6);
    EXPECT_EQ(line->GetNodeAt(2)->value, 6u);
    EXPECT_EQ(line->GetNodeAt(4)->value, 6u);
    EXPECT_EQ(Bookmarks(target.doc).FindById(5)->m_strName, u"kept");
}

// Each step sets m_wSpare or adds a bookmark to bring about one way of choosing the id. The steps
// build on each other, because every id added stays in the list.
TEST(BookmarkArray, AddBookmarkTakesTheNextFreeId) {
    TLBkMkArray list;
    ASSERT_EQ(list.AddBookmark(u"one", nullptr, nullptr), 1);
    EXPECT_EQ(list.GetBookmark(0)->m_wId, 1);
    // The field holds the next id to give out, one above the id just used.
    EXPECT_EQ(list.m_wSpare, 2);
    // A list read from a file that kept no next id starts after its largest id.
    list.Add(Bookmark(40, u"forty"));
    // Zero stands for no stored next id. The list then holds ids 1 and 40, so the new bookmark
    // gets 41.
    list.m_wSpare = 0;
    list.AddBookmark(u"next", nullptr, nullptr);
    EXPECT_EQ(list.GetBookmark(2)->m_wId, 41);
    EXPECT_EQ(list.GetBookmark(2)->m_strName, u"next");
    // A kept next id above every id is used as it is.
    list.m_wSpare = 100;
    list.AddBookmark(u"hundred", nullptr, nullptr);
    EXPECT_EQ(list.GetBookmark(3)->m_wId, 100);
    // Past the last id the smallest free one is taken.
    list.Add(Bookmark(0xFFFF, u"last"));
    // The list holds 1, 40, 41, 100 and 65535. One above the largest does not fit in a WORD, so
    // the search goes from the bottom and 2 is the first gap.
    list.AddBookmark(u"wrapped", nullptr, nullptr);
    EXPECT_EQ(list.GetBookmark(5)->m_wId, 2);
}

// Outside body text (a text box) references become marks; the note text stays behind.
TEST_F(ClipRemapTest, NoteReferencesBecomeMarksOutsideBodyText) {
    // The lines and the clip are built anew in each pass, since the remap changes them in place.
    for (int mainText : {1, 0}) {
        TLLineList* lines = MakeLines({"ab\n"});
        TLLine* line = lines->GetFirst();
        // The footnote value carries 3 in both its high and its low half. A reference keeps both,
        // while a mark holds the plain number 3.
        Put(line, 1, TLCharNode{NODE_NOTE, NOTE_FOOTNOTE, 0, 3u << 16 | 3});
        Put(line, 2, TLCharNode{NODE_NOTE, NOTE_ENDNOTE, 0, 2});
        line->SetFlag(LF_FOOTNOTE, 1);
        line->SetFlag(LF_ENDNOTE, 1);
        auto clip = Clip(lines);
        // This has to follow Clip, which sets the field to 1.
        clip->m_bMainText = mainText;
        Remap(clip.get());
        SCOPED_TRACE(mainText);
        EXPECT_EQ(line->GetNodeAt(1)->flags, mainText ? NOTE_FOOTNOTE : 0x02);
        EXPECT_EQ(line->GetNodeAt(1)->value, mainText ? (3u << 16 | 3) : 3u);
        EXPECT_EQ(line->GetNodeAt(2)->flags, mainText ? NOTE_ENDNOTE : 0x08);
        // The line's flags follow its nodes: once the references are marks, the footnote flag is
        // cleared and the flags for the two kinds of mark are set. 1 - mainText expects exactly
        // the opposite state in the other pass.
        EXPECT_EQ(int(line->GetFlag(LF_FOOTNOTE)), mainText);
        EXPECT_EQ(int(line->GetFlag(LF_NOTEMARK2)), 1 - mainText);
        EXPECT_EQ(int(line->GetFlag(LF_NOTEMARK8)), 1 - mainText);
    }
}

// A text box anchored in the text holds a frame anchored in its own text (copied after it) and a
// reference; the third anchor finds no frame left.
TEST_F(ClipRemapTest, AnchoredFramesTakeNewIdsInAnchorOrder) {
    // The order of this list matters. Frames are taken from the front as anchors are met, and a
    // frame nested in another's text comes right after its holder.
    TLFrameList* anchored = new TLFrameList;
    TLFrame* box = TextBox({"xy\n"}, 50);
    TLFrame* inner = TextBox({"z\n"}, 51);
    anchored->AddTail(box);
    anchored->AddTail(inner);
    Put(box->GetFirstLine(), 1, TLCharNode{NODE_ANCHOR, 0, 0, 51});
    // Inserted in front of the anchor put at 1, this moves the anchor to index 2, which is where
    // the lines below look for it.
    Put(box->GetFirstLine(), 0, TLCharNode{NODE_NOTE, NOTE_FOOTNOTE, 0, 1u << 16 | 1});
    box->GetFirstLine()->GetNodeAt(2)->attr = 4000;

    TLLineList* lines = MakeLines({"abcd\n"});
    TLLine* line = lines->GetFirst();
    // The letters b and c are turned into anchors in place, so the line keeps its length and
    // indices.
    line->GetNodeAt(1)->kind = NODE_ANCHOR;
    line->GetNodeAt(1)->value = 50;
    line->GetNodeAt(2)->kind = NODE_ANCHOR;
    line->GetNodeAt(2)->value = 52;
    line->GetNodeAt(2)->attr = 4000;
    line->SetFlag(LF_ANCHOR, 1);
    auto clip = Clip(lines, anchored);
    target.doc.m_nLastFrameId = 200;
    // Null because both frames were taken: the first anchor takes the box, and the anchor in the
    // box's text takes the inner frame. The second anchor of the line then finds the cursor at the
    // end.
    EXPECT_EQ(Remap(clip.get()), nullptr);

    EXPECT_EQ(box->m_nId, 201u);
    EXPECT_EQ(inner->m_nId, 202u);
    EXPECT_EQ(line->GetNodeAt(1)->value, 201u);
    // The nested anchor was given the inner frame's new id. The box's text is handled while its
    // own anchor is, so the ids run 201 for the box and 202 for the inner frame.
    EXPECT_EQ(box->GetFirstLine()->GetNodeAt(2)->value, 202u);
    EXPECT_EQ(target.doc.m_nLastFrameId, 202u);
    // The box's text is translated as text outside the body.
    EXPECT_EQ(box->GetFirstLine()->GetNodeAt(0)->flags, 0x02);
    EXPECT_LT(box->GetFirstLine()->GetNodeAt(2)->attr, target.doc.m_pTextAttArray->GetSize());
    // Handling the box's text as non-body text is temporary. The clip must be back to body text
    // afterwards, or the references in the rest of the line would become marks.
    EXPECT_EQ(clip->m_bMainText, 1);
    // The missing frame's anchor is a space with its (translated) attribute.
    const TLCharNode* space = line->GetNodeAt(2);
    EXPECT_EQ(space->kind, NODE_CHAR);
    EXPECT_EQ(space->value, DWORD(CODE_SPACE));
    EXPECT_TRUE(target.doc.m_pTextAttArray->GetAt(space->attr).IsSame(clip->m_pTextAtts->DefaultAtt()));
}

// Two parts of one table split over pages get one new name and link id; another table its own.
TEST_F(ClipRemapTest, SplitTablePartsShareOneNewName) {
    // With the counter at 4, the first new table name is table5 and the next table6.
    target.doc.m_pTableOP->m_nNameCounter = 4;
    TLFrameList* frames = new TLFrameList;
    // The first two frames share the link value 7, which makes them parts of one table; the third
    // has 8 and is a table of its own.
    TLFrame* first = MakeTableFrame(2, 2, 7);
    TLFrame* second = MakeTableFrame(1, 2, 7);
    TLFrame* other = MakeTableFrame(1, 1, 8);
    for (TLFrame* f : {first, second, other}) frames->AddTail(f);
    TableOf(first)->GetCell(0, 0)->m_pAttach = TLTableAttachList::Create();
    TableOf(first)->GetCell(0, 0)->m_pAttach->AddTail(new TLTableAttach);
    TableOf(first)->GetCell(0, 0)->m_nAttachCount = 1;
    TableOf(first)->GetCell(1, 1)->m_pFrame->GetFirstLine()->GetNodeAt(0)->attr = 4000;
    // This clip holds a list of frames and no lines, so it is built directly instead of with the
    // fixture's Clip.
    auto clip = std::make_unique<TLClipData>(CLIP_FRAMES, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr, nullptr, frames, nullptr, nullptr);
    clip->CopyAttributeTables(&source.doc);
    clip->m_nSourceDoc = source.doc.m_nSerialNo;
    clip->m_nCopyMode = CLIP_MODE_COPY;
    target.doc.m_nLastFrameId = 10;
    clip->RemapFrameList(&target.doc, frames, nullptr);

    EXPECT_EQ(std::u16string(TableOf(first)->m_szName), u"table5");
    EXPECT_EQ(std::u16string(TableOf(second)->m_szName), u"table5");
    EXPECT_EQ(TableOf(first)->m_nLinkId, 5);
    EXPECT_EQ(TableOf(second)->m_nLinkId, 5);
    EXPECT_EQ(std::u16string(TableOf(other)->m_szName), u"table6");
    EXPECT_EQ(TableOf(other)->m_nLinkId, 6);
    // Three frames moved the counter by two only, from 4 to 6, because the second part reused the
    // name made for the first.
    EXPECT_EQ(target.doc.m_pTableOP->m_nNameCounter, 6);
    EXPECT_EQ(std::u16string(clip->m_szTableName), u"table6");
    // Frames and cell texts take new ids in order; attachments to cells stay behind.
    EXPECT_EQ(first->m_nId, 11u);
    EXPECT_EQ(TableOf(first)->GetCell(0, 0)->m_pFrame->m_nId, 12u);
    // Numbering goes on from 10: the frame takes 11 and its four cells 12 to 15, so the last cell
    // has 15 and the next table's frame 16.
    EXPECT_EQ(TableOf(first)->GetCell(1, 1)->m_pFrame->m_nId, 15u);
    EXPECT_EQ(second->m_nId, 16u);
    EXPECT_EQ(TableOf(first)->GetCell(0, 0)->m_pAttach, nullptr);
    EXPECT_EQ(TableOf(first)->GetCell(0, 0)->m_nAttachCount, 0);
    // The cell's text had attribute 4000. An index inside the target's table shows that the remap
    // reaches the text of cells too.
    EXPECT_LT(TableOf(first)->GetCell(1, 1)->m_pFrame->GetFirstLine()->GetNodeAt(0)->attr,
              target.doc.m_pTextAttArray->GetSize());
}

// The name and number are given twice, to the caller and in the object's own fields, and both must
// agree.
TEST(TableNames, MakeTableNameCountsOnFromTheStoredCounter) {
    TLTableOP op;
    op.m_nNameCounter = 41;
    WCHAR name[32];
    int number = 0;
    op.MakeTableName(name, &number);
    EXPECT_EQ(std::u16string(name), u"table42");
    EXPECT_EQ(std::u16string(op.m_szNewName), u"table42");
    EXPECT_EQ(number, 42);
    EXPECT_EQ(op.m_nNewNumber, 42);
    // The name buffer may be null. The counter stands at 42 after both calls, so together they
    // moved it on from 41 by one.
    op.MakeTableName(nullptr, &number);
    EXPECT_EQ(op.m_nNameCounter, 42);
}

}  // namespace

/*
 * Builds the document tree in a fixed order: header, shared tables, then the pages by slot, each
 * pulling in its frames, lines and characters recursively. Flags and counts in the bytes just read
 * decide what follows, so the reads must keep the order of the file. The tables come before the
 * pages because the pages' indices are checked against them. The methods share the file position,
 * the coded flag, the nesting depth and the running byte total. A failure leaves by exception,
 * with the pages entered so far still owned by m_doc.
 */
#include "files/read95_reader.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <new>
#include <string_view>

#include "files/dlg_convert_progress.h"
#include "files/password95.h"
#include "platform/afx/exceptions.h"

namespace {

// Pieces in which coded bytes that are not kept are read.
const UINT kRead95SkipPiece = 64 * 1024;

[[noreturn]] void Fail95() {
    AfxThrowUserException();
}

// The text-art records a frame owns: its own, its children's and its cells' frames'.
void CollectTextArts95(const TL95Frame& frame, std::vector<const TL95TextArt*>& arts) {
    // The collected pointers are borrowed and hold only as long as the frames that own the
    // records.
    if (frame.textArt) arts.push_back(frame.textArt.get());
    for (const auto& child : frame.children) CollectTextArts95(*child, arts);
    if (!frame.table) return;
    for (const TL95Row& row : frame.table->rows)
        for (const TL95Cell& cell : row.cells)
            if (cell.frame) CollectTextArts95(*cell.frame, arts);
}

}  // namespace

CREAD95::CREAD95() = default;

CREAD95::~CREAD95() = default;

void CREAD95::SetPos(int pos) {
    if (m_pProgress) m_pProgress->SetPos(pos);
}

void CREAD95::ReadExact(void* buffer, size_t count) {
    // Counted before the read, so a request that would pass the cap fails without touching the
    // file. Coded bytes that Skip drops come through here and count too.
    m_delivered += count;
    if (m_delivered > kMaxDocumentBytes) Fail95();
    BYTE* p = static_cast<BYTE*>(buffer);
    while (count > 0) {
        // The file takes a UINT count, so a larger size_t request is cut into pieces.
        UINT piece = UINT(std::min<size_t>(count, kRead95SkipPiece));
        UINT n = m_file.Read(p, piece);
        if (n != piece) Fail95();
        p += n;
        count -= n;
    }
}

void CREAD95::Skip(ULONGLONG count) {
    if (count == 0) return;
    if (!m_coded) {
        ULONGLONG pos = m_file.GetPosition();
        // A seek alone need not notice the end of the file, so the rest is measured first: at
        // position 900 of 1000 bytes, 100 may be skipped and 101 fails. The min keeps the
        // subtraction from wrapping when the position is already past the end.
        if (count > m_file.GetLength() - std::min(pos, m_file.GetLength())) Fail95();
        m_file.Seek(LONGLONG(count), CFile::current);
        return;
    }
    // Coded bytes have to pass through the decoder to keep its state in step with the file, so
    // they are read into a scratch piece that is reused.
    std::vector<BYTE> piece(size_t(std::min<ULONGLONG>(count, kRead95SkipPiece)));
    while (count > 0) {
        size_t n = size_t(std::min<ULONGLONG>(count, piece.size()));
        ReadExact(piece.data(), n);
        count -= n;
    }
}

void CREAD95::Enter() {
    // Level 32 is still accepted and level 33 fails, which bounds the recursion of a file nested
    // without end. Leave is not reached when an exception passes, so the depth is right only up to
    // the first failure.
    if (++m_depth > kMaxNesting) Fail95();
}

void CREAD95::Read(LPCWSTR source) {
    try {
        if (!source || !m_file.Open(source, CFile::modeRead | CFile::shareDenyNone)) Fail95();
        // Plain reading from the header on.
        if (!m_file.BeginDecompress(FALSE, nullptr, 0)) AfxThrowMemoryException();
        m_coded = false;
        m_file.Seek(kTL95HeaderOffset, CFile::begin);
        ReadHeader();
        ReadTables();
        // Has to run before IndexCharAtts: it may change font indices inside the attributes, and
        // the index is keyed by their whole bytes.
        CheckIndexes();
        IndexCharAtts();
        SetPos(10);

        const int slots = m_doc.SlotCount();
        m_doc.pages.resize(size_t(slots));
        for (int slot = 0; slot < slots; ++slot) {
            // The second master page is not read in this mode; its entry in pages stays null.
            if (slot == 1 && m_doc.MasterMode() == 1) continue;
            ReadPage(slot, m_offsets[size_t(slot)]);
            // Integer steps up to 50: with four slots the bar goes to 20, 30, 40 and 50, without
            // the 30 when slot 1 is passed over.
            SetPos(10 + 40 * (slot + 1) / slots);
        }
        // Waits until the pages are read, since it removes frames and their entries in the
        // document's text-art list.
        if (m_doc.MasterMode() == 1) TakeFormColour();
        m_file.Close();
    } catch (const std::bad_alloc&) {
        AfxThrowMemoryException();
    }
}

void CREAD95::ReadHeader() {
    TL95Document& d = m_doc;
    ReadExact(d.header.data(), kTL95HeaderSize);
    // A block of variable size, given in the header, lies between the header and the page offset
    // table.
    Skip(GetDw(&d.header[953]));

    // A first byte other than 0 in the stored form marks a protected document. The password must
    // be known before ReadTables, which starts the decoder with the key.
    if (d.header[492]) {
        m_key = 0;
        if (!AskPassword95(&d.header[492], &m_key)) {
            // A refused document leaves nothing of its header behind in m_doc.
            d.header.fill(0);
            Fail95();
        }
    }
    // Slots 0 and 1 are the master pages: a document has at least one body page.
    if (d.SlotCount() < 3) Fail95();
    std::vector<BYTE> table(size_t(d.SlotCount()) * 4);
    ReadExact(table.data(), table.size());
    m_offsets.resize(size_t(d.SlotCount()));
    for (size_t i = 0; i < m_offsets.size(); ++i) m_offsets[i] = GetDw(&table[4 * i]);
}

void CREAD95::ReadTables() {
    TL95Document& d = m_doc;
    // The start of the coded section and the byte total there, for a second attempt without the
    // key.
    const ULONGLONG start = m_file.GetPosition();
    const ULONGLONG delivered = m_delivered;
    m_coded = d.header[958] != 0;
    if (!m_file.BeginDecompress(m_coded, m_key ? &m_key : nullptr, m_key ? 1 : 0)) AfxThrowMemoryException();

    for (int attempt = 0;; ++attempt) {
        d.paraAtts.assign(GetW(&d.header[647]), {});
        for (auto& att : d.paraAtts) ReadExact(att.data(), att.size());
        // A protected document stored without its key: its first paragraph attribute has no
        // alignment below 7 when decoded with the key. Read it again without.
        if (attempt == 0 && m_coded && m_key && !d.paraAtts.empty() && d.paraAtts[0][0] >= 7) {
            // With the key at 0 the page streams that follow are read without it as well, and the
            // retry condition cannot hold again.
            m_key = 0;
            d.paraAtts.clear();
            m_file.Seek(LONGLONG(start), CFile::begin);
            // The paragraph attributes are about to be delivered again; without this they would
            // count twice towards the cap.
            m_delivered = delivered;
            if (!m_file.BeginDecompress(TRUE, nullptr, 0)) AfxThrowMemoryException();
            continue;
        }
        break;
    }
    // Each table is sized by a count from the header and read in turn; a wrong count would shift
    // everything after it.
    d.charAtts.assign(GetW(&d.header[653]), {});
    for (auto& att : d.charAtts) ReadExact(att.data(), att.size());
    d.styles.assign(d.header[659], {});
    for (auto& style : d.styles) ReadExact(style.data(), style.size());
    d.bookBindNames.assign(GetW(&d.header[666]), 0);
    ReadExact(d.bookBindNames.data(), d.bookBindNames.size());
    d.hasNoteBlock = GetW(&d.header[673]) != 0;
    if (d.hasNoteBlock) ReadExact(d.noteBlock.data(), d.noteBlock.size());
    // The block is dropped, so its header field is cleared too and the tree does not announce data
    // it lacks.
    if (GetDw(&d.header[945])) {
        Skip(kTL95DroppedBlockSize);
        PutDw(&d.header[945], 0);
    }
    d.hasDocText = GetDw(&d.header[949]) != 0;
    if (d.hasDocText) ReadExact(d.docText.data(), d.docText.size());
    // Comes before the fonts because its first word is their count.
    ReadExact(d.fontHeader.data(), d.fontHeader.size());
    d.fonts.assign(GetW(&d.fontHeader[0]), {});
    for (auto& font : d.fonts) ReadExact(font.data(), font.size());
}

// Indices the converted tables would not hold become 0: fonts of the character attributes (the
// conversion adds the two fallback entries, so −2 and −1 are theirs), and paragraph and style
// indices as the lines are read.
void CREAD95::CheckIndexes() {
    const int fonts = int(m_doc.fonts.size());
    auto fixFonts = [fonts](BYTE* att) {
        for (int at : {0, 2}) {
            // Read as signed, so FFFF hex is −1 and FFFE is −2. With five fonts, −2 to 4 stay,
            // while 5 and −3 become 0.
            int index = short(GetW(att + at));
            if (index < -2 || index >= fonts) PutW(att + at, 0);
        }
    };
    for (auto& att : m_doc.charAtts) fixFonts(att.data());
    for (auto& style : m_doc.styles) fixFonts(&style[99]);
    fixFonts(&m_doc.header[729]);
}

void CREAD95::ReadPage(int slot, DWORD offset) {
    TL95Document& d = m_doc;
    // The mark is never coded; the page after it is a code stream of its own.
    m_file.SuspendCompression(TRUE);
    const bool coded = m_coded;
    m_coded = false;
    // An offset of 0 leaves the file where it is, so the page is expected right after what was
    // read last.
    if (offset) {
        if (offset > m_file.GetLength()) Fail95();
        m_file.Seek(offset, CFile::begin);
    }
    BYTE mark[4];
    ReadExact(mark, sizeof mark);
    // The mark is two FF bytes and the slot number; a wrong offset, or one that leads to another
    // page, is caught here before anything is decoded.
    if (mark[0] != 0xFF || mark[1] != 0xFF || GetW(&mark[2]) != slot) Fail95();
    m_file.SuspendCompression(FALSE);
    m_coded = coded;

    auto page = std::make_unique<TL95Page>();
    TL95Page& p = *page;
    p.slot = slot;
    // The document owns the page before its content is read. The reference p stays good because
    // only the pointer moves, not the page.
    d.pages[size_t(slot)] = std::move(page);
    ReadExact(p.raw.data(), p.raw.size());
    // Starting from minus the check byte cancels that byte when the loop adds it, so the sum
    // covers the other bytes only. If those add up to 500, the check byte must be 244.
    BYTE sum = BYTE(-p.raw[562]);
    for (BYTE b : p.raw) sum = BYTE(sum + b);
    if (sum != p.raw[562]) Fail95();
    // Bytes 457 to 480 are cleared only after the check, which needs the record as it was stored.
    std::fill(&p.raw[457], &p.raw[481], BYTE(0));
    if (GetDw(&p.raw[558])) {
        Skip(kTL95PageBlockSize);
        PutDw(&p.raw[558], 0);
    }
    p.items.resize(size_t(GetW(&p.raw[534])) * kTL95PageItemSize);
    ReadExact(p.items.data(), p.items.size());
    // Each of these three fields, when not 0, says that its part follows. The column area comes
    // first, then the body list, then the objects.
    if (GetDw(&p.raw[450])) p.columnArea = ReadFrame(&p);
    if (GetDw(&p.raw[344])) ReadFrameList(&p, p.body);
    if (GetDw(&p.raw[348])) ReadFrameList(&p, p.objects);
    // Needs both lists complete.
    SlotHeadersAndFooters(p);
}

// The page's header and footer are frames of its own two lists; one inside a group, a table cell or
// an anchored frame is that frame's content and no part of the page's header.
void CREAD95::SlotHeadersAndFooters(TL95Page& page) {
    int headers = 0, footers = 0;
    for (const auto* list : {&page.body, &page.objects})
        for (const auto& frame : *list) {
            // The first three of each kind take the slots, body before objects; further ones stay
            // in their list without a slot. The slots only borrow the frames.
            if (frame->Kind() == kTL95Header && headers < 3) page.headers[headers++] = frame.get();
            if (frame->Kind() == kTL95Footer && footers < 3) page.footers[footers++] = frame.get();
        }
}

// Page forms draw their lines on the first master page: the first line's colour is kept for the
// form, and the lines themselves go.
void CREAD95::TakeFormColour() {
    TL95Page* p = m_doc.Page(0);
    if (!p) return;
    const BYTE form = m_doc.FormKind();
    // These forms clear the object list except for the slotted headers and footers; form 4 loses
    // just its lines.
    const bool all = form == 1 || form == 2 || form == 8 || form == 9;
    if (!all && form != 4) return;
    for (const auto& frame : p->objects)
        if (frame->Kind() == kTL95Line) {
            std::memcpy(m_doc.formColour, &frame->drawAtt[26], 3);
            break;
        }
    // The forms that take the whole list keep the page's header and footer, which its slots name.
    auto kept = [p, all](const std::unique_ptr<TL95Frame>& f) {
        if (!all) return f->Kind() != kTL95Line;
        return std::find(std::begin(p->headers), std::end(p->headers), f.get()) != std::end(p->headers) ||
               std::find(std::begin(p->footers), std::end(p->footers), f.get()) != std::end(p->footers);
    };
    auto& list = p->objects;
    // A partition, not a remove: the frames that go must stay intact behind the kept ones so their
    // text-art records can still be collected. The kept frames hold their order.
    const auto gone = std::stable_partition(list.begin(), list.end(), kept);
    // The text-art records of the frames that go leave the document's list with them.
    std::vector<const TL95TextArt*> arts;
    for (auto it = gone; it != list.end(); ++it) CollectTextArts95(**it, arts);
    // Sorted for the binary search below; std::less gives a total order even for pointers to
    // unrelated objects.
    std::sort(arts.begin(), arts.end(), std::less<>());
    auto& listed = m_doc.textArts;
    listed.erase(std::remove_if(listed.begin(), listed.end(),
                                [&arts](const TL95TextArt* a) {
                                    return std::binary_search(arts.begin(), arts.end(), a, std::less<>());
                                }),
                 listed.end());
    // Last, because this destroys the frames and with them the records that arts points to.
    list.erase(gone, list.end());
}

std::unique_ptr<TL95Frame> CREAD95::ReadFrame(TL95Page* page) {
    Enter();
    auto frame = std::make_unique<TL95Frame>();
    TL95Frame& f = *frame;
    ReadExact(f.raw.data(), f.raw.size());
    // The same check as for a page: the bytes other than 58 must add up to byte 58, modulo 256.
    BYTE sum = BYTE(-f.raw[58]);
    for (BYTE b : f.raw) sum = BYTE(sum + b);
    if (sum != f.raw[58]) Fail95();
    // Set before the content is read, since a group hands this page on to its children.
    f.page = page;
    // A frame takes its serial before its content, so a parent's number is lower than those of the
    // frames inside it.
    f.serial = ++m_doc.lastSerial;
    ReadContent(f);
    Leave();
    return frame;
}

void CREAD95::ReadFrameList(TL95Page* page, std::vector<std::unique_ptr<TL95Frame>>& list) {
    for (;;) {
        // At least one frame is read, so a page enters a list only when its field is set, while a
        // group must have a child. The dword at 34 says whether another frame follows.
        list.push_back(ReadFrame(page));
        if (!GetDw(&list.back()->raw[34])) break;
    }
}

void CREAD95::ReadContent(TL95Frame& f) {
    const BYTE kind = f.Kind();
    // Taken before the switch, because several cases clear the field once their data has been
    // passed.
    const bool content = f.ContentWord() != 0;
    bool textArt = false;
    switch (kind) {
        case kTL95Empty:
            break;
        case kTL95Group:
            ReadFrameList(f.page, f.children);
            break;
        case kTL95ColumnText:
        case kTL95NoteArea:
        case kTL95Header:
        case kTL95Footer:
            if (content) ReadLines(f);
            break;
        case kTL95ShapeText:
        case kTL95CellText:
            if (content) ReadLines(f);
            // Set even without lines: the text-art record does not depend on the content word.
            textArt = true;
            break;
        case kTL95Line:
        case kTL95Rect:
        case kTL95RoundRect:
        case kTL95Ellipse:
        case kTL95Arc:
        case kTL95Pie:
            if (content) {
                ReadExact(f.drawAtt.data(), f.drawAtt.size());
                f.hasDrawAtt = true;
            }
            break;
        case kTL95Polygon:
            if (content) {
                f.polygon = std::make_unique<TL95Polygon>();
                ReadExact(f.polygon->raw.data(), f.polygon->raw.size());
                // A point is two 32-bit values, 8 bytes, so the count from the record just read
                // gives the size of the block.
                std::vector<BYTE> points(size_t(f.polygon->Count()) * 8);
                ReadExact(points.data(), points.size());
                f.polygon->points.resize(f.polygon->Count());
                for (size_t i = 0; i < f.polygon->points.size(); ++i)
                    f.polygon->points[i] = {LongAt(&points[8 * i]), LongAt(&points[8 * i + 4])};
            }
            break;
        case kTL95Picture:
            SkipPicture95(*this, f.raw.data());
            break;
        case kTL95TextArtObject:
            SkipTextArtObject95(*this, f.raw.data());
            textArt = true;
            break;
        case kTL95Embedded: {
            BYTE rec[kTL95EmbeddedSize];
            // Read whatever the content word says. The record gives the size of the data after it,
            // which is dropped, and the cleared word then marks the frame as empty.
            ReadExact(rec, sizeof rec);
            Skip(GetDw(&rec[5]));
            PutDw(&f.raw[42], 0);
            break;
        }
        case kTL95Table:
            ReadTable(f);
            break;
        case kTL95Chart:
            ReadChart();
            PutDw(&f.raw[42], 0);
            break;
        default:
            // An unknown kind gives no way to tell how many bytes belong to it, so reading cannot
            // go on.
            Fail95();  // 12 and above 20
    }
    // The text-art record follows only on the kinds that carry one; elsewhere the flag means nothing.
    if (textArt && f.HasTextArtFlag())
        ReadTextArt(f);
    else
        f.raw[57] = 0;
}

void CREAD95::ReadTextArt(TL95Frame& f) {
    BYTE rec[kTL95TextArtFileSize];
    ReadExact(rec, sizeof rec);
    f.textArt = std::make_unique<TL95TextArt>();
    BYTE* t = f.textArt->raw.data();
    // The record in memory is wider than the one in the file: its size goes first, file bytes 0 to
    // 20 go to 4 to 24, and bytes 21 and 22 go to 28 and 29, past a gap.
    PutW(t, kTL95TextArtSize);
    std::memcpy(t + 4, rec, 21);
    t[28] = rec[21];
    t[29] = rec[22];
    // The list borrows the record, which the frame owns; whoever destroys the frame must take the
    // entry out first, as TakeFormColour does.
    m_doc.textArts.push_back(f.textArt.get());
}

void CREAD95::ReadLines(TL95Frame& f) {
    for (;;) {
        f.lines.emplace_back();
        TL95Line& line = f.lines.back();
        line.frame = &f;
        ReadExact(line.raw.data(), line.raw.size());
        if (line.raw[24] > 3) Fail95();
        int para = line.ParaAtt();
        // A paragraph or style index outside its table falls back to entry 0, while the value
        // checked above fails the whole read.
        if (para < 0 || para >= int(m_doc.paraAtts.size())) line.SetParaAtt(0);
        if (line.raw[19] >= m_doc.styles.size()) line.raw[19] = 0;
        const WORD note = line.NoteNumber();
        if (note) {
            // Note numbers become relative and start at 1: with the first footnote at 5, note 7
            // becomes 3. Outside a note area the endnote base is used, and without a note block
            // the number is 0.
            WORD number = 0;
            if (f.Kind() == kTL95NoteArea)
                number = WORD(note - m_doc.FirstFootnote() + 1);
            else if (m_doc.hasNoteBlock)
                number = WORD(note - m_doc.FirstEndnote() + 1);
            PutW(&line.raw[33], number);
        }
        line.chars.resize(GetW(&line.raw[22]));
        ReadChars(line.chars, f);
        // A dword of 0 at 4 marks the last line, so a frame with content has at least one.
        if (!GetDw(&line.raw[4])) break;
    }
}

// The characters (all at once), then the sub-records of those that have one.
void CREAD95::ReadChars(std::vector<TL95Char>& chars, TL95Frame& frame) {
    std::vector<BYTE> bytes(chars.size() * kTL95CharSize);
    ReadExact(bytes.data(), bytes.size());
    for (size_t i = 0; i < chars.size(); ++i)
        std::memcpy(chars[i].raw.data(), &bytes[i * kTL95CharSize], kTL95CharSize);
    ReadCharRecords(chars, frame);
}

void CREAD95::ReadCharRecords(std::vector<TL95Char>& chars, TL95Frame& frame) {
    for (TL95Char& c : chars) {
        if (c.Attr() >= m_doc.charAtts.size()) c.SetAttr(0);
        switch (c.Kind()) {
            case kTL95Anchor: {
                // The frame goes to the document's anchored list and the character keeps its
                // serial to find it by. Its list fields at 34 and 38 are cleared because it stands
                // in no frame list.
                auto anchored = ReadFrame(frame.page);
                PutDw(&anchored->raw[34], 0);
                PutDw(&anchored->raw[38], 0);
                c.SetValue(anchored->serial);
                m_doc.anchored.push_back(std::move(anchored));
                break;
            }
            case kTL95Note: {
                // A note's characters can hold notes again without passing through ReadFrame, so
                // the note counts as a level itself.
                Enter();
                c.note = std::make_unique<TL95Note>();
                TL95Note& n = *c.note;
                ReadExact(n.raw.data(), n.raw.size());
                // The three lengths, at 4, 10 and 16, belong to the characters and the two texts.
                // The characters' own sub-records come before the first text.
                n.chars.resize(GetW(&n.raw[4]));
                ReadChars(n.chars, frame);
                n.text1.resize(GetW(&n.raw[10]));
                ReadExact(n.text1.data(), n.text1.size());
                n.text2.resize(GetW(&n.raw[16]));
                ReadExact(n.text2.data(), n.text2.size());
                Leave();
                break;
            }
            case kTL95NoteRef1:
                // Numbered in the order the references are read, across the whole document.
                c.SetCode(++m_doc.footnoteCounter);
                break;
            case kTL95NoteRef2:
                c.SetCode(++m_doc.endnoteCounter);
                break;
            case kTL95Bookmark: {
                c.bookmark.resize(kTL95BookmarkSize);
                ReadExact(c.bookmark.data(), kTL95BookmarkSize);
                // The first word of the fixed part is the length of the tail: with 12 there, 12
                // more bytes are read behind it.
                c.bookmark.resize(kTL95BookmarkSize + GetW(c.bookmark.data()));
                ReadExact(&c.bookmark[kTL95BookmarkSize], c.bookmark.size() - kTL95BookmarkSize);
                break;
            }
            case kTL95Field: {
                c.field = std::make_unique<TL95Field>();
                TL95Field& field = *c.field;
                ReadExact(field.raw.data(), field.raw.size());
                if (field.raw[261]) {
                    auto anchored = ReadFrame(frame.page);
                    PutDw(&anchored->raw[34], 0);
                    PutDw(&anchored->raw[38], 0);
                    // The serial is stored in the field's bytes, and field.frame borrows the
                    // frame; moving the owner into the list does not move the frame itself.
                    PutDw(&field.raw[831], anchored->serial);
                    field.frame = anchored.get();
                    m_doc.anchored.push_back(std::move(anchored));
                }
                break;
            }
            default:
                // A kind above the last known one has no record read for it; the character is
                // blanked, attribute included, and gets code 10.
                if (c.Kind() > kTL95Field) {
                    c.raw.fill(0);
                    c.SetCode(10);
                } else if (c.Code() == 0x20) {
                    c.SetAttr(EvenSpaceAttr(c.Attr()));
                }
                break;
        }
    }
}

size_t CREAD95::CharAttHash::operator()(const CharAtt95& att) const {
    // Hashes the full length, zero bytes included, so it agrees with the array's equality.
    return std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(att.data()), att.size()));
}

// The table as read (its fonts checked); the spaces of the pages look their attributes up in it.
void CREAD95::IndexCharAtts() {
    m_charAttIndex.clear();
    const auto& atts = m_doc.charAtts;
    m_charAttIndex.reserve(atts.size());
    // emplace keeps an existing entry, so of equal attributes the lowest index wins: if 2 and 5
    // are equal, both lead to 2.
    for (size_t i = 0; i < atts.size(); ++i) m_charAttIndex.emplace(atts[i], WORD(i));
}

// A space's attribute with an odd size gets the even size: the first equal attribute of the table,
// else one appended.
WORD CREAD95::EvenSpaceAttr(WORD index) {
    auto& atts = m_doc.charAtts;
    if (index >= atts.size() || !(atts[index][4] & 1)) return index;
    // A copy, because the table's entry must stay odd for other characters, and push_back may move
    // the table's storage.
    CharAtt95 even = atts[index];
    // Clearing the low bit rounds down: 21 becomes 20.
    even[4] &= BYTE(~1);
    const auto found = m_charAttIndex.find(even);
    if (found != m_charAttIndex.end()) return found->second;
    // The table's count is a u16: a full table keeps the odd size.
    if (atts.size() >= 0xFFFF) return index;
    atts.push_back(even);
    // The index and the header's count follow the table, so the next such space finds this entry
    // instead of adding another.
    m_charAttIndex.emplace(even, WORD(atts.size() - 1));
    PutW(&m_doc.header[653], WORD(atts.size()));
    return WORD(atts.size() - 1);
}

void SkipPicture95(CREAD95& reader, BYTE* frame) {
    if (!GetDw(&frame[42])) return;
    BYTE rec[kTL95PictureSize];
    reader.ReadExact(rec, sizeof rec);
    // The record ends in a field at 256 that gives the size of the picture data behind it.
    reader.Skip(GetDw(&rec[256]));
    PutDw(&frame[42], 0);
}

void SkipTextArtObject95(CREAD95& reader, BYTE* frame) {
    if (!GetDw(&frame[42])) return;
    BYTE rec[kTL95TextArtObjectSize];
    reader.ReadExact(rec, sizeof rec);
    const DWORD handle = GetDw(&rec[36]);
    // With either of these two handle values no data is skipped and only the record itself is
    // passed; otherwise its first dword is the size of the data.
    if (handle != 0xFFFF && handle != 0xFFFFFFFF) reader.Skip(GetDw(&rec[0]));
    PutDw(&frame[42], 0);
}

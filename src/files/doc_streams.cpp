// The document's streams: "Contents" with the header, the properties and the page arrays, the
// "Attribute" stream of the document-wide tables, and one object in a named stream. Every stream but
// "Contents" goes through the compressing stream file, keyed with the password digest while the
// document is protected; the many page streams are coded side by side on worker threads, and only
// their coded bytes pass through it.
#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "files/coding_pool.h"
#include "files/image_stack.h"
#include "files/password.h"
#include "files/tal_file.h"
#include "files/tal_version.h"
#include "layout/typesetter.h"
#include "model/context/tal_op.h"
#include "model/context/typeset_info.h"
#include "model/document/document.h"
#include "model/document/frame_list.h"
#include "model/document/page_array.h"
#include "model/format/bullet.h"
#include "model/format/font_array.h"
#include "model/format/grap_att.h"
#include "model/format/para_att_array.h"
#include "model/format/style_att_array.h"
#include "model/format/text_att_array.h"
#include "model/records/legacy_records.h"
#include "model/records/record.h"
#include "model/records/record_block.h"
#include "model/records/record_holders.h"
#include "model/records/record_tags.h"
#include "model/records/record_text.h"
#include "model/settings/page_form.h"
#include "model/settings/pagination.h"
#include "platform/afx/archive.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/mem_file.h"
#include "platform/afx/msgbox.h"
#include "platform/afx/ole_stream_file.h"
#include "platform/win/codepage.h"
#include "res/string_ids.h"
#include "tables/table_op.h"

namespace {

// The header at the start of "Contents": the signature, its terminator and three words.
const UINT kDocStreamsHeaderSize = 56;
const UINT kSignatureBytes = kTalSignatureLength + 1;  // with the terminating 0
const UINT kHeaderWord1 = 42;
const UINT kHeaderWord2 = 44;
const WORD kHeaderWordValue = 7;

// The properties record.
const DWORD kPropsSize = 304;
const DWORD kPropFlags = 0;
const DWORD kPropLastFrameId = 4;
const DWORD kPropDocProp1 = 8;
const DWORD kPropDocProp2 = 12;
const DWORD kPropFlowMargin = 16;
const DWORD kPropOptions = 32;
const DWORD kPropLayoutMark = 36;
const DWORD kPropNote = 40;
const DWORD kPropNoteField = 260;  // the text, its 0 and zero fill
const DWORD kPropHasForm = 300;
const DWORD kPropPwCheck = 301;

const BYTE kKeyLen = 8;
const int kStreamBufSize = 4096;
// Streams coded on worker threads: one more thread for each so many bytes to code (a thread costs
// about what coding a few kilobytes does).
const size_t kPlainBytesPerWorker = size_t(256) << 10;
const size_t kCodedBytesPerWorker = size_t(64) << 10;

// The stored note: at most this many bytes before its 0, never ending inside a two-byte character.
const size_t kMaxNoteBytes = kPropNoteField - 1;

// Bytes of the note field up to its first 0, cut so that no two-byte character is split.
size_t StoredNoteLength(const BYTE* note) {
    size_t n = 0;
    while (n < kMaxNoteBytes && note[n]) {
        if (IsDBCSLeadByte(note[n])) {
            if (n + 1 >= kMaxNoteBytes || !note[n + 1]) break;
            n += 2;
        } else {
            ++n;
        }
    }
    return n;
}

// A save that cannot write a stream it must fails as a file that could not be processed; the save
// reports it with the name of the file it writes.
[[noreturn]] void FailStreamWrite() {
    AfxThrowFileException(CFileException::generic);
}

// Opens (loading) or creates (storing, replacing) the stream in g_StreamFile. A stream that is not
// there is a damaged document (archive exception, bad schema); any other failure passes on the cause.
void OpenDocStream(IStorage* storage, LPCWSTR name, BOOL bStore) {
    if (!storage) AfxThrowFileException(CFileException::generic);
    CFileException error;
    const BOOL opened =
        bStore ? g_StreamFile.CreateStream(
                     storage, name, CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate, &error)
               : g_StreamFile.OpenStream(storage, name, CFile::modeRead | CFile::shareExclusive, &error);
    if (opened) return;
    if (error.m_cause == CFileException::fileNotFound) AfxThrowArchiveException(CArchiveException::badSchema);
    AfxThrowFileException(error.m_cause, error.m_lOsError);
}

// One stream: open it, code it with the document's key, run serialize on an archive over it, close.
// FALSE when the coder cannot start or anything fails inside; the stream file is then released
// without flushing. Failing to open the stream throws (OpenDocStream).
template <class Fn>
BOOL CodeStream(CTalDoc& doc, LPCWSTR name, BOOL bStore, Fn serialize) {
    OpenDocStream(doc.GetStorage(), name, bStore);
    const BOOL keyed = (doc.m_dwFlags & DOC_PASSWORD) != 0;
    const BYTE* key = keyed ? doc.m_abPwDigest : nullptr;
    const BYTE keyLen = keyed ? kKeyLen : 0;
    const UINT mode = (bStore ? CArchive::store : CArchive::load) | CArchive::bNoFlushOnDelete;
    std::unique_ptr<CArchive> ar;
    try {
        ar = std::make_unique<CArchive>(&g_StreamFile, mode, kStreamBufSize);
        ar->m_pDocument = &doc;
        const BOOL started = bStore ? g_StreamFile.BeginCompress(TRUE, key, keyLen)
                                    : g_StreamFile.BeginDecompress(TRUE, key, keyLen);
        if (!started) {
            ar->Abort();
            g_StreamFile.Abort();
            return FALSE;
        }
        serialize(*ar);
        ar->Close();
        g_StreamFile.Close();
    } catch (...) {
        g_StreamFile.Abort();
        if (ar) ar->Abort();
        return FALSE;
    }
    return TRUE;
}

// A file that keeps what is written in a byte vector: an object serialised ahead of its stream.
class StreamBytesFile : public CFile {
  public:
    explicit StreamBytesFile(std::vector<BYTE>& bytes) : m_bytes(bytes) {}
    void Write(const void* lpBuf, UINT nCount) override {
        const BYTE* p = static_cast<const BYTE*>(lpBuf);
        m_bytes.insert(m_bytes.end(), p, p + nCount);
    }
    ULONGLONG GetPosition() const override { return m_bytes.size(); }
    ULONGLONG GetLength() const override { return m_bytes.size(); }
    void Flush() override {}
    void Close() override {}
    void Abort() override {}

  private:
    std::vector<BYTE>& m_bytes;
};

// Runs the object's serialize on an archive over the file in memory, storing or loading as CodeStream
// does on the stream file; FALSE when it fails.
BOOL SerializeInMemory(CTalDoc& doc, CObject* obj, CFile& file, BOOL bStore,
                       std::vector<BYTE>* filled = nullptr) {
    const UINT mode = (bStore ? CArchive::store : CArchive::load) | CArchive::bNoFlushOnDelete;
    std::unique_ptr<CArchive> ar;
    try {
        if (filled) {
            ar = std::make_unique<CArchive>(&file, mode, int(filled->capacity()), filled->data());
            if (ar->m_lpBufStart == filled->data()) ar->m_lpBufMax = ar->m_lpBufStart + filled->size();
        } else {
            ar = std::make_unique<CArchive>(&file, mode, kStreamBufSize);
        }
        ar->m_pDocument = &doc;
        obj->Serialize(*ar);
        ar->Close();
    } catch (...) {
        if (ar) ar->Abort();
        return FALSE;
    }
    return TRUE;
}

// The plain bytes CodeStream would code for the object.
BOOL SerializeToBytes(CTalDoc& doc, CObject* obj, std::vector<BYTE>& bytes) {
    StreamBytesFile file(bytes);
    return SerializeInMemory(doc, obj, file, TRUE);
}

// The object read back from the plain bytes of its stream, where they are: they are the archive's
// buffer, already filled, over a file that holds nothing more. The buffer has room beyond them, as
// an archive's buffer has beyond what it read, so that a read past their end fails as one past the
// end of a file does.
BOOL SerializeFromBytes(CTalDoc& doc, CObject* obj, std::vector<BYTE>& bytes) {
    const size_t kRoom = 16;
    bytes.reserve(bytes.size() + kRoom);
    if (bytes.capacity() > UINT_MAX / 2) {
        CMemFile file(bytes.data(), UINT(bytes.size()));
        return SerializeInMemory(doc, obj, file, FALSE);
    }
    CMemFile rest;
    return SerializeInMemory(doc, obj, rest, FALSE, &bytes);
}

// Writes bytes coded elsewhere into the named stream, through the stream file left plain.
BOOL WriteCodedStream(IStorage* storage, LPCWSTR name, const std::vector<BYTE>& coded) {
    OpenDocStream(storage, name, TRUE);
    try {
        g_StreamFile.BeginCompress(FALSE, nullptr, 0);
        if (!coded.empty()) g_StreamFile.Write(coded.data(), UINT(coded.size()));
        g_StreamFile.Close();
    } catch (...) {
        g_StreamFile.Abort();
        return FALSE;
    }
    return TRUE;
}

// The coded bytes of the named stream; false when it cannot be opened or read.
bool ReadCodedStream(IStorage* storage, LPCWSTR name, std::vector<BYTE>& coded) {
    if (!storage) return false;
    COleStreamFile file;
    if (!file.OpenStream(storage, name, CFile::modeRead | CFile::shareExclusive)) return false;
    try {
        const ULONGLONG length = file.GetLength();
        if (length > ULONGLONG(UINT_MAX)) {
            file.Abort();
            return false;
        }
        coded.resize(size_t(length));
        const UINT got = length ? file.Read(coded.data(), UINT(length)) : 0;
        coded.resize(got);
        file.Close();
    } catch (...) {
        file.Abort();
        return false;
    }
    return true;
}

// A candidate password digest fits when it expands the first record header of "Attribute" into the
// tag of the record that opens that stream. A wrong password whose check byte happens to match
// fails here. A stream that cannot be opened says nothing about the password: the load fails on it.
BOOL AttributeKeyFits(IStorage* storage, const BYTE* digest) {
    try {
        OpenDocStream(storage, u"Attribute", FALSE);
    } catch (CException&) {
        return TRUE;
    }
    BYTE tag[4] = {};
    UINT n = 0;
    try {
        if (g_StreamFile.BeginDecompress(TRUE, digest, kKeyLen)) n = g_StreamFile.Read(tag, sizeof tag);
    } catch (CException&) {
        n = 0;
    }
    g_StreamFile.Abort();
    const DWORD value = DWORD(tag[0]) | DWORD(tag[1]) << 8 | DWORD(tag[2]) << 16 | DWORD(tag[3]) << 24;
    return n == sizeof tag && value == TAG_PAGINATION;
}

// The header and the properties record that open "Contents". Either unreadable shows its message and
// throws the user exception.
void ReadHeaderAndProperties(CArchive& ar, TLRecordBlock& props) {
    BYTE header[kDocStreamsHeaderSize] = {};
    ar.Read(header, kDocStreamsHeaderSize);
    if (std::memcmp(header, GetTalSignature(kTalVersionCurrent), kSignatureBytes) != 0) {
        AfxMessageBox(IDS_ERR_NOT_TALWORD_DOC, MB_OK);
        AfxThrowUserException();
    }
    // A properties record with another tag is as unreadable as one whose sum is wrong.
    BOOL read = FALSE;
    try {
        read = props.TryRead(ar, kPropsSize);
    } catch (CUserException&) {
        read = FALSE;
    }
    if (!read) {
        AfxMessageBox(IDS_ERR_READ_DOCINFO, MB_OK);
        AfxThrowUserException();
    }
}

}  // namespace

void CTalDoc::Serialize(CArchive& ar) {
    const char* signature = GetTalSignature(kTalVersionCurrent);
    if (ar.IsStoring()) {
        BYTE header[kDocStreamsHeaderSize] = {};
        std::memcpy(header, signature, kTalSignatureLength);
        header[kHeaderWord1] = BYTE(kHeaderWordValue);
        header[kHeaderWord2] = BYTE(kHeaderWordValue);
        ar.Write(header, kDocStreamsHeaderSize);

        SetDrawingEnabled(TRUE);
        TLRecordBlock props(TAG_DOCPROPERTIES);
        props.AllocBody(kPropsSize);
        props.SetDword(kPropFlags, m_dwFlags & ~DWORD(DOC_NO_DRAW));
        props.SetDword(kPropLastFrameId, m_nLastFrameId);
        props.SetDword(kPropDocProp1, m_dwDocProp1);
        props.SetDword(kPropDocProp2, m_dwDocProp2);
        props.SetLong(kPropFlowMargin, m_rcFlowMargin.left);
        props.SetLong(kPropFlowMargin + 4, m_rcFlowMargin.top);
        props.SetLong(kPropFlowMargin + 8, m_rcFlowMargin.right);
        props.SetLong(kPropFlowMargin + 12, m_rcFlowMargin.bottom);
        props.SetBytes(kPropOptions, m_abDocOptions, sizeof m_abDocOptions);
        props.SetWord(kPropLayoutMark, m_nLayoutMark);
        const std::string note = ToRecordText(m_strDocNote, kMaxNoteBytes);
        if (!note.empty()) props.SetBytes(kPropNote, note.data(), DWORD(note.size()));
        props.SetByte(kPropHasForm, m_pFormInfo ? 1 : 0);
        props.SetByte(kPropPwCheck, m_bPwCheck);
        props.Write(ar);
        if (m_pFormInfo) m_pFormInfo->Serialize(ar);

        // The engine starts afresh, but for a block of cells shown on its current table: storing
        // leaves the parts as they are, and the block's cells stay selected through the save.
        if (m_pTableOP && !m_pTableOP->HasShownBlock()) m_pTableOP->ResetCurrentTable();
        // Without its tables the document could not be read back: the save fails.
        if (!WriteAttributeStream()) FailStreamWrite();
        TLRec11011100().Serialize(ar);
        m_pMasterPages->Serialize(ar);
        m_pBodyPages->Serialize(ar);

        if (!WriteObjectStream(u"Anchored Frame", m_pAnchoredFrames.get())) {
            AfxMessageBox(IDS_ERR_SAVE_ANCHORLIST, MB_OK);
            AfxThrowUserException();
        }
        TLImageStack images;
        if (!WriteObjectStream(u"Image Stack", &images)) {
            AfxMessageBox(IDS_ERR_SAVE_IMAGELIST, MB_OK);
            AfxThrowUserException();
        }
        return;
    }

    TLRecordBlock props(TAG_DOCPROPERTIES);
    ReadHeaderAndProperties(ar, props);
    m_dwFlags = props.GetDword(kPropFlags);
    m_nLastFrameId = props.GetDword(kPropLastFrameId);
    m_dwDocProp1 = props.GetDword(kPropDocProp1);
    m_dwDocProp2 = props.GetDword(kPropDocProp2);
    m_rcFlowMargin.left = props.GetLong(kPropFlowMargin);
    m_rcFlowMargin.top = props.GetLong(kPropFlowMargin + 4);
    m_rcFlowMargin.right = props.GetLong(kPropFlowMargin + 8);
    m_rcFlowMargin.bottom = props.GetLong(kPropFlowMargin + 12);
    m_nLayoutMark = props.GetWord(kPropLayoutMark);
    BYTE note[kPropNoteField];
    props.GetBytes(kPropNote, note, kPropNoteField);
    m_strDocNote = FromRecordText(note, StoredNoteLength(note));
    props.GetBytes(kPropOptions, m_abDocOptions, sizeof m_abDocOptions);
    m_bPwCheck = props.GetByte(kPropPwCheck);
    if (props.GetByte(kPropHasForm)) {
        m_pFormInfo = std::make_unique<TLFormInfo>();
        m_pFormInfo->Serialize(ar);
    }
    SetDrawingEnabled(TRUE);

    if (m_dwFlags & DOC_PASSWORD) {
        // The open asked before it dropped the old contents; any other load asks now.
        BYTE digest[kKeyLen] = {};
        if (m_bPwAccepted) {
            std::memcpy(digest, m_abPwAccepted, kKeyLen);
        } else {
            IStorage* storage = GetStorage();
            auto accept = [storage](const BYTE* candidate) { return AttributeKeyFits(storage, candidate); };
            if (!PromptPassword(digest, m_bPwCheck, accept))
                AfxThrowFileException(CFileException::accessDenied);
        }
        std::memcpy(m_abPwDigest, digest, kKeyLen);
    }

    // A table that fails has shown its message; the tables after it keep their new-document values.
    ReadAttributeStream();
    TLRec11011100().Serialize(ar);
    m_pMasterPages->Serialize(ar);
    m_pBodyPages->Serialize(ar);
    if (!ReadObjectStream(u"Anchored Frame", m_pAnchoredFrames.get()))
        AfxMessageBox(IDS_ERR_READ_ANCHORLIST, MB_OK);
    // A file saved while the layout had stopped early keeps lines where no layout puts them: the
    // layout takes them up from there when something needs them, as after an edit.
    m_nPendingPage = short(TE::FindStaleBodyPage(this));
}

void CTalDoc::CheckBeforeLoad(IStorage* storage) {
    ForgetAcceptedPassword();
    COleStreamFile file;
    if (!file.OpenStream(storage, u"Contents", CFile::modeRead | CFile::shareExclusive)) return;
    DWORD flags = 0;
    BYTE check = 0;
    try {
        if (file.GetLength() == 0) {
            file.Close();
            return;
        }
        CArchive ar(&file, CArchive::load | CArchive::bNoFlushOnDelete, 4096);
        try {
            TLRecordBlock props(TAG_DOCPROPERTIES);
            ReadHeaderAndProperties(ar, props);
            flags = props.GetDword(kPropFlags);
            check = props.GetByte(kPropPwCheck);
        } catch (CException&) {
            ar.Abort();
            throw;
        }
        ar.Close();
        file.Close();
    } catch (CException&) {
        file.Abort();
        throw;
    }
    // Without the stream of its tables nothing of the document can be read.
    OpenDocStream(storage, u"Attribute", FALSE);
    g_StreamFile.Abort();
    if (flags & DOC_PASSWORD) {
        auto accept = [storage](const BYTE* candidate) { return AttributeKeyFits(storage, candidate); };
        if (!PromptPassword(m_abPwAccepted, check, accept))
            AfxThrowFileException(CFileException::accessDenied);
        m_bPwAccepted = TRUE;
    }
}

BOOL CTalDoc::WriteAttributeStream() {
    return CodeStream(*this, u"Attribute", TRUE, [this](CArchive& ar) {
        m_pPagination->Serialize(ar);
        m_pTypesetInfo->Serialize(ar);
        m_pFontArray->Serialize(ar);
        m_pParaAttArray->Serialize(ar);
        m_pTextAttArray->Serialize(ar);
        // Built-in and loaded styles; those only known to this session's own sheet stay out.
        m_pStyleAttArray->m_byFilter = 6;
        m_pStyleAttArray->Serialize(ar);
        TLRecAttrItemList().Serialize(ar);
        if (!m_pGrapAtt) m_pGrapAtt = std::make_unique<TLGrapAtt>();
        m_pGrapAtt->Serialize(ar);
        m_pBulletArray->Serialize(ar);
        m_pTalOp->Serialize(ar);
        m_pTableOP->Serialize(ar);
        TLRec11011E00().Serialize(ar);
        TLRec11011F00().Serialize(ar);
        WriteDummyElement(ar, TAG_ATTR_END);
    });
}

BOOL CTalDoc::ReadAttributeStream() {
    return CodeStream(*this, u"Attribute", FALSE, [this](CArchive& ar) {
        m_pPagination->Serialize(ar);
        m_pTypesetInfo->Serialize(ar);
        m_pFontArray->Serialize(ar);
        m_pParaAttArray->Serialize(ar);
        m_pTextAttArray->Serialize(ar);
        // The stored styles all count as loaded ones and replace the document's of the same id.
        auto styles = std::make_unique<TLStyleAttArray>();
        styles->m_byFilter = 2;
        styles->Serialize(ar);
        m_pStyleAttArray->MergeStyles(m_pFontArray.get(), styles.get(), TRUE);
        styles.reset();
        TLRecAttrItemList().Serialize(ar);
        if (!m_pGrapAtt) m_pGrapAtt = std::make_unique<TLGrapAtt>();
        m_pGrapAtt->Serialize(ar);
        m_pBulletArray->Serialize(ar);
        m_pTalOp->Serialize(ar);
        m_pTableOP->Serialize(ar);
        TLRec11011E00().Serialize(ar);
        TLRec11011F00().Serialize(ar);
        TLAttrHeaderRecord().Serialize(ar);
    });
}

BOOL CTalDoc::WriteObjectStream(LPCWSTR name, CObject* obj) {
    if (!obj) return FALSE;
    return CodeStream(*this, name, TRUE, [obj](CArchive& ar) { obj->Serialize(ar); });
}

BOOL CTalDoc::ReadObjectStream(LPCWSTR name, CObject* obj) {
    if (!obj) return FALSE;
    return CodeStream(*this, name, FALSE, [obj](CArchive& ar) { obj->Serialize(ar); });
}

DWORD CTalDoc::CountStreams() const {
    if (!m_lpRootStg) return 0;
    IEnumSTATSTG* items = nullptr;
    if (FAILED(m_lpRootStg->EnumElements(0, nullptr, 0, &items)) || !items) return 0;
    DWORD n = 0;
    STATSTG stat;
    ULONG fetched = 0;
    while (items->Next(1, &stat, &fetched) == S_OK && fetched == 1) {
        if (stat.type == STGTY_STREAM) ++n;
        CoTaskMemFree(stat.pwcsName);
    }
    items->Release();
    return n;
}

size_t CTalDoc::WriteObjectStreams(const std::vector<std::u16string>& names,
                                   const std::vector<CObject*>& objects) {
    const size_t count = std::min(names.size(), objects.size());
    const BOOL keyed = (m_dwFlags & DOC_PASSWORD) != 0;
    TLCodingPool pool(TLCodingPool::compress, keyed ? m_abPwDigest : nullptr, keyed ? kKeyLen : 0,
                      TLCodingPool::WorkersFor(count), kPlainBytesPerWorker, count);
    // The objects are serialised here, one after another, while the pool codes those before.
    size_t serialised = 0;
    for (; serialised < count; ++serialised) {
        std::vector<BYTE> plain = pool.SpareBuffer();
        if (!objects[serialised] || !SerializeToBytes(*this, objects[serialised], plain)) break;
        pool.Submit(std::move(plain));
    }
    for (size_t i = 0; i < serialised; ++i) {
        std::vector<BYTE> coded;
        if (!pool.Take(i, coded) || !WriteCodedStream(GetStorage(), names[i].c_str(), coded)) return i;
        pool.GiveBack(std::move(coded));
    }
    return serialised;
}

void CTalDoc::ReadObjectStreams(const std::vector<std::u16string>& names,
                                const std::vector<CObject*>& objects,
                                const std::function<void(size_t, BOOL)>& done) {
    const size_t count = std::min(names.size(), objects.size());
    // The coded bytes of every stream there is, up to the first that cannot be read: from that one on
    // the streams are read as ReadObjectStream reads them.
    size_t pooled = 0;
    std::vector<std::vector<BYTE>> coded(count);
    while (pooled < count && objects[pooled] &&
           ReadCodedStream(GetStorage(), names[pooled].c_str(), coded[pooled]))
        ++pooled;
    const size_t workers = TLCodingPool::WorkersFor(pooled);
    const BOOL keyed = (m_dwFlags & DOC_PASSWORD) != 0;
    TLCodingPool pool(TLCodingPool::expand, keyed ? m_abPwDigest : nullptr, keyed ? kKeyLen : 0, workers,
                      kCodedBytesPerWorker, 4 * workers + 4);
    for (size_t i = 0; i < pooled; ++i) pool.Submit(std::move(coded[i]));
    coded.clear();
    for (size_t i = 0; i < count; ++i) {
        std::vector<BYTE> plain;
        // A stream the pool gave back (too long, or out of memory) goes through the stream file.
        const BOOL read = i < pooled && pool.Take(i, plain) ? SerializeFromBytes(*this, objects[i], plain)
                                                            : ReadObjectStream(names[i].c_str(), objects[i]);
        pool.GiveBack(std::move(plain));
        done(i, read);
    }
}

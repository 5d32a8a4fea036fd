// A document file read into the record model of converted documents, as the conversion would have
// built it, and the plain bytes of its streams.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "files/rec_document.h"
#include "files/tal_file.h"
#include "model/records/legacy_records.h"
#include "model/records/record_tags.h"
#include "platform/afx/archive.h"
#include "platform/afx/cstring.h"
#include "platform/afx/mem_file.h"
#include "platform/ole/storage.h"

namespace recmodel {

using Bytes = std::vector<BYTE>;

// The plain bytes of a stream: "Contents" as stored, every other stream expanded.
inline Bytes StreamBytes(IStorage* storage, LPCWSTR name) {
    const bool coded = std::u16string(name) != u"Contents";
    CTalFile file;
    if (!file.OpenStream(storage, name, CFile::modeRead | CFile::shareExclusive)) return {};
    if (coded) file.BeginDecompress(TRUE, nullptr, 0);
    Bytes out;
    BYTE buf[4096];
    for (UINT n; (n = file.Read(buf, sizeof buf)) > 0;) out.insert(out.end(), buf, buf + n);
    file.Abort();
    return out;
}

// Runs fn over a loading archive on the stream.
template <class Fn>
void ReadStream(IStorage* storage, LPCWSTR name, Fn fn) {
    Bytes data = StreamBytes(storage, name);
    CMemFile file;
    file.Attach(data.data(), UINT(data.size()));
    CArchive ar(&file, CArchive::load);
    fn(ar);
}

// A document file read into the record model, as the conversion would have built it.
inline void ReadRecModel(IStorage* storage, TLRecDocument& doc) {
    ReadStream(storage, u"Contents", [&](CArchive& ar) {
        BYTE header[56];
        ar.Read(header, sizeof header);
        TLRecBytes props;
        props.Load(ar, TAG_DOCPROPERTIES, 304);
        doc.m_props = props.body;
        if (doc.m_props[300]) doc.m_formInfo.Load(ar, TAG_FORMINFO, 68);
        TLRec11011100().Serialize(ar);
        for (auto [pages, prefix] :
             {std::pair{&doc.m_masterPages, u"Master"}, std::pair{&doc.m_bodyPages, u""}}) {
            pages->m_count.Load(ar, TAG_PAGEARRAY, 4);
            for (DWORD i = 0; i < pages->m_count.Dword(0); ++i) {
                auto page = std::make_unique<TLRecPage>();
                CString name;
                name.Format(u"%sPAGE%d", prefix, int(i));
                ReadStream(storage, name, [&](CArchive& pa) { page->Serialize(pa); });
                pages->m_pages.push_back(std::move(page));
            }
        }
    });
    ReadStream(storage, u"Attribute", [&](CArchive& ar) { doc.SerializeAttributes(ar); });
    doc.m_pAnchored = std::make_unique<TLRecFrameArray>();
    ReadStream(storage, u"Anchored Frame", [&](CArchive& ar) { doc.m_pAnchored->Serialize(ar); });
}

}  // namespace recmodel

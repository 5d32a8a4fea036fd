// Objects as the archive stores them: for each serializable class one object, from the sample
// document where it has one, else as constructed. The object reader gets them through the object
// protocol, the model reader as the class's own Serialize writes them, the record reader the record
// blocks they are made of, behind its header.
#include <map>
#include <memory>
#include <string>

#include "common/mem_archive.h"
#include "model/context/tal_op.h"
#include "model/context/typeset_info.h"
#include "model/document/frame_list.h"
#include "model/format/bullet.h"
#include "model/format/font_array.h"
#include "model/format/para_att_array.h"
#include "model/format/style_att_array.h"
#include "model/format/text_att_array.h"
#include "model/settings/pagination.h"
#include "platform/afx/arrays.h"
#include "platform/afx/exceptions.h"
#include "platform/afx/lists.h"
#include "seeds/sample_document.h"
#include "seeds/seed_writer.h"
#include "tables/table_cell.h"

namespace {

using memarchive::Bytes;

// Every class registered with a schema, by the name the archive stores.
const char* const kSerializable[] = {
    "CObArray",        "CDWordArray",     "CWordArray",      "CStringArray",    "CObList",
    "CStringList",     "TLAppEnv",        "TLBookBindArray", "TLBookmark",      "TLBkMkArray",
    "TLBullet",        "TLBulletArray",   "TLCapEnv",        "TLCapEnvArray",   "TLCaption",
    "TLCharNodeArray", "TLFontArray",     "TLFrame",         "TLFrameList",     "TLHeaderFooter",
    "TLIndex",         "TLLine",          "TLLineList",      "TLNote",          "TLPage",
    "TLPageArray",     "TLFormInfo",      "TLPagination",    "TLPaperSize",     "TLParaAttArray",
    "TLStyleAtt",      "TLStyleAttArray", "TLTalOp",         "TLTextAttArray",  "TLTypesetInfo",
    "TLVectorArray",   "TLGrapAtt",       "TLDArrow",        "TLDBrush",        "TLDPen",
    "TLDShade",        "TLDrawObj",       "TLDrawLine",      "TLDrawRectangle", "TLDrawRoundRect",
    "TLDrawArc",       "TLDrawPie",       "TLDrawEllipse",   "TLDrawPoly",      "TLRunAroundArray",
    "TLTemplate",      "TLBorder",        "TLPlacard",       "TLTag",           "TLBlockArrow",
    "TLStar",          "TLTexture",       "TLTable",         "TLCell",          "TLTableAttach",
    "TLTableOP",
};

Bytes Prefixed(const Bytes& prefix, const Bytes& bytes) {
    return memarchive::Concat(prefix, bytes);
}

// The stored bytes, or nothing when the writer refuses (a constructed object need not be storable).
bool Store(CTalDoc& doc, const std::function<void(CArchive&)>& write, Bytes& bytes) {
    try {
        bytes = memarchive::Store([&](CArchive& ar) {
            ar.m_pDocument = &doc;
            write(ar);
        });
        return true;
    } catch (CException&) {
        return false;
    }
}

void WriteObject(CSeedWriter& out, CTalDoc& doc, const std::string& strName, CObject* object) {
    Bytes bytes;
    if (Store(
            doc, [&](CArchive& ar) { ar.WriteObject(object); }, bytes))
        out.Write("object", strName, Prefixed({0}, bytes));
    if (Store(
            doc, [&](CArchive& ar) { object->Serialize(ar); }, bytes)) {
        Bytes named(strName.begin(), strName.end());
        named.push_back(0);
        out.Write("model", strName, Prefixed(named, bytes));
    } else {
        out.Fail(strName + " does not store");
    }
}

}  // namespace

void WriteObjectSeeds(CSeedWriter& out) {
    CSampleDocument sample;
    CTalDoc& doc = sample.doc;
    const std::map<std::string, CObject*> fromSample = {
        {"TLPage", sample.p2},
        {"TLPageArray", doc.m_pBodyPages.get()},
        {"TLFrame", sample.body1},
        {"TLFrameList", sample.p2->m_pObjectFrames},
        {"TLLine", sample.cd},
        {"TLLineList", sample.body1->GetLineList()},
        {"TLCharNodeArray", sample.cd->m_pNodes},
        {"TLTable", TableOf(sample.table)},
        {"TLCell", TableOf(sample.table)->GetCell(0, 1)},
        {"TLFontArray", doc.m_pFontArray.get()},
        {"TLParaAttArray", doc.m_pParaAttArray.get()},
        {"TLTextAttArray", doc.m_pTextAttArray.get()},
        {"TLStyleAttArray", doc.m_pStyleAttArray.get()},
        {"TLBulletArray", doc.m_pBulletArray.get()},
        {"TLPagination", doc.m_pPagination.get()},
        {"TLTypesetInfo", doc.m_pTypesetInfo.get()},
        {"TLTalOp", doc.m_pTalOp.get()},
    };
    for (const char* name : kSerializable) {
        CRuntimeClass* pClass = CRuntimeClass::FromName(name);
        if (!pClass) {
            out.Fail(std::string(name) + " is not registered");
            continue;
        }
        auto it = fromSample.find(name);
        std::unique_ptr<CObject> made(it == fromSample.end() ? pClass->CreateObject() : nullptr);
        WriteObject(out, doc, name, made ? made.get() : it->second);
    }
    // More frames of the sample, each kind of content once.
    const std::pair<const char*, TLFrame*> frames[] = {{"TLFrame-textbox", sample.box},
                                                       {"TLFrame-anchored", sample.anchored},
                                                       {"TLFrame-table", sample.table}};
    for (const auto& [name, frame] : frames) {
        Bytes bytes;
        if (Store(
                doc, [&](CArchive& ar) { frame->Serialize(ar); }, bytes))
            out.Write("model", name, Prefixed({'T', 'L', 'F', 'r', 'a', 'm', 'e', 0}, bytes));
    }
    Bytes anchored;
    if (Store(
            doc, [&](CArchive& ar) { doc.m_pAnchoredFrames->Serialize(ar); }, anchored))
        out.Write("model", "TLFrameList-anchored",
                  Prefixed({'T', 'L', 'F', 'r', 'a', 'm', 'e', 'L', 'i', 's', 't', 0}, anchored));

    // Collections of objects with a shared element and a null one, as back-references store them.
    CObArray array;
    array.Add(sample.box);
    array.Add(sample.box);
    array.Add(nullptr);
    CObList list;
    list.AddTail(sample.p1);
    list.AddTail(&array);
    Bytes bytes;
    if (Store(
            doc, [&](CArchive& ar) { ar.WriteObject(&list); }, bytes)) {
        out.Write("object", "shared-elements", Prefixed({0}, bytes));
        out.Write("object", "requested-list", Prefixed({7}, bytes));
    }
    // Strings, short and long, and the collections of values behind their selector.
    Store(
        doc,
        [&](CArchive& ar) {
            ar << CString(u"") << CString(u"한글 text") << CString(std::u16string(300, u'가').c_str());
        },
        bytes);
    out.Write("object", "strings", Prefixed({1}, bytes));
    CDWordArray dwords;
    dwords.Add(0x12345678);
    CStringArray strings;
    strings.Add(u"표");
    Store(
        doc,
        [&](CArchive& ar) {
            ar.WriteCount(0);
            dwords.Serialize(ar);
            ar.WriteCount(2);
            strings.Serialize(ar);
        },
        bytes);
    out.Write("object", "values", Prefixed({2}, bytes));

    // Record blocks behind the record reader's header: buffer size, order of the readers, known size.
    Bytes page, frame;
    Store(
        doc, [&](CArchive& ar) { sample.p1->Serialize(ar); }, page);
    Store(
        doc, [&](CArchive& ar) { sample.body1->Serialize(ar); }, frame);
    out.Write("record", "page-readrecord", Prefixed({0x00, 0x10, 0x00, 0x6D}, page));
    out.Write("record", "page-blocks", Prefixed({0x10, 0x00, 0xE4, 0x08}, page));
    out.Write("record", "frame-small-buffer", Prefixed({0x00, 0x00, 0x55, 0x1F}, frame));
    out.Write("record", "frame-mixed", Prefixed({0x64, 0x00, 0x1B, 0x00}, frame));
}

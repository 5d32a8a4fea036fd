/*
 * Fills, saves and loads the settings for one kind of note. One field list serves both directions,
 * so writing and reading share the same offsets; the format text varies in length and is handled
 * apart. The separator line's own data follows the settings record, in that order both ways.
 */
#include "model/settings/note_settings.h"

#include <string>

#include "model/base/mem_helpers.h"
#include "model/base/object_services.h"
#include "model/records/record_block.h"
#include "model/records/record_fields.h"
#include "model/records/record_tags.h"
#include "model/records/record_text.h"
#include "platform/afx/archive.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLNote, CObject, VERSIONABLE_SCHEMA)

namespace {

const DWORD kNoteSettingsBodySize = 20;

// The settings' fields; the format length at 14 sizes the variable part and is handled by each
// direction.
template <class Io>
void NoteSettingsFields(Io& io, TLNote& note) {
    io.U32(0, note.m_dwSepGap);
    io.U32(4, note.m_dwSepLength);
    io.U16(8, note.m_wRaised);
    io.U16(10, note.m_wFirstNumber);
    io.U16(12, note.m_wCount);
    io.U8(16, note.m_byNumberStyle);
    io.U8(17, note.m_dwRunning);
    io.U8(18, note.m_dwSepShown);
    io.U8(19, note.m_dwSepFull);
}

}  // namespace

TLNote::TLNote() {
    Init();
}

TLNote::~TLNote() = default;

void TLNote::Init() {
    m_strFormat = u"<#>";
    m_byNumberStyle = 0;
    m_wRaised = 0;
    m_wFirstNumber = 1;
    m_wCount = 0;
    m_dwRunning = 1;
    // MulDiv (mm, 14400, 254) turns millimetres into rounded twips: 1 mm gives 57 here, and the 50
    // mm separator length below gives 2835.
    m_dwSepGap = DWORD(MulDiv(1, 14400, 254));
    m_dwSepShown = 1;
    m_dwSepFull = 0;
    m_dwSepLength = DWORD(MulDiv(50, 14400, 254));
    // Gives the object its own line, which Serialize dereferences without a null check.
    m_pSepLine = g_ObjectServices.NewSeparatorLine();
}

void TLNote::Serialize(CArchive& ar) {
    TLRecordBlock block(TAG_NOTESETTINGS);
    if (ar.IsStoring()) {
        // The limit is the largest length the 16-bit field at 14 can hold.
        std::string format = ToRecordText(m_strFormat, 0xFFFF);
        block.AllocBody(kNoteSettingsBodySize);
        TLFieldWriter out(block);
        NoteSettingsFields(out, *this);
        block.SetWord(14, WORD(format.size()));
        block.SetExtra(format.data(), DWORD(format.size()));
        block.Write(ar);
        g_ObjectServices.SerializeSeparatorLine(*m_pSepLine, ar);
        return;
    }

    block.Read(ar, kNoteSettingsBodySize, IDS_ERR_READ_NOTE);
    DWORD length = block.GetWord(14);
    // The stored length is compared with the bytes present before the format text is taken from
    // them.
    if (length > block.ExtraSize()) {
        FailRecordRead(IDS_ERR_READ_NOTE);
    }
    TLFieldReader in(block);
    NoteSettingsFields(in, *this);
    // An empty stored format keeps the current one.
    if (length) m_strFormat = FromRecordText(block.Extra(), length);
    g_ObjectServices.SerializeSeparatorLine(*m_pSepLine, ar);
}

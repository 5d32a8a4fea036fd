/*
 * Holds the numbering format and separator settings of notes and moves them to and from a record
 * with a 20-byte body. The format text varies in length, so it travels in the block's extra part
 * with its byte count at offset 14. The separator line is stored behind the block.
 */
#include "model/note_settings.h"

#include <string>

#include "model/mem_helpers.h"
#include "model/record_block.h"
#include "model/record_text.h"
#include "platform/afx/archive.h"
#include "platform/afx/msgbox.h"
#include "res/string_ids.h"

IMPLEMENT_SERIAL(TLNote, CObject, VERSIONABLE_SCHEMA)

namespace {

const DWORD kTag = 0x11010D02;
const DWORD kBodySize = 20;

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
    // Rounded by MulDiv: 56.69 becomes 57, and the length below becomes 2835.
    m_dwSepGap = DWORD(MulDiv(1, 14400, 254));
    m_dwSepShown = 1;
    m_dwSepFull = 0;
    m_dwSepLength = DWORD(MulDiv(50, 14400, 254));
    m_pSepLine = NewSeparatorLine();
}

void TLNote::Serialize(CArchive& ar) {
    TLRecordBlock block(kTag);
    if (ar.IsStoring()) {
        // Converted first because the body needs the byte count; 0xFFFF is the most the word at
        // offset 14 can hold.
        std::string format = ToRecordText(m_strFormat, 0xFFFF);
        block.AllocBody(kBodySize);
        block.SetDword(0, m_dwSepGap);
        block.SetDword(4, m_dwSepLength);
        block.SetWord(8, m_wRaised);
        block.SetWord(10, m_wFirstNumber);
        block.SetWord(12, m_wCount);
        block.SetWord(14, WORD(format.size()));
        block.SetByte(16, m_byNumberStyle);
        // These are DWORDs in memory but one byte each in the record, so only values up to 255
        // survive.
        block.SetByte(17, BYTE(m_dwRunning));
        block.SetByte(18, BYTE(m_dwSepShown));
        block.SetByte(19, BYTE(m_dwSepFull));
        block.SetExtra(format.data(), DWORD(format.size()));
        block.Write(ar);
        SerializeSeparatorLine(*m_pSepLine, ar);
        return;
    }

    block.Read(ar, kBodySize, IDS_ERR_READ_NOTE);
    DWORD length = block.GetWord(14);
    // Checked before the text is read: a count of 12 with 10 extra bytes fails here instead of
    // reading past the block.
    if (length > block.ExtraSize()) {
        FailRecordRead(IDS_ERR_READ_NOTE);
    }
    m_dwSepGap = block.GetDword(0);
    m_dwSepLength = block.GetDword(4);
    m_wRaised = block.GetWord(8);
    m_wFirstNumber = block.GetWord(10);
    m_wCount = block.GetWord(12);
    m_byNumberStyle = block.GetByte(16);
    m_dwRunning = block.GetByte(17);
    m_dwSepShown = block.GetByte(18);
    m_dwSepFull = block.GetByte(19);
    // An empty stored format keeps the current one.
    if (length) m_strFormat = FromRecordText(block.Extra(), length);
    SerializeSeparatorLine(*m_pSepLine, ar);
}

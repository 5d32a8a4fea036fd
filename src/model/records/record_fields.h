// Walkers over the fixed part of a record, so that a record lists its fields once for both
// directions:
//
//     template <class Io>
//     void Fields(Io& io, TLDPen& pen) {
//         io.I32(0, pen.m_nWidth);
//         io.U32(4, pen.m_crLine);
//     }
//
// called with a TLFieldWriter when storing and a TLFieldReader when loading. Each call names the
// field's width and offset; values are little-endian. U widens a read value without its sign, I with
// it; writing only narrows, so the two write alike. Checks and corrections of loaded values stay with
// the caller, after the walk.
//
// The walkers work on a record block (model/records/record_block.h), or on a plain buffer that holds a whole
// fixed part, such as an attribute record inside another record's (TLBytesOut, TLBytesIn, or WriteFields and
// ReadFields at the end). SerializeFields, last, is the Serialize of a record block around its walk.
#pragma once

#include <cstring>

#include "model/base/byte_order.h"
#include "model/records/record_block.h"
#include "platform/afx/archive.h"
#include "platform/win/types.h"

struct TLBytesOut {
    BYTE* p;
    void SetByte(DWORD offset, BYTE v) { p[offset] = v; }
    void SetWord(DWORD offset, WORD v) { PutW(p + offset, v); }
    void SetDword(DWORD offset, DWORD v) { PutDw(p + offset, v); }
    void SetBytes(DWORD offset, const void* src, DWORD count) { std::memcpy(p + offset, src, count); }
};

struct TLBytesIn {
    const BYTE* p;
    BYTE GetByte(DWORD offset) const { return p[offset]; }
    WORD GetWord(DWORD offset) const { return GetW(p + offset); }
    DWORD GetDword(DWORD offset) const { return GetDw(p + offset); }
    void GetBytes(DWORD offset, void* dst, DWORD count) const { std::memcpy(dst, p + offset, count); }
};

// Storing. A record block throws CUserException for a field outside its allocated part.
template <class Sink>
class TLFieldWriter {
  public:
    explicit TLFieldWriter(Sink& sink) : m_sink(sink) {}

    template <class T>
    void U8(DWORD offset, const T& v) {
        m_sink.SetByte(offset, BYTE(v));
    }
    template <class T>
    void I8(DWORD offset, const T& v) {
        U8(offset, v);
    }
    template <class T>
    void U16(DWORD offset, const T& v) {
        m_sink.SetWord(offset, WORD(v));
    }
    template <class T>
    void I16(DWORD offset, const T& v) {
        U16(offset, v);
    }
    template <class T>
    void U32(DWORD offset, const T& v) {
        m_sink.SetDword(offset, DWORD(v));
    }
    template <class T>
    void I32(DWORD offset, const T& v) {
        U32(offset, v);
    }
    // Bytes kept as they are, such as reserved fields and fixed text fields.
    void Bytes(DWORD offset, const void* src, DWORD count) { m_sink.SetBytes(offset, src, count); }

  private:
    Sink& m_sink;
};

// Loading. A record block reads bytes beyond what was stored as 0.
template <class Source>
class TLFieldReader {
  public:
    explicit TLFieldReader(const Source& source) : m_source(source) {}

    template <class T>
    void U8(DWORD offset, T& v) const {
        v = T(m_source.GetByte(offset));
    }
    template <class T>
    void I8(DWORD offset, T& v) const {
        v = T(static_cast<signed char>(m_source.GetByte(offset)));
    }
    template <class T>
    void U16(DWORD offset, T& v) const {
        v = T(m_source.GetWord(offset));
    }
    template <class T>
    void I16(DWORD offset, T& v) const {
        v = T(short(m_source.GetWord(offset)));
    }
    template <class T>
    void U32(DWORD offset, T& v) const {
        v = T(m_source.GetDword(offset));
    }
    template <class T>
    void I32(DWORD offset, T& v) const {
        v = T(LONG(m_source.GetDword(offset)));
    }
    void Bytes(DWORD offset, void* dst, DWORD count) const { m_source.GetBytes(offset, dst, count); }

  private:
    const Source& m_source;
};

// The walk of a fixed part held whole in a plain buffer, walk(io) as below: into the buffer, and out of
// it.
template <class Walk>
void WriteFields(BYTE* buffer, Walk walk) {
    TLBytesOut bytes{buffer};
    TLFieldWriter out(bytes);
    walk(out);
}

template <class Walk>
void ReadFields(const BYTE* buffer, Walk walk) {
    TLBytesIn bytes{buffer};
    TLFieldReader in(bytes);
    walk(in);
}

// A record block stored or loaded around its field walk, walk(io) taking a TLFieldWriter and a
// TLFieldReader alike:
//
//     TLRecordBlock block(TAG_DPEN);
//     SerializeFields(ar, block, kPenSize, IDS_ERR_READ_PEN, [this](auto& io) { Fields(io, *this); });
//
// Storing allocates the fixed part (size bytes), walks the fields into it, lets fill set the rest of
// the block (other fields, the variable part) and writes it. Loading reads the block, a failed read
// showing message idFailure, and walks the fields out of it; checks of the loaded values and the rest
// of the block stay with the caller.
template <class Walk, class Fill>
void SerializeFields(CArchive& ar, TLRecordBlock& block, DWORD size, UINT idFailure, Walk walk, Fill fill) {
    if (ar.IsStoring()) {
        block.AllocBody(size);
        TLFieldWriter out(block);
        walk(out);
        fill();
        block.Write(ar);
        return;
    }
    block.Read(ar, size, idFailure);
    TLFieldReader in(block);
    walk(in);
}

template <class Walk>
void SerializeFields(CArchive& ar, TLRecordBlock& block, DWORD size, UINT idFailure, Walk walk) {
    SerializeFields(ar, block, size, idFailure, walk, [] {});
}

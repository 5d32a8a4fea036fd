// Walkers over the fixed part of a record block, so that a record lists its fields once for both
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
#pragma once

#include "model/record_block.h"
#include "platform/win/types.h"

// Storing into an allocated fixed part; a field outside it throws CUserException.
class TLFieldWriter {
  public:
    explicit TLFieldWriter(TLRecordBlock& block) : m_block(block) {}

    template <class T>
    void U8(DWORD offset, const T& v) {
        m_block.SetByte(offset, BYTE(v));
    }
    template <class T>
    void I8(DWORD offset, const T& v) {
        U8(offset, v);
    }
    template <class T>
    void U16(DWORD offset, const T& v) {
        m_block.SetWord(offset, WORD(v));
    }
    template <class T>
    void I16(DWORD offset, const T& v) {
        U16(offset, v);
    }
    template <class T>
    void U32(DWORD offset, const T& v) {
        m_block.SetDword(offset, DWORD(v));
    }
    template <class T>
    void I32(DWORD offset, const T& v) {
        U32(offset, v);
    }

  private:
    TLRecordBlock& m_block;
};

// Loading from a read block; bytes beyond what was stored read as 0.
class TLFieldReader {
  public:
    explicit TLFieldReader(const TLRecordBlock& block) : m_block(block) {}

    template <class T>
    void U8(DWORD offset, T& v) const {
        v = T(m_block.GetByte(offset));
    }
    template <class T>
    void I8(DWORD offset, T& v) const {
        v = T(static_cast<signed char>(m_block.GetByte(offset)));
    }
    template <class T>
    void U16(DWORD offset, T& v) const {
        v = T(m_block.GetWord(offset));
    }
    template <class T>
    void I16(DWORD offset, T& v) const {
        v = T(m_block.GetShort(offset));
    }
    template <class T>
    void U32(DWORD offset, T& v) const {
        v = T(m_block.GetDword(offset));
    }
    template <class T>
    void I32(DWORD offset, T& v) const {
        v = T(m_block.GetLong(offset));
    }

  private:
    const TLRecordBlock& m_block;
};

// CREAD95: the reader of 95/4.5 documents. It reads the whole flat file into the tree of
// read95_tree.h (asking the password of a protected document on the way) and owns the tree until
// it goes, also when the read fails half way.
#pragma once

#include <array>
#include <unordered_map>
#include <vector>

#include "files/read95_tree.h"
#include "files/tal_disk_file.h"
#include "platform/win/types.h"

class TLConvertProgress;

class CREAD95 {
  public:
    CREAD95();
    ~CREAD95();
    CREAD95(const CREAD95&) = delete;
    CREAD95& operator=(const CREAD95&) = delete;

    // Opens the source for reading (shared) and reads it whole into m_doc, moving the progress from 10
    // to 50 when there is one. A file that cannot be opened, a wrong or refused password, a broken
    // record or a file that ends inside a structure throws CUserException (an exhausted allocation
    // CMemoryException); the caller turns any of them into a failed conversion. The file is closed on
    // every road.
    void Read(LPCWSTR source);

    // Exactly count bytes, else CUserException; bytes past the document's cap fail the same way.
    void ReadExact(void* buffer, size_t count);
    // Passes over count bytes of the file: plain sections seek (not past the end), coded ones are read
    // and dropped in bounded pieces.
    void Skip(ULONGLONG count);

    TLConvertProgress* m_pProgress = nullptr;  // not owned; none for a silent conversion
    BYTE m_key = 0;                            // the one-byte password key, 0 without
    TL95Document m_doc;

    // Plain bytes a document may deliver, coded or not.
    static constexpr ULONGLONG kMaxDocumentBytes = 256ull << 20;
    // Frames, notes and tables inside each other.
    static constexpr int kMaxNesting = 32;

  private:
    void ReadHeader();
    void ReadTables();
    void CheckIndexes();
    void ReadPage(int slot, DWORD offset);
    void SlotHeadersAndFooters(TL95Page& page);
    void TakeFormColour();
    std::unique_ptr<TL95Frame> ReadFrame(TL95Page* page);
    void ReadFrameList(TL95Page* page, std::vector<std::unique_ptr<TL95Frame>>& list);
    void ReadContent(TL95Frame& frame);
    void ReadLines(TL95Frame& frame);
    void ReadChars(std::vector<TL95Char>& chars, TL95Frame& frame);
    void ReadCharRecords(std::vector<TL95Char>& chars, TL95Frame& frame);
    void ReadTable(TL95Frame& frame);
    void ReadChart();
    void ReadTextArt(TL95Frame& frame);
    void IndexCharAtts();
    WORD EvenSpaceAttr(WORD index);
    void Enter();
    void Leave() { --m_depth; }
    void SetPos(int pos);

    CTalDiskFile m_file;
    bool m_coded = false;  // a code stream is running
    int m_depth = 0;       // nesting of frames and notes being read
    ULONGLONG m_delivered = 0;
    std::vector<DWORD> m_offsets;  // the page offset table

    using CharAtt95 = std::array<BYTE, kTL95CharAttSize>;
    struct CharAttHash {
        size_t operator()(const CharAtt95& att) const;
    };
    // Each character attribute of the table to the index of its first equal entry.
    std::unordered_map<CharAtt95, WORD, CharAttHash> m_charAttIndex;
};

// The contents of a picture (kind 11) and a text-art object (kind 13), which the image store drops:
// read past them when the frame's content word is set, then the word is cleared.
void SkipPicture95(CREAD95& reader, BYTE* frame);
void SkipTextArtObject95(CREAD95& reader, BYTE* frame);

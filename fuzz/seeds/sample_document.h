// The document the seeds are made from: the model tests' two pages with body frames, a text box and
// a text box anchored in the text, plus a table on page 2, every attribute table holding more than
// its default entry, and a storage of its own for the page streams.
#pragma once

#include <memory>
#include <vector>

#include "common/table_frame.h"
#include "platform/ole/docfile.h"

struct IStorage;

struct CSampleDocument : SampleDoc {
    CSampleDocument();
    ~CSampleDocument();
    CSampleDocument(const CSampleDocument&) = delete;
    CSampleDocument& operator=(const CSampleDocument&) = delete;

    // The bytes of the compound file the storage holds.
    std::vector<BYTE> StorageBytes() const;

    TLFrame* table;
    DocfilePtr docfile;
    IStorage* storage;
};

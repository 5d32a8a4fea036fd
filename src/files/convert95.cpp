#include "files/convert95.h"

#include <exception>

#include "files/convert95_flow.h"
#include "files/dlg_convert_progress.h"
#include "files/read95_reader.h"
#include "platform/afx/exceptions.h"
#include "platform/ole/storage.h"

int ConvertTal95ToTal97(LPCWSTR source, LPCWSTR target) {
    IStorage* storage = nullptr;
    const DWORD mode = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
    if (StgCreateDocfile(target, mode, 0, &storage) != S_OK || !storage) return -2;
    // The progress window (when the verbose settings ask for one) and the tree go with these objects
    // on every road.
    TLConvertProgress progress;
    int result = 1;
    try {
        CREAD95 reader;
        reader.m_pProgress = &progress;
        reader.Read(source);
        progress.SetPos(50);
        WriteDoc97(reader, storage, &progress);
    } catch (CException&) {
        result = -1;
    } catch (std::exception&) {
        result = -1;
    }
    storage->Release();
    if (result == 1) progress.SetPos(100);
    return result;
}

// Compound-file helpers of the version probe and of the conversion's target.
#pragma once

#include "platform/ole/storage.h"
#include "platform/win/types.h"

// Creates (replacing) the compound file `path`; nullptr on failure.
IStorage* CreateConvertStorage(LPCWSTR path);
void ReleaseStorage(IStorage* pStorage);
// Opens an existing compound file, read-write when it may, else read-only; never creates or converts.
IStorage* OpenProbeStorage(LPCWSTR path);

// For a caller that checks or repairs a storage whose page streams are intact.
// 1 when the stream opens and is not empty.
int HasStreamData(IStorage* pStorage, LPCWSTR name);
// The streams "PAGE0", "PAGE1", ... that hold data, counted up to the first that does not.
int CountPageStreams(IStorage* pStorage);
// 1 when "PAGE0", "MasterPAGE0", "Attribute" and "Anchored Frame" all hold data.
int HasDocumentStreams(IStorage* pStorage);
// Writes a new "Contents" naming one master page and the page streams present; 0 when there is no
// "PAGE0" or the stream cannot be created.
int WriteMinimalContents(IStorage* pStorage);

// A new document as the document reader attaches it to archives: its storage is an empty compound
// file in memory, so that objects which keep parts in streams of their own can read and write them.
#pragma once

#include "model/document/document.h"

struct IStorage;

class CFuzzDocument {
  public:
    CFuzzDocument();
    ~CFuzzDocument();
    CFuzzDocument(const CFuzzDocument&) = delete;
    CFuzzDocument& operator=(const CFuzzDocument&) = delete;

    CTalDoc doc;

  private:
    IStorage* m_pStorage = nullptr;
};

// CDocument as far as documents use it so far: the modified flag and the update of the views. No
// view is attached in this layer yet, so the update reaches no one.
#pragma once

#include "platform/afx/object.h"
#include "platform/win/types.h"

class CView;

class CDocument : public CObject {
  public:
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }
    virtual BOOL IsModified() { return m_bModified; }
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0, CObject* pHint = nullptr);

  protected:
    BOOL m_bModified = FALSE;
};

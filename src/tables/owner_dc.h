// The device context of the table engine's owner view for the length of one operation.
#pragma once

#include "model/context/tal_op.h"
#include "platform/afx/dc.h"

class TLOwnerDC {
  public:
    // Takes the given context when there is one, else the owner's.
    TLOwnerDC(TLTalOp* owner, CDC* given) : m_pOwner(owner), m_pDC(given) {
        if (m_pDC || !m_pOwner) return;
        if (HDC hdc = m_pOwner->GetDC()) {
            m_Own.Attach(hdc);
            m_pDC = &m_Own;
        }
    }
    ~TLOwnerDC() {
        if (m_pDC != &m_Own) return;
        m_pOwner->ReleaseDC(m_Own.Detach());
    }
    TLOwnerDC(const TLOwnerDC&) = delete;
    TLOwnerDC& operator=(const TLOwnerDC&) = delete;

    CDC* Get() const { return m_pDC; }

  private:
    TLTalOp* m_pOwner;
    CDC* m_pDC;
    CDC m_Own;
};

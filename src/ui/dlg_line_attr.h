// The line-attributes dialog: style, width and colour of a line's pen.
#pragma once

#include "platform/afx/dialog.h"

class TLDrawLine;

class TLDlgLineAttr : public CDialog {
  public:
    // Edits a copy of a line's pen; the line itself changes only through ApplyTo.
    explicit TLDlgLineAttr(CWnd* pParent = nullptr);
    // The line whose pen the dialog shows; set by the caller before the modal run.
    void SetSource(const TLDrawLine* line);
    ~TLDlgLineAttr() override;

    // Copies the chosen style, width (with its width parts), colour and cap into the line's pen.
    void ApplyTo(TLDrawLine* line) const;
};

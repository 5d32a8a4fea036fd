// The progress window of a conversion: a captionless popup with a line of text and a bar from 0 to
// 100, shown over the window that asked for verbose conversions. It handles no message of its own.
#pragma once

#include <memory>

#include "platform/afx/common_controls.h"
#include "platform/afx/dialog.h"

class TLDlgConvertProgress : public CDialog {
  public:
    // Creates the window owned by pParent, centred over it and shown at once, with the bar at 0.
    explicit TLDlgConvertProgress(CWnd* pParent);
    ~TLDlgConvertProgress() override;
    TLDlgConvertProgress(const TLDlgConvertProgress&) = delete;
    TLDlgConvertProgress& operator=(const TLDlgConvertProgress&) = delete;

    void SetPos(int pos);
    // Replaces the line of text and repaints at once.
    void SetText(LPCWSTR text);

    CProgressCtrl m_progress;

  protected:
    // Binds the bar to m_progress.
    void DoDataExchange(CDataExchange* pDX) override;
};

// The progress of one conversion, for the converter: a window exists only while the verbose
// settings ask for one (a mode and a parent window), and it goes when the object does, also when
// the conversion fails.
class TLConvertProgress {
  public:
    TLConvertProgress();
    ~TLConvertProgress();
    TLConvertProgress(const TLConvertProgress&) = delete;
    TLConvertProgress& operator=(const TLConvertProgress&) = delete;

    void SetPos(int pos);
    // The window, nullptr when the conversion runs silently.
    TLDlgConvertProgress* GetWindow() const { return m_pDialog.get(); }

  private:
    std::unique_ptr<TLDlgConvertProgress> m_pDialog;
};

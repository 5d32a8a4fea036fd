// The whole program on a headless screen: a test builds its own application object and runs it
// through AfxWinMain; an idle script (steps run one at a time whenever the message loop has nothing
// left to do) drives it. After the last step the fixture closes the main window, so a run ends.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/scratch_dir.h"
#include "platform/host/headless_host.h"
#include "platform/win/msgbox.h"
#include "platform/win/types.h"

class CMainFrame;
class CTalApp;
class CTalDoc;
class CTalView;
class TLTalOp;

class ShellFixture : public ::testing::Test {
  protected:
    // The screen is cx by cy pixels; 800 x 600 unless a test sets it before Run.
    void SetUp() override;
    void TearDown() override;

    // Adds a step to the script.
    void Then(std::function<void()> step) { m_steps.push_back(std::move(step)); }
    // Runs a new application with these arguments until it ends; its exit code. The last step posts
    // WM_CLOSE to the main window (unless a step ended the program already). A step the program
    // ended before running fails the test.
    int Run(const std::vector<std::u16string>& args = {});
    // Whether InitInstance succeeded in the last run.
    bool Started() const { return m_bStarted; }

    // The running program's main frame, view, document and the view's context (null when none).
    static CMainFrame* Frame();
    static CTalView* View();
    static CTalDoc* Doc();
    static TLTalOp* Op();

    // Input posted to the view (points in the view's client pixels); it is handled before the next
    // step runs.
    void PostKey(UINT vk);
    void PostChar(WCHAR ch);
    void Tap(int x, int y);
    void PostCommand(UINT id);
    void PostScroll(UINT message, UINT code);
    // A key pressed with the held keys down, through the host's keyboard input.
    static void PressChord(std::initializer_list<UINT> held, UINT vk);
    static void PressKey(UINT vk) { PressChord({}, vk); }

    // Puts a screen of this size in place of the present one (as a desktop window being resized).
    void ResizeScreen(int cx, int cy);

    // The screen's pixel as a COLORREF; a point of the view's client area maps through the view.
    COLORREF ScreenPixel(int x, int y) const;
    COLORREF ViewPixel(int x, int y) const;
    // Writes the screen to a PNG file in the scratch folder; returns its path.
    std::string SavePng(const std::string& name) const;

    int m_cxScreen = 800;
    int m_cyScreen = 600;
    ScratchDir m_scratch;
    MessageBoxRecorder m_boxes;
    HeadlessHost* m_pHost = nullptr;

  private:
    bool RunNextStep();

    std::deque<std::function<void()>> m_steps;
    std::unique_ptr<Host> m_prevHost;
    std::vector<std::unique_ptr<Host>> m_retired;  // replaced while a loop of theirs may still run
    bool m_bStarted = false;
    bool m_bClosePosted = false;
};

// The bar layout of the program's main frame, for test frames: a command bar holding a menu as its
// band inside a band container, and a toolbar band on a row of its own.
#pragma once

#include "platform/afx/command_bar.h"
#include "platform/afx/frame_wnd.h"
#include "platform/afx/rebar.h"

inline bool CreateMenuAndToolBands(CFrameWnd* frame, CCommandBar& menuBar, CReBar& reBar, CToolBar& toolBar,
                                   UINT menuId, UINT toolBarId) {
    return menuBar.Create(frame) && menuBar.InsertMenuBar(menuId, 0xFFFF) &&
           reBar.Create(frame, 0x400, 0x56002800) && reBar.AddBar(&menuBar, nullptr, nullptr, 0x100) &&
           toolBar.Create(frame, 0x50002800) && toolBar.LoadToolBar(toolBarId) &&
           reBar.AddBar(&toolBar, nullptr, nullptr, RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP | RBBS_BREAK);
}

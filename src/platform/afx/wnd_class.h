// Window classes registered by the class library for the program.
#pragma once

#include "platform/win/user.h"

// A class with these attributes, made once: the same attributes give the same name. Windows of it
// are made through CWnd::CreateEx, which routes their messages to their object.
LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);
// Registers the class unless a class of that name exists already; FALSE when it cannot be made.
BOOL AfxRegisterClass(WNDCLASSW* lpWndClass);

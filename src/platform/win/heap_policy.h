// How the process heap hands memory back to the system.
#pragma once

// Keeps up to a few megabytes freed at the top of the heap instead of handing them back at once: a
// document opened after another builds and frees the same blocks every time, and growing the heap
// again costs a system call and a page fault for each page it touches. Called once, at start-up.
void HeapKeepFreedTop();

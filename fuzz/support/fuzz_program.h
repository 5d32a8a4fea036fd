// The running program for the harnesses that open files in it: started once, and the files they open.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Before the first input: the program starts, and the font library loads its configuration. What
// that library keeps for the process it holds where the leak checker cannot see it: the checker
// ignores what is allocated here.
void FuzzStartProgram();
// Before the first input of a harness that looks up fonts without the program: the font library
// loads its configuration, kept for the process where the leak checker does not look.
void FuzzLoadFontConfiguration();
// The running view shows the document, and its context is on the document's current contents.
class CTalDoc;
void FuzzCheckViewAttached(CTalDoc* doc);
// The bytes written to the file; the run stops when they cannot be.
void FuzzWriteFile(const std::string& path, const uint8_t* data, size_t size);
// A document the template opened, used as a reader would: the whole text laid out, every page drawn
// into a memory device context, a save into a compound file in memory, and that file opened again
// (with the password when the document has one). What the program wrote, it must read.
void FuzzUseOpenedDocument(CTalDoc* doc, const char16_t* password);

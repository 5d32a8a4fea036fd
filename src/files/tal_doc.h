// The document, as far as the attribute and style code reaches through it: its four attribute
// tables.
//
// Minimal for now: the document class with its contents, streams and views comes with the document
// files. The tables are not owned here.
#pragma once

class TLFontArray;
class TLParaAttArray;
class TLTextAttArray;
class TLStyleAttArray;

class CTalDoc {
  public:
    TLFontArray* m_pFonts = nullptr;
    TLParaAttArray* m_pParaAtts = nullptr;
    TLTextAttArray* m_pTextAtts = nullptr;
    TLStyleAttArray* m_pStyles = nullptr;
};

// A line pointer held across a layout that may delete lines: when the layout deletes the line as
// empty, the watch moves to the line its text went to; when the line is freed any other way, it
// comes to null.
#pragma once

class TLLine;

class TLLineWatch {
  public:
    explicit TLLineWatch(TLLine* line);
    ~TLLineWatch();
    TLLineWatch(const TLLineWatch&) = delete;
    TLLineWatch& operator=(const TLLineWatch&) = delete;

    TLLine* Get() const { return m_pLine; }

    // The line goes and hands its place on to `heir` (null when there is none).
    static void HandOver(const TLLine* line, TLLine* heir);

  private:
    TLLine* m_pLine;
    TLLineWatch* m_pNext;
};
